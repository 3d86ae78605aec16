// The tutor's hot keys, served from every wait that reads keys: help, quit, the puzzle, and the
// scroll and shuffle keys while the selection screen waits.
#include <string>

#include "machine/machine.h"
#include "tutor/tutor.h"
#include "tutor/wordsrch/puzzle.h"

namespace tutor {

HotKeyUse Tutor::HotKeyHandler(const std::string& key) {
    if (key == keys::kF1) {
        KeyClick();
        HelpDialog();
        return HotKeyUse::Dialog;
    }
    if (key == keys::kF10) {
        KeyClick();
        ConfirmQuit();  // returns only when the learner stays
        return HotKeyUse::Dialog;
    }
    if (key == keys::kF5) {
        wordsrch::PuzzleEntry(*this);
        machine::FlushKeyboard(pc);
        return HotKeyUse::Puzzle;
    }
    if (!selection_active()) return HotKeyUse::None;
    if (keys::IsAnyOf(key, {&keys::kUp, &keys::kPageUp, &keys::kLeft})) {
        KeyClick();
        PreviousSet();
    } else if (keys::IsAnyOf(key, {&keys::kDown, &keys::kPageDown, &keys::kRight})) {
        KeyClick();
        NextSet();
    } else if (key == keys::kBlank) {
        KeyClick();
        ShuffleSet();
    } else {
        return HotKeyUse::None;
    }
    return HotKeyUse::Selection;
}

}  // namespace tutor
