// The tutor's one-line entry field on the 40-column graphics screen: its text and its own
// underline cursor drawn, its keys waited for with the cursor blinking in Test mode, and the
// sounds, help, quit question and word flash that its key rules ask for.
#include <algorithm>
#include <string>

#include "machine/machine.h"
#include "shared/entry_keys.h"
#include "tutor/tutor.h"

namespace tutor {
namespace {

// Runs one entry from the request to its finished or escaped text. EditField turns the request
// into rules, hands them to a shared::EntryKeys object that holds the text, and then loops: draw,
// wait for a key, pass it to the field, carry out the action the field answers with, and leave
// when the answer carries an end. The text cursor links the parts: EditField must place it on the
// current cell before WaitFieldKey, since ToggleFieldCursor works out from it where to blink the
// underline.
constexpr double kBlinkSeconds = 0.2;
constexpr double kRefusedHz = 390, kRefusedTicks = 2, kRefused2Hz = 116, kRefused2Ticks = 4;
constexpr int kFlashFirstHz = 1000, kFlashLastHz = 2950, kFlashStepHz = 150;
constexpr double kFlashToneTicks = 0.1;
// A flashed word stays at most ten seconds of the 18.2-a-second clock: the record's field takes
// up to 32,767 ticks, half an hour with no way out.
constexpr int kMaxFlashTicks = 182;
constexpr int kInsertCursorStart = 0, kInsertCursorEnd = 12, kNormalCursorStart = 11;
constexpr int kFinishedCursorStart = 7;

}  // namespace

Tutor::FieldResult Tutor::EditField(const FieldRequest& request) {
    auto& display = pc.display();
    const bool drill = request.use == FieldUse::DrillAnswer;
    FieldResult result;
    shared::EntryRules rules;
    rules.editing_keys = request.use == FieldUse::SetNumber || test_mode();
    rules.blank_ignored = request.use == FieldUse::SetNumber;
    rules.drill = drill;
    // Only a drill outside Test mode refuses a wrong letter on the spot; in Test mode the editing
    // keys are on instead.
    rules.refuse_wrong_letters = !test_mode() && drill;
    rules.word = request.word;
    if (request.extra_keys != nullptr) rules.extra_keys = request.extra_keys->keys;
    // F2 says the word again without showing it; with the voice off it is refused as before.
    const bool f2_says_word = drill && speech_on();
    if (f2_says_word) rules.extra_keys.push_back(keys::kF2);
    shared::EntryKeys field(request.field_template, request.fill, request.default_text,
                            std::move(rules));
    // Zero stands for the place of the text cursor. It is read once, before the loop starts moving
    // that cursor.
    const int row = request.row != 0 ? request.row : display.cursor_row();
    const int column = request.column != 0 ? request.column : display.cursor_column();

    auto show_finished = [&]() {
        result.position = field.position();
        pc.Play("mft120");
        DrawFieldCursor(row, column + result.position, 0);
        display.Locate(row, column);
        display.ShowCursor(false);
        display.SetCursorShape(kFinishedCursorStart, kInsertCursorEnd);
        display.Print(field.text(), true);
        result.text = field.result();
    };

    if (field.length() == 0) {
        // Nothing to type into: the field ends as soon as it is offered.
        result.key = keys::kEnter;
        field.Finish();
        show_finished();
        return result;
    }

    for (;;) {
        field.Prepare();
        result.position = field.position();
        if (field.TakeRedraw()) PrintAt(row, column, field.text());
        DrawFieldCursor(row, column + result.position, -1);
        // DrawFieldCursor counts one column beyond the cell, the text cursor does not: with the
        // field at column 10 and position 1 the underline gets 11 and the text cursor 10.
        display.Locate(row, column + result.position - 1);
        display.ShowCursor(true);

        result.key = WaitFieldKey(request.title_glide);
        KeyClick();
        display.ShowCursor(false);
        const shared::EntryKeyResult key = field.Key(result.key);

        switch (key.action) {
            case shared::EntryAction::None:
                break;
            case shared::EntryAction::Help:
                HelpDialog();
                result.key.clear();
                break;
            case shared::EntryAction::Quit:
                ConfirmQuit();
                result.key.clear();
                break;
            case shared::EntryAction::Beep:
                SoundBeep();
                break;
            case shared::EntryAction::FlushAndBeep:
                machine::FlushKeyboard(pc);
                SoundBeep();
                break;
            case shared::EntryAction::RefuseLetter:
                if (sound_on()) {
                    pc.Sound(kRefusedHz, kRefusedTicks);
                    pc.Sound(kRefused2Hz, kRefused2Ticks);
                }
                // Nothing here sets this back, so one refused letter marks the whole entry, even
                // when the right letter follows.
                result.letter_refused = true;
                NoteRefusedLetter(key.from_position, result.key[0]);
                break;
            case shared::EntryAction::FlashWord:
                if (sound_on()) {
                    pc.Play("mb");
                    for (int hz = kFlashFirstHz; hz <= kFlashLastHz; hz += kFlashStepHz)
                        pc.Sound(hz, kFlashToneTicks);
                }
                pc.InKey();
                PrintAt(row, column, request.word);
                SayWordAgain(request.word);
                machine::WaitTicks(
                    pc, std::clamp<int>(config.Int(shared::cfg::kFlashTime), 0, kMaxFlashTicks));
                break;
            case shared::EntryAction::InsertOn:
                display.SetCursorShape(kInsertCursorStart, kInsertCursorEnd);
                break;
            case shared::EntryAction::InsertOff:
                display.SetCursorShape(kNormalCursorStart, kInsertCursorEnd);
                break;
            case shared::EntryAction::EraseCursor:
                // After a jump of several cells the old underline would stay behind, as the next
                // drawing clears only one cell to each side.
                DrawFieldCursor(row, column + key.from_position, 0);
                break;
            case shared::EntryAction::Extra:
                // F2 is tested first, so a caller's own handler does not get it while it repeats
                // the word.
                if (f2_says_word && result.key == keys::kF2)
                    SayWordAgain(request.word);
                else if (request.extra_keys != nullptr && request.extra_keys->on_key)
                    request.extra_keys->on_key(result.key);
                break;
        }
        for (int i = 0; i < key.date_beeps; ++i) SoundBeep();
        result.position = field.position();
        if (key.end == shared::EntryEnd::Escaped) {
            result.text = field.result();
            return result;
        }
        if (key.end == shared::EntryEnd::Finished) {
            show_finished();
            return result;
        }
    }
}

std::string Tutor::WaitFieldKey(bool title_glide) {
    // Keys struck while the previous one was being handled are thrown away, so typing ahead does
    // not reach the field.
    machine::FlushKeyboard(pc);
    double next_blink = 0;
    std::string key;
    while (key.empty()) {
        double now = pc.TimeOfDay();
        // Past midnight the time of day starts again near 0; the blink must not stop there.
        if (now > next_blink || next_blink - now > kBlinkSeconds) next_blink = now + kBlinkSeconds;
        for (;;) {
            key = pc.InKey();
            if (title_glide && !plain_mode()) TitleGlideStep();
            // Only Test mode leaves the inner loop on a blink. A key read in the same pass is
            // kept: the outer loop sees it and ends.
            if (pc.TimeOfDay() > next_blink && test_mode()) {
                TuneStep();
                ToggleFieldCursor();
                break;
            }
            if (!key.empty()) break;
            pc.Idle();
        }
    }
    return key;
}

void Tutor::ToggleFieldCursor() {
    field_.cursor_hidden = !field_.cursor_hidden;
    auto& display = pc.display();
    DrawFieldCursor(display.cursor_row(), display.cursor_column() + 1,
                    field_.cursor_hidden ? 0 : -1);
}

// `row` counts from 1, so 8 * row is the first pixel line under the text, and the box takes the
// top three lines of the next row. A flag of 0 only erases.
void Tutor::DrawFieldCursor(int row, int x, int flag) {
    auto& g = pc.display().graphics();
    // The box is wider than the underline so that a step of one cell wipes the old one. For x = 11
    // the line runs from 73 to 78, below column 10, and the box from 65 to 86; for x = 12 the box
    // starts at 73, and for x = 10 it ends at 78.
    g.FilledBox(8 * x - 23, 8 * row, 8 * x - 2, 8 * row + 2, 0);
    if (flag != 0) g.Line(8 * x - 15, 8 * row, 8 * x - 10, 8 * row, 3);
}

}  // namespace tutor
