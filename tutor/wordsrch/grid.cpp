// The grid builder on the puzzle screen: the tutor watches the builder below it, showing the
// grid before every word, the word and its tries on the status line and the reason a word was
// dropped, and hands it the tutor's random draws and the learner's keys, so that ESC at any
// point gives the build up.
#include <algorithm>
#include <string>

#include "tutor/tutor.h"
#include "tutor/wordsrch/puzzle.h"

namespace tutor::wordsrch {
namespace {

constexpr int kStatusRow = 25;
constexpr int kMessageRow = 24;
constexpr int kStatusWordWidth = 15;
constexpr const char* kBlankRow = "                                        ";  // 40 blanks

char WordSearchCharacter(const Tutor& tutor) {
    return tutor.config.Text(shared::cfg::kWordSearchCharacter, 1)[0];
}

// "Too Long: " or "No Room: " and the word, right-aligned in the message field at row 24.
void ShowDropMessage(Tutor& tutor, const std::string& prefix, const std::string& word) {
    std::string text = (prefix + word).substr(0, kMessageFieldWidth);
    text.insert(0, kMessageFieldWidth - text.size(), ' ');
    tutor.PrintAt(kMessageRow, 1, text);
}

// The builder as the learner sees it: the tutor's screen, clock-seeded draws and keyboard.
class ScreenObserver : public shared::wordsearch::Observer {
  public:
    // `grid`: the grid being built, which the screen shows; none while the words are sorted.
    ScreenObserver(Tutor& tutor, const PuzzleGrid* grid) : tutor_(tutor), grid_(grid) {}

    int RandomInRange(int lo, int hi) override { return tutor_.RandomInRange(lo, hi); }
    shared::wordsearch::KeyPoll PollKey() override {
        using shared::wordsearch::KeyPoll;
        const std::string key = tutor_.pc.InKey();
        if (key.empty()) return KeyPoll::None;
        if (key == keys::kEsc) return KeyPoll::Escape;
        if (key == keys::kBlank) return KeyPoll::Blank;
        return KeyPoll::Other;
    }
    bool ShowGrid(const shared::wordsearch::Grid&) override {
        return grid_ != nullptr && ShowPuzzleGrid(tutor_, *grid_) == GridShown::Escaped;
    }
    void ShowWord(int position, int count, std::string_view word) override {
        const std::string status = "Word " + std::to_string(position) + " of " +
                                   std::to_string(count) + ": " +
                                   std::string(word.substr(0, kStatusWordWidth)) + " Try:";
        tutor_.PrintAt(kStatusRow, 1, status);
        tries_column_ = static_cast<int>(status.size()) + 1;
    }
    void ShowTries(int tries) override {
        tutor_.PrintAt(kStatusRow, tries_column_, " " + std::to_string(tries) + " ");
    }
    void ShowDropped(shared::wordsearch::DropReason why, std::string_view word) override {
        const bool too_long = why == shared::wordsearch::DropReason::TooLong;
        ShowDropMessage(tutor_, too_long ? "Too Long: " : "No Room: ", std::string(word));
    }

  private:
    Tutor& tutor_;
    const PuzzleGrid* grid_;
    int tries_column_ = 1;
};

shared::wordsearch::PlacementRules Rules(const Tutor& tutor, int puzzle_mode) {
    return shared::wordsearch::RulesForPuzzleMode(puzzle_mode, WordSearchCharacter(tutor));
}

}  // namespace

bool IsWordSearchCharacter(char c) {
    return c == ' ' || c == '-' || c == '.' || c == kBulletCharacter || c == kMiddleDotCharacter ||
           c == kSmallSquareCharacter;
}

char NextWordSearchCharacter(char c) {
    switch (c) {
        case ' ':
            return '-';
        case '-':
            return '.';
        case '.':
            return kBulletCharacter;
        case kBulletCharacter:
            return kMiddleDotCharacter;
        case kMiddleDotCharacter:
            return kSmallSquareCharacter;
        case kSmallSquareCharacter:
            return ' ';
        default:
            return kBulletCharacter;
    }
}

void ClearGrid(Tutor& tutor, PuzzleGrid& grid) {
    shared::wordsearch::ClearGrid(grid, WordSearchCharacter(tutor));
}

void SortByLength(Tutor& tutor, std::span<std::string> words, int count) {
    ScreenObserver observer(tutor, nullptr);
    shared::wordsearch::SortByLength(words, count, observer);
}

PlaceResult PlaceWord(Tutor& tutor, PuzzleGrid& grid, std::string& word, int position, int count,
                      int puzzle_mode) {
    ScreenObserver observer(tutor, &grid);
    return shared::wordsearch::PlaceWord(grid, word, position, count, Rules(tutor, puzzle_mode),
                                         observer);
}

BuildResult BuildGrid(Tutor& tutor, PuzzleGrid& grid, std::span<std::string> words, int count,
                      int puzzle_mode) {
    ScreenObserver observer(tutor, &grid);
    return shared::wordsearch::BuildGrid(grid, words, count, Rules(tutor, puzzle_mode), observer);
}

void FillGrid(Tutor& tutor, PuzzleGrid& grid) {
    ScreenObserver observer(tutor, &grid);
    shared::wordsearch::FillGrid(grid, WordSearchCharacter(tutor), observer);
}

GridShown ShowPuzzleGrid(Tutor& tutor, const PuzzleGrid& grid) {
    const int n = grid.size();
    int row = (25 - n) / 2 + 1;
    const int column = std::max(1, (40 - 2 * n) / 2);
    GridShown shown = GridShown::Whole;
    for (int b = 1; b <= n; ++b, ++row) {
        bool line_shown = true;
        for (int a = 1; a <= n && line_shown; ++a)
            line_shown = grid.shown(a, b) != PuzzleGrid::kNotShown;
        if (!line_shown) {
            // Whole line, the blanks between the cells included: the screen may hold anything.
            std::string line(2 * n + 1, ' ');
            for (int a = 1; a <= n; ++a) line[2 * a - 1] = grid.at(a, b);
            tutor.PrintAt(row, column, line);
        } else {
            for (int a = 1; a <= n; ++a)
                if (grid.shown(a, b) != static_cast<unsigned char>(grid.at(a, b)))
                    tutor.PrintAt(row, column + 2 * a - 1, std::string(1, grid.at(a, b)));
        }
        for (int a = 1; a <= n; ++a) grid.shown(a, b) = static_cast<unsigned char>(grid.at(a, b));
        if (tutor.pc.InKey() == keys::kEsc) {
            shown = GridShown::Escaped;
            break;
        }
    }
    tutor.PrintAt(kStatusRow, 1, kBlankRow);
    return shown;
}

}  // namespace tutor::wordsrch
