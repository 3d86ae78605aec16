// The word search puzzle: a square letter grid hiding the words of the current set, built word
// by word while the learner watches, and the printable page written from it. The builder itself
// lives below the programs; here it is watched on the tutor's screen, drawing its random
// numbers and reading keys through the tutor's run. The page and the file name are plain text
// rules and need no PC.
//
// Indices: cell (a, b), both 1 to N. On the printed page a numbers the lines and b the
// positions along a line; the screen shows the same table with a across and b down.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shared/word_search_grid.h"

namespace tutor {

class Tutor;

namespace wordsrch {

// The characters that may mark an empty cell: blank, "-", "." and the code page 437 small
// bullet, middle dot and small square.
inline constexpr char kBulletCharacter = static_cast<char>(249);
inline constexpr char kMiddleDotCharacter = static_cast<char>(250);
inline constexpr char kSmallSquareCharacter = static_cast<char>(254);
bool IsWordSearchCharacter(char c);
// The next character in the help screen's cycle; one outside the six becomes the bullet.
char NextWordSearchCharacter(char c);

inline constexpr int kMessageFieldWidth = 39;

using shared::wordsearch::BuildEnd;
using shared::wordsearch::BuildResult;
using shared::wordsearch::Direction;
using shared::wordsearch::DirectionNumber;
using shared::wordsearch::Directions;
using shared::wordsearch::DirectionsFor;
using shared::wordsearch::GridSize;
using shared::wordsearch::kMaxTries;
using shared::wordsearch::Placement;
using shared::wordsearch::PlaceResult;

// Whether the grid was drawn whole, or ESC asked on the way to give the puzzle up.
enum class GridShown { Whole, Escaped };

// The builder's grid, with a memory of what the screen shows of it.
class PuzzleGrid : public shared::wordsearch::Grid {
  public:
    PuzzleGrid(int size, char empty) : Grid(size, empty), on_screen_(Cells(size), kNotShown) {}
    // A copy holds the same letters but has not been drawn anywhere yet.
    PuzzleGrid(const PuzzleGrid& other)
        : Grid(other), on_screen_(other.on_screen_.size(), kNotShown) {}
    PuzzleGrid& operator=(const PuzzleGrid& other) {
        Grid::operator=(other);
        on_screen_.assign(other.on_screen_.size(), kNotShown);
        return *this;
    }

  private:
    friend GridShown ShowPuzzleGrid(Tutor& tutor, const PuzzleGrid& grid);
    static constexpr int kNotShown = -1;
    static size_t Cells(int size) { return static_cast<size_t>((size + 1) * (size + 1)); }
    int& shown(int a, int b) const { return on_screen_[a * (size() + 1) + b]; }

    // What the screen grid shows of each cell: the grid is redrawn before every word, and only
    // the cells that changed since need drawing again.
    mutable std::vector<int> on_screen_;
};

// The builder's steps on the puzzle screen: the status and drop messages at rows 24 and 25,
// the grid redrawn before every word, random draws and key polls through the tutor. The
// word search character of the configuration record marks the empty cells.
void ClearGrid(Tutor& tutor, PuzzleGrid& grid);
void SortByLength(Tutor& tutor, std::span<std::string> words, int count);
BuildResult BuildGrid(Tutor& tutor, PuzzleGrid& grid, std::span<std::string> words, int count,
                      int puzzle_mode);
// Hides one word (upper-cased in place) at `position` of `count`; ESC read meanwhile comes back
// as `abandon`.
PlaceResult PlaceWord(Tutor& tutor, PuzzleGrid& grid, std::string& word, int position, int count,
                      int puzzle_mode);
void FillGrid(Tutor& tutor, PuzzleGrid& grid);
// The screen grid (transposed against the page); ESC while it is drawn asks for an abort.
GridShown ShowPuzzleGrid(Tutor& tutor, const PuzzleGrid& grid);

// F5's puzzle from the set on the screen, which comes back when the learner is done with it;
// a word length limit too long for puzzles gets a message instead.
void PuzzleEntry(Tutor& tutor);

// One whole puzzle request's single build: the redo flag goes in and comes out.
void CreatePuzzle(Tutor& tutor, std::span<std::string> words, int count,
                  const std::string& word_list_name, int set_number, bool& redo, int puzzle_mode);

// The name without drive and folders.
std::string BaseFileName(std::string_view name);
// The name without its extension (with the old ".." rule, see page.cpp).
std::string StripExtension(std::string_view name);
// "<up to 8 characters of the base name>.<up to 3 digits of the set number>", safe to create in
// the current directory whatever the word list was called.
std::string PuzzleFileName(std::string_view word_list_name, int set_number);

// The two instruction lines, the shorter already padded to the longer's length.
struct InstructionLines {
    std::string first;
    std::string second;
};
InstructionLines MakeInstructionLines(int hidden, int grid_size, Directions directions);

// The whole page as it goes to the file, lines ending in CR LF. `hidden_words` are the words
// placed, in any order; the page lists them sorted.
std::string PuzzlePage(const PuzzleGrid& grid, std::span<const std::string> hidden_words,
                       int set_number, std::string_view word_list_name, int puzzle_mode);

}  // namespace wordsrch
}  // namespace tutor
