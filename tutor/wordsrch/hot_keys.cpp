// The tutor's hot keys, served from every wait that reads keys: help, quit, the puzzle, and the
// scroll and shuffle keys of the selection screen. Also the puzzle offer that ends every set.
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

bool Is(const std::string& key, std::initializer_list<const std::string*> any) {
    return std::any_of(any.begin(), any.end(), [&](const std::string* k) { return key == *k; });
}

int PuzzleWordCount(const Tutor& tutor) { return std::clamp(tutor.words_per_set(), 0, kMaxSetWords); }

std::string_view DataDrive(const Tutor& tutor) {
    return std::string_view(tutor.launch.data_directory).substr(0, 2);
}

// The request loop: a fresh disk check before every build, as long as the learner asks for
// another grid.
void RunPuzzleRequest(Tutor& tutor, std::span<std::string> words) {
    bool redo = false;
    do {
        tutor.CheckDiskSpace(DataDrive(tutor));
        wordsrch::CreatePuzzle(tutor, words, PuzzleWordCount(tutor), tutor.word_list_name,
                               tutor.set_number, redo, tutor.Field(shared::cfg::kPuzzleMode));
    } while (redo);
}

void PuzzleEntry(Tutor& tutor) {
    auto& display = tutor.pc.display();
    if (tutor.Field(shared::cfg::kMaxWordLength) < kPuzzleWordLengthLimit) {
        tutor.screen_store = display.graphics().Get(0, 0, platform::kGraphicsWidth - 1,
                                                    platform::kGraphicsHeight - 1);
        // The puzzle screen uses all 25 rows; the screen it came from gets its window and
        // cursor back with its picture, so that typing goes on where it was.
        const int row = display.cursor_row(), column = display.cursor_column();
        const int top = display.window_top(), bottom = display.window_bottom();
        std::vector<std::string> words;
        for (int i = 1; i <= PuzzleWordCount(tutor); ++i) words.push_back(machine::UpperCase(tutor.set_words[i]));
        RunPuzzleRequest(tutor, words);
        display.graphics().Put(0, 0, tutor.screen_store);
        display.SetTextWindow(top, bottom);
        display.Locate(row, column);
        return;
    }
    tutor.GraphicsPopup(true);
    tutor.PopupText("Sorry, Word Length Has", "Been Set Too Long", "For Puzzle Creation,",
                    tutor.launch.user_name + ".");
    tutor.pc.WaitKey();
    tutor.KeyClick();
    tutor.GraphicsPopup(false);
}

}  // namespace

void Tutor::HotKeyHandler(std::string& key) {
    if (key == keys::kF1) {
        KeyClick();
        HelpDialog();
        key.clear();
    } else if (key == keys::kF10) {
        KeyClick();
        ConfirmQuit();  // returns only when the learner stays
        key.clear();
        last_key.clear();
    } else if (key == keys::kF5) {
        PuzzleEntry(*this);
        machine::FlushKeyboard(pc);
        // Only the key handed in is emptied: the face wait hands in the last key itself and
        // goes on, while WaitForKey hands in a copy and so ends on F5 once the puzzle is done.
        key.clear();
    } else if (!selection_active) {
        return;
    } else if (Is(key, {&keys::kUp, &keys::kPageUp, &keys::kLeft})) {
        KeyClick();
        PreviousSet();
    } else if (Is(key, {&keys::kDown, &keys::kPageDown, &keys::kRight})) {
        KeyClick();
        NextSet();
    } else if (key == keys::kBlank) {
        KeyClick();
        ShuffleSet();
    }
}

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
