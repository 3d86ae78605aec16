// The word search puzzle: a square letter grid hiding the words of the current set, built word
// by word while the learner watches, and the printable page written from it. The builder and
// the screen belong to the tutor's run (they draw, read keys and draw random numbers through
// it); the page and the file name are plain text rules and need no PC.
//
// Indices: cell (a, b), both 1 to N. On the printed page a numbers the lines and b the
// positions along a line; the screen shows the same table with a across and b down.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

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

inline constexpr int kMaxTries = 999;
inline constexpr int kAbortRequest = 27;  // ESC's code, as the request was always kept
inline constexpr int kMessageFieldWidth = 39;

class PuzzleGrid {
public:
    PuzzleGrid(int size, char empty)
        : size_(size), cells_((size + 1) * (size + 1), empty), on_screen_(cells_.size(), kNotShown) {}
    // A copy holds the same letters but has not been drawn anywhere yet.
    PuzzleGrid(const PuzzleGrid& other)
        : size_(other.size_), cells_(other.cells_), on_screen_(cells_.size(), kNotShown) {}
    PuzzleGrid& operator=(const PuzzleGrid& other) {
        size_ = other.size_;
        cells_ = other.cells_;
        on_screen_.assign(cells_.size(), kNotShown);
        return *this;
    }
    int size() const { return size_; }
    char& at(int a, int b) { return cells_[Index(a, b)]; }
    char at(int a, int b) const { return cells_[Index(a, b)]; }

private:
    friend void ShowPuzzleGrid(Tutor& tutor, const PuzzleGrid& grid);
    static constexpr int kNotShown = -1;
    int Index(int a, int b) const { return a * (size_ + 1) + b; }

    int size_;
    std::vector<char> cells_;  // row 0 and column 0 unused
    // What the screen grid shows of each cell: the grid is redrawn before every word, and only
    // the cells that changed since need drawing again.
    mutable std::vector<int> on_screen_;
};

// 18 for 20 words, 15 for 10, 10 for any other count.
int GridSize(int word_count);

// Puzzle mode 1 keeps words to left-to-right lines and top-to-bottom columns; any other mode
// allows diagonals and backwards words as well.
struct Directions {
    bool diagonal = false;
    bool backwards = false;
};
Directions DirectionsFor(int puzzle_mode);

// One of the eight directions, numbered as the placement draws them.
struct Direction {
    int step_a = 0;
    int step_b = 0;
    bool needs_diagonal = false;
    bool needs_backwards = false;
};
const Direction& DirectionNumber(int d);  // d = 1 to 8

enum class Placement { Placed, Failed };
enum class BuildEnd { Complete, Abandoned };
struct BuildResult {
    BuildEnd end = BuildEnd::Abandoned;
    int hidden = 0;  // words placed: the first `hidden` entries of the list
};

void ClearGrid(Tutor& tutor, PuzzleGrid& grid);
// Longest first, equal lengths in their order; a key pressed meanwhile ends the sort early.
void SortByLength(Tutor& tutor, std::span<std::string> words, int count);
// Hides the words in turn, dropping those that do not fit behind the ones still in use.
BuildResult BuildGrid(Tutor& tutor, PuzzleGrid& grid, std::span<std::string> words, int count,
                      int puzzle_mode);
// Hides one word (upper-cased in place) at `position` of `count`.
Placement PlaceWord(Tutor& tutor, PuzzleGrid& grid, std::string& word, int position, int count,
                    int puzzle_mode);
// Random capitals into every empty cell.
void FillGrid(Tutor& tutor, PuzzleGrid& grid);
// The screen grid (transposed against the page); ESC while it is drawn asks for an abort.
void ShowPuzzleGrid(Tutor& tutor, const PuzzleGrid& grid);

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
