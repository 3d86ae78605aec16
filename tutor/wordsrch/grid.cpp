// The grid builder: sorts the words longest first, hides them one by one by random direction
// and start cell with a bounded number of tries, drops the ones that do not fit, and fills the
// rest of the grid with random capitals. The screen grid is redrawn before every word so that
// the learner sees the puzzle grow, and ESC at any point gives the build up.
#include <algorithm>
#include <array>
#include <string>

#include "machine/machine.h"
#include "tutor/tutor.h"
#include "tutor/wordsrch/puzzle.h"

namespace tutor::wordsrch {
namespace {

constexpr int kStatusRow = 25;
constexpr int kMessageRow = 24;
constexpr int kStatusWordWidth = 15;
constexpr int kDirections = 8;
constexpr int kPuzzleModeStraight = 1;
constexpr const char* kBlankRow = "                                        ";  // 40 blanks

// Where a start cell may lie so that the whole word stays inside the grid.
enum class Span { Low, High, Full };

struct DirectionRanges {
    Direction direction;
    Span a_span;
    Span b_span;
};

// The table of the eight directions as the page shows them: 1 down-left, 2 up-left,
// 3 down-right, 4 up-right, 5 right to left, 6 down, 7 up, 8 left to right.
constexpr std::array<DirectionRanges, kDirections> kDirectionTable = {{
    {{+1, -1, true, true}, Span::Low, Span::High},
    {{-1, -1, true, true}, Span::High, Span::High},
    {{+1, +1, true, false}, Span::Low, Span::Low},
    {{-1, +1, true, false}, Span::High, Span::Low},
    {{0, -1, false, true}, Span::Full, Span::High},
    {{+1, 0, false, false}, Span::Low, Span::Full},
    {{-1, 0, false, true}, Span::High, Span::Full},
    {{0, +1, false, false}, Span::Full, Span::Low},
}};

char WordSearchCharacter(const Tutor& tutor) {
    return tutor.config.Text(shared::cfg::kWordSearchCharacter, 1)[0];
}

void UpperCase(std::string& word) {
    for (char& c : word)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}

int DrawIn(Tutor& tutor, Span span, int n, int length) {
    switch (span) {
        case Span::Low: return tutor.RandomInRange(1, n - length + 1);
        case Span::High: return tutor.RandomInRange(length, n);
        case Span::Full: break;
    }
    return tutor.RandomInRange(1, n);
}

// One try in direction d: all cells checked first, so a failed try leaves the grid untouched.
bool TryDirection(Tutor& tutor, PuzzleGrid& grid, const std::string& word, int d,
                  Directions allowed, char empty) {
    const DirectionRanges& entry = kDirectionTable[d - 1];
    const Direction& dir = entry.direction;
    if ((dir.needs_diagonal && !allowed.diagonal) || (dir.needs_backwards && !allowed.backwards))
        return false;
    const int n = grid.size();
    const int length = static_cast<int>(word.size());
    const int a0 = DrawIn(tutor, entry.a_span, n, length);
    const int b0 = DrawIn(tutor, entry.b_span, n, length);
    for (int k = 0; k < length; ++k) {
        const char cell = grid.at(a0 + k * dir.step_a, b0 + k * dir.step_b);
        if (cell != empty && cell != word[k]) return false;
    }
    for (int k = 0; k < length; ++k) grid.at(a0 + k * dir.step_a, b0 + k * dir.step_b) = word[k];
    return true;
}

// "Too Long: " or "No Room: " and the word, right-aligned in the message field at row 24.
void ShowDropMessage(Tutor& tutor, const std::string& prefix, const std::string& word) {
    std::string text = (prefix + word).substr(0, kMessageFieldWidth);
    text.insert(0, kMessageFieldWidth - text.size(), ' ');
    tutor.PrintAt(kMessageRow, 1, text);
}

}  // namespace

bool IsWordSearchCharacter(char c) {
    return c == ' ' || c == '-' || c == '.' || c == kBulletCharacter ||
           c == kMiddleDotCharacter || c == kSmallSquareCharacter;
}

char NextWordSearchCharacter(char c) {
    switch (c) {
        case ' ': return '-';
        case '-': return '.';
        case '.': return kBulletCharacter;
        case kBulletCharacter: return kMiddleDotCharacter;
        case kMiddleDotCharacter: return kSmallSquareCharacter;
        case kSmallSquareCharacter: return ' ';
        default: return kBulletCharacter;
    }
}

int GridSize(int word_count) {
    if (word_count == 20) return 18;
    if (word_count == 10) return 15;
    return 10;
}

Directions DirectionsFor(int puzzle_mode) {
    const bool all = puzzle_mode != kPuzzleModeStraight;
    return {all, all};
}

const Direction& DirectionNumber(int d) { return kDirectionTable[std::clamp(d, 1, 8) - 1].direction; }

void ClearGrid(Tutor& tutor, PuzzleGrid& grid) {
    const char empty = WordSearchCharacter(tutor);
    for (int a = 1; a <= grid.size(); ++a)
        for (int b = 1; b <= grid.size(); ++b) grid.at(a, b) = empty;
}

void SortByLength(Tutor& tutor, std::span<std::string> words, int count) {
    count = std::min<int>(count, static_cast<int>(words.size()));
    for (int p = 1; p <= count; ++p) {
        bool swapped = false;
        for (int j = count; j >= p + 1; --j) {
            if (words[j - 1].size() > words[j - 2].size()) {
                std::swap(words[j - 1], words[j - 2]);
                swapped = true;
            }
        }
        // A key here is the learner's way to cut a slow sort short; it is not kept.
        const bool key_pressed = !tutor.pc.InKey().empty();
        if (!swapped || key_pressed) return;
    }
}

Placement PlaceWord(Tutor& tutor, PuzzleGrid& grid, std::string& word, int position, int count,
                    int puzzle_mode) {
    tutor.puzzle_abort_request = 0;
    const Directions allowed = DirectionsFor(puzzle_mode);
    UpperCase(word);
    const int length = static_cast<int>(word.size());
    const int n = grid.size();
    const char empty = WordSearchCharacter(tutor);

    const std::string status = "Word " + std::to_string(position) + " of " +
                               std::to_string(count) + ": " + word.substr(0, kStatusWordWidth) +
                               " Try:";
    tutor.PrintAt(kStatusRow, 1, status);
    const int tries_column = static_cast<int>(status.size()) + 1;

    if (length > n) {
        ShowDropMessage(tutor, "Too Long: ", word);
        return Placement::Failed;
    }

    int tries = 0;
    for (;;) {
        // Two draws on purpose: a random upper bound first makes the low-numbered (diagonal
        // and backwards) directions come up more often, which makes harder puzzles.
        const int top = puzzle_mode == kPuzzleModeStraight ? kDirections : tutor.RandomInRange(2, 8);
        int d = tutor.RandomInRange(1, top);
        bool placed = false;
        std::string key;
        for (;;) {
            placed = TryDirection(tutor, grid, word, d, allowed, empty);
            ++tries;
            tutor.PrintAt(kStatusRow, tries_column, " " + std::to_string(tries) + " ");
            key = tutor.pc.InKey();
            if (!placed && tries >= kMaxTries) {
                ShowDropMessage(tutor, "No Room: ", word);
                return Placement::Failed;
            }
            if (placed) break;
            ++d;
            if (d > kDirections || key == keys::kEsc || key == keys::kBlank) break;
        }
        if (key == keys::kEsc) {
            tutor.puzzle_abort_request = kAbortRequest;
            return placed ? Placement::Placed : Placement::Failed;
        }
        if (placed) return Placement::Placed;
    }
}

BuildResult BuildGrid(Tutor& tutor, PuzzleGrid& grid, std::span<std::string> words, int count,
                      int puzzle_mode) {
    const int listed = std::clamp(count, 0, static_cast<int>(words.size()));
    int i = 0;
    int in_use = listed;
    for (;;) {
        ShowPuzzleGrid(tutor, grid);
        if (tutor.puzzle_abort_request == kAbortRequest) {
            tutor.puzzle_abort_request = 0;
            return {BuildEnd::Abandoned, 0};
        }
        ++i;
        // Entries past the list count as empty: a list shorter than its count ends there.
        std::string none;
        std::string& word = i <= listed ? words[i - 1] : none;
        const Placement placement = PlaceWord(tutor, grid, word, i, count, puzzle_mode);
        if (tutor.puzzle_abort_request == kAbortRequest) {
            tutor.puzzle_abort_request = 0;
            return {BuildEnd::Abandoned, 0};
        }
        if (word.empty()) return {BuildEnd::Complete, i - 1};
        if (placement == Placement::Failed) {
            if (in_use <= 1) return {BuildEnd::Abandoned, 0};
            machine::MoveItemToEnd(&words[i - 1], in_use - i);
            --in_use;
            --i;
        }
        if (i == in_use) return {BuildEnd::Complete, i};
    }
}

void FillGrid(Tutor& tutor, PuzzleGrid& grid) {
    const char empty = WordSearchCharacter(tutor);
    for (int a = 1; a <= grid.size(); ++a)
        for (int b = 1; b <= grid.size(); ++b)
            if (grid.at(a, b) == empty) grid.at(a, b) = static_cast<char>(tutor.RandomInRange('A', 'Z'));
}

void ShowPuzzleGrid(Tutor& tutor, const PuzzleGrid& grid) {
    const int n = grid.size();
    int row = (25 - n) / 2 + 1;
    const int column = std::max(1, (40 - 2 * n) / 2);
    for (int b = 1; b <= n; ++b, ++row) {
        bool line_shown = true;
        for (int a = 1; a <= n && line_shown; ++a) line_shown = grid.on_screen_[grid.Index(a, b)] != PuzzleGrid::kNotShown;
        if (!line_shown) {
            // Whole line, the blanks between the cells included: the screen may hold anything.
            std::string line(2 * n + 1, ' ');
            for (int a = 1; a <= n; ++a) line[2 * a - 1] = grid.at(a, b);
            tutor.PrintAt(row, column, line);
        } else {
            for (int a = 1; a <= n; ++a)
                if (grid.on_screen_[grid.Index(a, b)] != static_cast<unsigned char>(grid.at(a, b)))
                    tutor.PrintAt(row, column + 2 * a - 1, std::string(1, grid.at(a, b)));
        }
        for (int a = 1; a <= n; ++a) grid.on_screen_[grid.Index(a, b)] = static_cast<unsigned char>(grid.at(a, b));
        if (tutor.pc.InKey() == keys::kEsc) {
            tutor.puzzle_abort_request = kAbortRequest;
            break;
        }
    }
    tutor.PrintAt(kStatusRow, 1, kBlankRow);
}

}  // namespace tutor::wordsrch
