// Drill: every word of the accepted set in turn until it is typed exactly. Tutor mode previews
// the word and the entry field refuses wrong letters; Test mode hides it and judges the whole
// answer on ENTER. A word that needed any correction becomes a problem word.
#include <algorithm>
#include <string>

#include "machine/machine.h"
#include "machine/rounding.h"
#include "tutor/tutor.h"

namespace tutor {
namespace {

constexpr int kPromptRow = 6;
constexpr int kAnswerRow = 13;
constexpr int kPanelRow = 20;
constexpr int kCountsRow = 22;
constexpr int kHintRow = 24;
constexpr int kScreenRight = platform::kGraphicsWidth - 1;
constexpr int kScreenBottom = platform::kGraphicsHeight - 1;
constexpr int kBandLeft = 6;
constexpr int kBandRight = 313;
// The band's width in characters: a longer word (a list made by hand) is cut where it is drawn.
constexpr size_t kBandColumns = 38;
constexpr int kMiddleY = 100;
constexpr int kPromptBlanks = 34;
constexpr int kAnswerBlanks = 38;
// The "Incorrect <name>, try again" text without the name.
constexpr int kIncorrectBlanks = 21;
constexpr double kIncorrectPauseSeconds = 1.0;
// The animations were paced by empty counting loops as well as FastPause; a count of 25 or
// 100 took a few milliseconds on the machines of the day.
constexpr double kEmptyCountSeconds = 40e-6;

constexpr double kRefusedHighHz = 390, kRefusedHighTicks = 2;
constexpr double kWrongLowHz = 166, kWrongLowTicks = 4;

void EmptyCount(platform::Pc& pc, int count) {
    pc.Sleep(count * kEmptyCountSeconds);
}

// Up to a second for the learner to read the verdict; a key cuts it short and is dropped so
// that it does not land in the next attempt.
void PauseOrKey(platform::Pc& pc, double seconds) {
    const double until = pc.clock().Elapsed() + seconds;
    while (!pc.KeyWaiting() && pc.clock().Elapsed() < until) pc.Idle();
    pc.InKey();
}

}  // namespace

Flow Tutor::Drill() {
    auto& display = pc.display();
    const int w = std::clamp(words_per_set(), 0, kMaxSetWords);
    const std::string& user = ShownName();

    drill_.problem_word_count = 0;
    word_index = 0;
    for (int i = 1; i <= w; ++i) upper_copy[i] = machine::UpperCase(set_words[i]);
    PrepareSetSpeech();

    for (;;) {
        ++word_index;
        if (word_index > w) return Flow::Continue;
        // A copy: problem words are written to the front of the set words as they are found.
        const std::string word = set_words[word_index];

        if (!test_mode()) {
            PreviewWord(word);
            SpellOutWord(word);
            WaitForKey(0);
            StopSpeech();
        }
        missed = false;
        BeginWordAttempt(word);

        if (drill_.drill_image_exists) {
            display.graphics().Put(0, 0, drill_.drill_screen_image);
        } else {
            display.Clear();
            DrawDrillScreen();
        }
        PrintCentredAt(kPromptRow,
                       (test_mode() ? "Press Spacebar To View, " : "Try To Spell It, ") + user);
        ShowStatusPanel();

        for (;;) {
            if (missed) {
                PrintCentredAt(kPromptRow, std::string(kPromptBlanks, ' '));
                PrintCentredAt(kPromptRow, "Try to spell it again, " + user);
            }
            FieldRequest field;
            field.row = kAnswerRow;
            field.column = static_cast<int>(machine::RoundHalfEven(
                               (40.0 - static_cast<double>(word.size())) / 2)) +
                           1;
            field.field_template = "@" + std::string(word.size(), 'x');
            field.fill = '.';
            field.use = FieldUse::DrillAnswer;
            field.word = word;
            if (test_mode()) SayAttempt(word_index);
            const FieldResult typed = EditField(field);
            if (typed.letter_refused) missed = true;
            StopSpeech();
            if (typed.key == keys::kEsc) return Flow::NewSet;
            const std::string& answer = typed.text;

            display.Locate(kAnswerRow, display.cursor_column());
            if (answer == word) break;
            NoteWrongAnswer(answer);

            if (sound_on()) {
                pc.Sound(kRefusedHighHz, kRefusedHighTicks);
                pc.Sound(kWrongLowHz, kWrongLowTicks);
            }
            PrintCentredAt(kAnswerRow, std::string(kAnswerBlanks, ' '));
            PrintCentredAt(kAnswerRow, "Incorrect " + user + ", try again");
            missed = true;
            PauseOrKey(pc, kIncorrectPauseSeconds);
            PrintCentredAt(kAnswerRow, std::string(kIncorrectBlanks + user.size(), ' '));
        }

        if (plain_mode() && !missed) {
            pc.Play("MB");
            PrintCentredAt(kAnswerRow, std::string(kAnswerBlanks, ' '));
            PrintCentredAt(kAnswerRow, "That's Correct, " + user + "!");
            ChirpSweep(1);
            WaitForKey(2);
        }
        EndWordAttempt(!missed);
        if (missed) {
            ++drill_.problem_word_count;
            set_words[drill_.problem_word_count] = word;
        }
        if (plain_mode() && missed) {
            PrintCentredAt(kAnswerRow, std::string(kAnswerBlanks, ' '));
            PrintCentredAt(kAnswerRow, "We need work on that one, " + user);
            WaitForKey(2);
        }
        // In plain Test mode the verdict stays up until the next word is drawn over it.
        if (!(test_mode() && plain_mode())) WipeFromCentre(6, 6, 25);
        if (plain_mode()) continue;

        Encourage(missed);
        const std::string key = AnimateFace(50, 50, missed ? FaceCue::Sad : FaceCue::Any);
        if (key == keys::kEsc) return Flow::NewSet;
    }
}

void Tutor::PreviewWord(const std::string& word) {
    auto& graphics = pc.display().graphics();
    // Stripes of colours 2, 3, 1, ... close in from the edges to the middle line.
    int colour = 2;
    for (int k = 94; k >= 0; --k) {
        FastPause(kAnimationPause);
        if (colour == 4) colour = 1;
        graphics.Line(kBandLeft, kMiddleY - k, kBandRight, kMiddleY - k, colour);
        EmptyCount(pc, 25);
        graphics.Line(kBandLeft, kMiddleY + k, kBandRight, kMiddleY + k, colour);
        ++colour;
    }
    // A black band opens from the middle, edged in colour 1, and the word appears in it.
    colour = 0;
    for (int k = 0; k <= 17; ++k) {
        FastPause(kAnimationPause);
        graphics.Line(kBandLeft, kMiddleY + k, kBandRight, kMiddleY + k, colour);
        EmptyCount(pc, 100);
        graphics.Line(kBandLeft, kMiddleY - k, kBandRight, kMiddleY - k, colour);
        if (k == 12) colour = 1;
        if (k == 4) {
            PrintCentredAt(kAnswerRow, std::string_view(word).substr(0, kBandColumns));
            SayPreviewWord(word);
        }
    }
    graphics.Box(103, 179, 222, 195, 1);
    graphics.FilledBox(104, 180, 221, 194, 0);
    PrintCentredAt(kHintRow, " (Press A Key)");
}

void Tutor::DrawDrillScreen() {
    auto& graphics = pc.display().graphics();
    // The chirp variable is still at its start value: no sweep has run before the first word.
    if (sound_on()) pc.Sound(chirp(), 2);
    graphics.Box(20, 36, 298, 50, 1);
    DrawFrameColour(1);
    for (int i = 0; i <= 4; ++i) {
        graphics.Line(4, 83 + i, 315, 83 + i, 1);
        graphics.Line(4, 112 + i, 315, 112 + i, 1);
        graphics.Line(4, 144 + i, 315, 144 + i, 1);
    }
    graphics.PaintTile(20, 20, kStripeTile, 1);
    graphics.PaintTile(20, 135, kBrickTile, 1);

    struct KeyRow {
        int top, bottom, inside_top, inside_bottom;
    };
    constexpr KeyRow kKeyRows[] = {
        {148, 164, 150, 163}, {164, 179, 165, 178}, {179, 194, 180, 193}};
    for (const KeyRow& r : kKeyRows) {
        graphics.Box(5, r.top, 105, r.bottom, 1);
        graphics.Box(105, r.top, 212, r.bottom, 1);
        graphics.Box(212, r.top, 314, r.bottom, 1);
        graphics.FilledBox(6, r.inside_top, 104, r.inside_bottom, 0);
        graphics.FilledBox(106, r.inside_top, 211, r.inside_bottom, 0);
        graphics.FilledBox(213, r.inside_top, 313, r.inside_bottom, 0);
    }
    PrintAt(kHintRow, 3, "ESC=New Set");
    PrintCentredAt(kHintRow, "F1=Help");
    PrintAt(kHintRow, 30, "F10=Menu");

    drill_.drill_screen_image = graphics.Get(0, 0, kScreenRight, kScreenBottom);
    drill_.drill_image_exists = true;
}

void Tutor::ShowStatusPanel() {
    PrintCentredAt(kPanelRow, word_list_base_name());
    PrintAt(kPanelRow, 5, "Set #" + NumberText(set_number()));
    const std::string mode_text = " " + mode_name() + " Mode ";
    // Integer part of a half: both mode names land on column 28.
    const int mode_column = (12 - static_cast<int>(mode_text.size())) / 2 + 28;
    PrintAt(kPanelRow, std::max(1, mode_column), mode_text);
    // The set size as a signed number is written with a blank before and after it.
    PrintAt(kCountsRow, 3,
            "#" + NumberText(word_index) + " of " + NumberText(words_per_set()) + " ");
    PrintCentredAt(kCountsRow, NumberText(drill_.problem_word_count) + " Errors");
    PrintAt(kCountsRow, 29, NumberText(word_index - drill_.problem_word_count - 1) + " Correct");
}

void Tutor::WipeFromCentre(int m, int q, int r) {
    auto& graphics = pc.display().graphics();
    graphics.Line(m, kMiddleY, kScreenRight - m, kMiddleY, 0);
    for (int i = 1; i <= kMiddleY - q; ++i) {
        FastPause(kAnimationPause);
        graphics.Line(m, kMiddleY + i, kScreenRight - m, kMiddleY + i, 0);
        EmptyCount(pc, r);
        graphics.Line(m, kMiddleY - i, kScreenRight - m, kMiddleY - i, 0);
    }
}

}  // namespace tutor
