// The tutor's hot keys, served from every wait that reads keys: help, quit, the puzzle, and the
// scroll and shuffle keys while the selection screen waits.
#include <string>

#include "machine/machine.h"
#include "tutor/tutor.h"
#include "tutor/wordsrch/puzzle.h"

namespace tutor {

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
        wordsrch::PuzzleEntry(*this);
        machine::FlushKeyboard(pc);
        // Only the key handed in is emptied: the face wait hands in the last key itself and
        // goes on, while WaitForKey hands in a copy and so ends on F5 once the puzzle is done.
        key.clear();
    } else if (!selection_active) {
        return;
    } else if (keys::IsAnyOf(key, {&keys::kUp, &keys::kPageUp, &keys::kLeft})) {
        KeyClick();
        PreviousSet();
    } else if (keys::IsAnyOf(key, {&keys::kDown, &keys::kPageDown, &keys::kRight})) {
        KeyClick();
        NextSet();
    } else if (key == keys::kBlank) {
        KeyClick();
        ShuffleSet();
    }
}

}  // namespace tutor
