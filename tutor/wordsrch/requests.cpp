// The two ways to a puzzle: F5 from any wait that reads keys, and the offer that ends every set.
// Each runs the request loop, a fresh disk check before every build, as long as the learner
// asks for another grid.
#include <algorithm>
#include <string>
#include <vector>

#include "machine/machine.h"
#include "tutor/tutor.h"
#include "tutor/wordsrch/puzzle.h"

namespace tutor {
namespace {

// Puzzles are laid out for words of at most 15 letters; longer limits get no puzzle.
constexpr int kPuzzleWordLengthLimit = 16;
constexpr int kPuzzleModeNoOffer = 3;
constexpr int kDefaultPuzzleMode = 2;
constexpr int kOfferRow = 24;
constexpr int kOfferRuleY = 179;

int PuzzleWordCount(const Tutor& tutor) {
    return std::clamp(tutor.words_per_set(), 0, kMaxSetWords);
}

std::string_view DataDrive(const Tutor& tutor) {
    return std::string_view(tutor.launch.data_directory).substr(0, 2);
}

void RunPuzzleRequest(Tutor& tutor, std::span<std::string> words) {
    bool redo = false;
    do {
        tutor.CheckDiskSpace(DataDrive(tutor));
        wordsrch::CreatePuzzle(tutor, words, PuzzleWordCount(tutor), tutor.word_list_name,
                               tutor.set_number(), redo, tutor.Field(shared::cfg::kPuzzleMode));
    } while (redo);
}

}  // namespace

namespace wordsrch {

void PuzzleEntry(Tutor& tutor) {
    auto& display = tutor.pc.display();
    if (tutor.Field(shared::cfg::kMaxWordLength) < kPuzzleWordLengthLimit) {
        const platform::GraphicsImage screen_below = display.graphics().Get(
            0, 0, platform::kGraphicsWidth - 1, platform::kGraphicsHeight - 1);
        // The puzzle screen uses all 25 rows; the screen it came from gets its window and
        // cursor back with its picture, so that typing goes on where it was.
        const int row = display.cursor_row(), column = display.cursor_column();
        const int top = display.window_top(), bottom = display.window_bottom();
        std::vector<std::string> words;
        for (int i = 1; i <= PuzzleWordCount(tutor); ++i)
            words.push_back(machine::UpperCase(tutor.set_words[i]));
        RunPuzzleRequest(tutor, words);
        display.graphics().Put(0, 0, screen_below);
        display.SetTextWindow(top, bottom);
        display.Locate(row, column);
        return;
    }
    tutor.GraphicsPopup(true);
    tutor.PopupText("Sorry, Word Length Has", "Been Set Too Long", "For Puzzle Creation,",
                    tutor.ShownName() + ".");
    tutor.pc.WaitKey();
    tutor.KeyClick();
    tutor.GraphicsPopup(false);
}

}  // namespace wordsrch

void Tutor::PuzzleOffer() {
    int mode = Field(shared::cfg::kPuzzleMode);
    if (mode < 1 || mode > 3) {
        mode = kDefaultPuzzleMode;
        config.SetInt(shared::cfg::kPuzzleMode, static_cast<int16_t>(mode));
    }
    if (Field(shared::cfg::kMaxWordLength) < kPuzzleWordLengthLimit && mode != kPuzzleModeNoOffer) {
        PrintAt(kOfferRow, 3, std::string(36, ' '));
        pc.display().Locate(kOfferRow, 1);
        pc.display().graphics().Line(0, kOfferRuleY, platform::kGraphicsWidth - 1, kOfferRuleY, 1);
        PrintCentred("ENTER=Create Puzzle, Any Other=Skip");
        machine::FlushKeyboard(pc);
        if (pc.WaitKey() == keys::kEnter) {
            RunPuzzleRequest(*this, std::span(upper_copy).subspan(1, PuzzleWordCount(*this)));
        }
    }
    for (std::string& word : upper_copy) word.clear();
}

}  // namespace tutor
