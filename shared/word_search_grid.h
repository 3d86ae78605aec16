// The word search grid builder: a square grid of capitals hiding a list of words along straight
// lines. Words go in longest first, each by a random direction and start cell with a bounded
// number of tries; a word that does not fit is dropped behind the others, and the empty cells
// get random capitals at the end. The builder draws nothing and reads no keyboard: its random
// draws, key polls and progress go through an Observer, so that the tutor shows the grid
// growing and lets the learner break off, while a printed page is built from seeded draws.
//
// Cells are (a, b), both 1 to N. On a printed page a numbers the lines from the top and b the
// positions along a line; directions are named as the page shows them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shared/random.h"

namespace shared::wordsearch {

inline constexpr int kDirections = 8;
// A word that has not found its place in this many tries is dropped.
inline constexpr int kMaxTries = 999;

class Grid {
  public:
    Grid(int size, char fill) : size_(size), cells_((size + 1) * (size + 1), fill) {}
    int size() const { return size_; }
    char& at(int a, int b) { return cells_[Index(a, b)]; }
    char at(int a, int b) const { return cells_[Index(a, b)]; }

  private:
    int Index(int a, int b) const { return a * (size_ + 1) + b; }

    int size_;
    std::vector<char> cells_;  // row 0 and column 0 unused
};

// 18 for 20 words, 15 for 10, 10 for any other count: the tutor's three set sizes.
int GridSize(int word_count);

// Direction d (1 to 8) as a step from one letter to the next: 1 down-left, 2 up-left,
// 3 down-right, 4 up-right, 5 right to left, 6 down, 7 up, 8 left to right. The low numbers
// are the hard ones: diagonals, and words that read backwards.
struct Direction {
    int step_a = 0;
    int step_b = 0;
    bool needs_diagonal = false;
    bool needs_backwards = false;
};
const Direction& DirectionNumber(int d);

// The two kinds of hard direction a puzzle may allow.
struct Directions {
    bool diagonal = false;
    bool backwards = false;
};
// The tutor's puzzle mode 1 keeps to left-to-right lines and top-to-bottom columns; every other
// mode allows diagonals and backwards words as well.
Directions DirectionsFor(int puzzle_mode);

// Which of the eight directions words may take.
class DirectionSet {
  public:
    DirectionSet() = default;
    static DirectionSet Of(std::initializer_list<int> directions);
    // Every direction whose needs the flags meet.
    static DirectionSet Allowing(Directions directions);
    bool Has(int d) const { return d >= 1 && d <= kDirections && (bits_ >> (d - 1) & 1u) != 0; }
    int count() const;

  private:
    unsigned bits_ = 0;
};

// How the first direction of each round of tries is drawn.
enum class DirectionDraw {
    OneToEight,    // any of 1 to 8, allowed or not: the tutor's puzzle mode 1
    FavourLow,     // an upper bound from 2 to 8 first, then 1 to it: harder puzzles, the
                   // tutor's other modes
    AmongAllowed,  // evenly among the allowed ones
};

struct PlacementRules {
    DirectionSet allowed;
    DirectionDraw draw = DirectionDraw::AmongAllowed;
    char empty = '.';  // what an empty cell holds
};
// The tutor's rules for a puzzle mode, `empty` its word search character.
PlacementRules RulesForPuzzleMode(int puzzle_mode, char empty);
// Worksheet levels: 1 across and down; 2 the diagonals that read left to right as well;
// 3 all eight, backwards too. Levels outside 1 to 3 are taken as the nearest.
PlacementRules RulesForLevel(int level, char empty);

// What a key waiting during the build means to it.
enum class KeyPoll { None, Escape, Blank, Other };
enum class DropReason { TooLong, NoRoom };

class Observer {
  public:
    virtual ~Observer() = default;
    // A whole number from lo to hi, both included.
    virtual int RandomInRange(int lo, int hi) = 0;
    // Takes one waiting key, if any. ESC during a placement abandons the build; a blank after a
    // failed try starts the next from a fresh direction; any key ends the length sort early.
    virtual KeyPoll PollKey() { return KeyPoll::None; }
    // Before each word. True abandons the build (the learner broke off while it was shown).
    virtual bool ShowGrid(const Grid&) { return false; }
    // The word at `position` of `count` is about to be placed (upper-cased).
    virtual void ShowWord(int /*position*/, int /*count*/, std::string_view /*word*/) {}
    virtual void ShowTries(int /*tries*/) {}
    virtual void ShowDropped(DropReason, std::string_view /*word*/) {}
};

// Draws from a fixed seed and sees nothing else: the same words and seed give the same grid.
class SeededObserver : public Observer {
  public:
    explicit SeededObserver(uint64_t seed) { random_.Seed(seed); }
    int RandomInRange(int lo, int hi) override { return random_.Draw(lo, hi); }

  private:
    Random random_;
};

// Where a hidden word lies: letter k is in cell (a + k * step_a, b + k * step_b) of
// DirectionNumber(direction).
struct PlacedWord {
    std::string word;
    int a = 0;
    int b = 0;
    int direction = 0;
    int length = 0;
};

enum class Placement { Placed, Failed };
struct PlaceResult {
    Placement placement = Placement::Failed;
    bool abandon = false;  // ESC was read: the build stops, whatever became of the word
    PlacedWord where;      // when placed
};

enum class BuildEnd { Complete, Abandoned };
struct BuildResult {
    BuildEnd end = BuildEnd::Abandoned;
    int hidden = 0;                  // words placed: the first `hidden` entries of the list
    std::vector<PlacedWord> placed;  // one for each of them, in list order
};

// Every cell empty.
void ClearGrid(Grid& grid, char empty);
// The first `count` words longest first, equal lengths in their order, empty entries last. A
// key polled after a pass ends the sort there.
void SortByLength(std::span<std::string> words, int count, Observer& observer);
// Hides one word, upper-cased in place, at `position` of `count`. A failed try writes nothing.
PlaceResult PlaceWord(Grid& grid, std::string& word, int position, int count,
                      const PlacementRules& rules, Observer& observer);
// Hides the words in turn until an empty entry or the end of the list. A word that fails is
// moved behind the last word still in use; when the only word left fails, the build is
// abandoned.
BuildResult BuildGrid(Grid& grid, std::span<std::string> words, int count,
                      const PlacementRules& rules, Observer& observer);
// A random capital into every empty cell.
void FillGrid(Grid& grid, char empty, Observer& observer);

// A whole puzzle that no one watches being built: clear, sort, build, fill.
struct WordSearch {
    Grid grid{0, ' '};
    std::vector<std::string> words;  // upper-cased, placed ones first (as `build` counts them)
    BuildResult build;
};
WordSearch MakeWordSearch(std::vector<std::string> words, int grid_size,
                          const PlacementRules& rules, Observer& observer);

}  // namespace shared::wordsearch
