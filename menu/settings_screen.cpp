// The settings screen: every field of the learner's record that a teacher sets, by name, with its
// allowed values, and the learner's extra settings. LEFT and RIGHT step through the values, ENTER
// types a number; nothing is kept before "Save changes? Y/N" is answered Y.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "menu/folder.h"
#include "menu/keys.h"
#include "menu/menu_program.h"
#include "shared/extra_settings.h"
#include "shared/learner.h"

namespace menu {
namespace {

namespace cfg = shared::cfg;
namespace ini = shared::ini;

// The label and value columns take 42 of the 72 characters, which leaves 30 for the note.
constexpr size_t kLabelWidth = 22, kValueWidth = 20, kLineWidth = 72;
// CP437's "»": there is more than the column shows.
constexpr char kCutMark = static_cast<char>(175);

// Indexed by the low four bits of a colour value, so the order is that of the text-mode colour
// numbers.
const char* const kColourNames[16] = {"black",     "blue",       "green",       "cyan",
                                      "red",       "magenta",    "brown",       "light grey",
                                      "dark grey", "light blue", "light green", "light cyan",
                                      "light red", "pink",       "yellow",      "white"};

// The characters the puzzle may show in an empty cell.
constexpr int kSearchCharacters[] = {' ', '-', '.', 249, 250, 254};

// The kind decides how Draft reads, shows and steps a value, and through Typable what ENTER does.
// OnOff, Voice and Rate live in the extra settings and are found by `key`; the others live in the
// record at `offset`.
enum class Kind {
    Choice,
    Number,
    Foreground,
    Background,
    Character,
    SearchCharacter,
    OnOff,
    Voice,
    Rate
};

// Fields() fills this by position, so a member added or moved here means changing the entries
// there too.
struct Field {
    std::string label;
    Kind kind;
    int offset = 0;                                    // record fields
    // A view, not a copy: the characters it points to must outlive the field.
    std::string_view key;                              // extra settings
    std::vector<std::pair<int, std::string>> choices;  // Kind::Choice
    int min = 0, max = 0;                              // Kind::Number
    std::string note;
};

std::vector<Field> Fields() {
    const std::vector<std::pair<int, std::string>> on_off = {{-1, "On"}, {0, "Off"}};
    // The order here is the order on the screen, and SettingsScreen uses a line's index as the
    // index of its field. "Animated face" is stored the other way round from "Sound": its On is 0
    // and its Off is -1, because the record holds the plain mode.
    return {
        {"Mode",
         Kind::Choice,
         cfg::kTestMode,
         {},
         {{0, "Tutor"}, {-1, "Test"}},
         0,
         0,
         "Test hides the word"},
        {"Words per set", Kind::Number, cfg::kWordsPerSet, {}, {}, 1, 20, "1 to 20"},
        {"Shortest word", Kind::Number, cfg::kMinWordLength, {}, {}, 1, 36, "letters, 1 to 36"},
        {"Longest word",
         Kind::Number,
         cfg::kMaxWordLength,
         {},
         {},
         1,
         36,
         "16 or more: no puzzles"},
        {"Flash time",
         Kind::Number,
         cfg::kFlashTime,
         {},
         {},
         1,
         182,
         "clock ticks (18 = 1 second)"},
        {"Sound", Kind::Choice, cfg::kSoundFlag, {}, on_off, 0, 0, "tones, beeps and tunes"},
        {"Animated face",
         Kind::Choice,
         cfg::kPlainMode,
         {},
         {{0, "On"}, {-1, "Off"}},
         0,
         0,
         "the face and the start-up tune"},
        {"Puzzle",
         Kind::Choice,
         cfg::kPuzzleMode,
         {},
         {{2, "All eight ways"}, {1, "Across and down"}, {3, "Only on F5"}},
         0,
         0,
         "word search after each set"},
        {"Graphics palette",
         Kind::Choice,
         cfg::kGraphicsPalette,
         {},
         {{0, "Green/red/brown"}, {1, "Cyan/magenta/white"}},
         0,
         0,
         "the tutor's colours"},
        {"Graphics background",
         Kind::Background,
         cfg::kGraphicsBackground,
         {},
         {},
         0,
         15,
         "0 to 15"},
        {"Box text", Kind::Foreground, cfg::kBoxForeground, {}, {}, 0, 31, "0 to 31 (16 up blink)"},
        {"Box background", Kind::Background, cfg::kBoxBackground, {}, {}, 0, 7, "0 to 7"},
        {"Bar text", Kind::Foreground, cfg::kBarForeground, {}, {}, 0, 31, "the processor's bar"},
        {"Bar background", Kind::Background, cfg::kBarBackground, {}, {}, 0, 7, "0 to 7"},
        {"Text", Kind::Foreground, cfg::kTextForeground, {}, {}, 0, 31, "the processor's text"},
        {"Text background", Kind::Background, cfg::kTextBackground, {}, {}, 0, 7, "0 to 7"},
        {"Fill pattern", Kind::Foreground, cfg::kFillForeground, {}, {}, 0, 31, "behind the boxes"},
        {"Fill background", Kind::Background, cfg::kFillBackground, {}, {}, 0, 7, "0 to 7"},
        {"Header text",
         Kind::Foreground,
         cfg::kHeaderForeground,
         {},
         {},
         0,
         31,
         "title and status rows"},
        {"Header background", Kind::Background, cfg::kHeaderBackground, {}, {}, 0, 7, "0 to 7"},
        {"Fill character", Kind::Character, cfg::kFillCharacter, {}, {}, 0, 255, "0 to 255"},
        {"Search character",
         Kind::SearchCharacter,
         cfg::kWordSearchCharacter,
         {},
         {},
         0,
         0,
         "empty puzzle cells"},
        {"Speech", Kind::OnOff, 0, ini::kSpeech, {}, 0, 0, "says each word"},
        {"Voice", Kind::Voice, 0, ini::kVoice, {}, 0, 0, "slt or rms"},
        {"Speech rate", Kind::Rate, 0, ini::kSpeechRate, {}, 0, 0, "0.5 to 2.0, larger slower"},
        {"Say the sentence",
         Kind::OnOff,
         0,
         ini::kSaySentence,
         {},
         0,
         0,
         "Test mode: word, sentence, word"},
        {"Spell it out", Kind::OnOff, 0, ini::kSpellOut, {}, 0, 0, "Tutor mode: letter by letter"},
        {"Puzzle PDF", Kind::OnOff, 0, ini::kPuzzlePdf, {}, 0, 0, "with an answer key"},
        {"Lower-case puzzles", Kind::OnOff, 0, ini::kLowercase, {}, 0, 0, "worksheets"},
        {"Large print", Kind::OnOff, 0, ini::kLargePrint, {}, 0, 0, "worksheets"},
        {"Word history", Kind::OnOff, 0, ini::kHistory, {}, 0, 0, "every attempt, for review"},
    };
}

std::string ColourName(int value) {
    // The mask keeps the index inside the table whatever the record holds, and drops the blink
    // bit: 20 gives colour 4 and reads "20 red, blink".
    const int colour = value & 15;
    std::string name = std::to_string(value) + " " + kColourNames[colour];
    if (value >= 16) name += ", blink";
    return name;
}

std::string RateText(double rate) {
    char text[16];
    // This text is both what the screen shows and what Step stores, so the two agree to the tenth.
    std::snprintf(text, sizeof text, "%.1f", rate);
    return text;
}

// The settings being changed, apart from the files until they are saved.
struct Draft {
    // Both members are held by value, so a change to the draft leaves the copy it came from alone
    // and the two can be compared at the end.
    shared::ConfigRecord record;
    shared::ExtraSettings extra;

    int Int(const Field& f) const {
        // The search character is stored as text, not as a number. Going through unsigned char
        // keeps 249 from coming out as -7 and missing its entry in kSearchCharacters.
        if (f.kind == Kind::SearchCharacter)
            return static_cast<unsigned char>(record.Text(f.offset, 1)[0]);
        return record.Int(f.offset);
    }

    std::string Value(const Field& f, const std::string& user_name) const {
        switch (f.kind) {
            case Kind::Choice: {
                for (const auto& [value, name] : f.choices)
                    if (value == Int(f)) return name;
                // Reached when the record holds a number that no choice has; it is shown as it is,
                // and nothing changes until the teacher steps the field.
                return std::to_string(Int(f)) + " (not a choice)";
            }
            case Kind::Number:
                return std::to_string(Int(f));
            case Kind::Foreground:
            case Kind::Background:
                return ColourName(Int(f));
            case Kind::Character:
            case Kind::SearchCharacter: {
                const int c = Int(f) & 0xFF;
                // A zero byte would be an odd thing to put in a line of text, so its picture is a
                // blank while its number still reads 0.
                return std::to_string(c) + "  " + std::string(1, static_cast<char>(c ? c : ' '));
            }
            case Kind::OnOff:
                // A setting that is missing from the file counts as off.
                return extra.Get(f.key).value_or("off") == "on" ? "On" : "Off";
            case Kind::Voice:
                return extra.voice() == shared::Voice::Rms ? "rms" : "slt";
            case Kind::Rate:
                return RateText(extra.speech_rate());
        }
        (void)user_name;
        return {};
    }

    // One step left (-1) or right (+1); false when the value cannot go that way.
    bool Step(const Field& f, int direction) {
        switch (f.kind) {
            case Kind::Choice: {
                const int n = static_cast<int>(f.choices.size());
                // A value that matches no choice counts as the first one, so RIGHT moves it to the
                // second and LEFT to the last.
                int at = 0;
                for (int i = 0; i < n; ++i)
                    if (f.choices[static_cast<size_t>(i)].first == Int(f)) at = i;
                // Adding n before the remainder keeps the index from going below zero, so choices
                // wrap: with three of them, LEFT from index 0 gives (0 - 1 + 3) % 3 = 2.
                record.SetInt(f.offset,
                              static_cast<int16_t>(
                                  f.choices[static_cast<size_t>((at + direction + n) % n)].first));
                return true;
            }
            case Kind::Number:
            case Kind::Foreground:
            case Kind::Background:
            case Kind::Character:
                // An empty reason means the number was set. Numbers stop at their limits instead
                // of wrapping as choices do.
                return SetNumber(f, Int(f) + direction).empty();
            case Kind::SearchCharacter: {
                const int n = static_cast<int>(std::size(kSearchCharacters));
                int at = 0;
                for (int i = 0; i < n; ++i)
                    if (kSearchCharacters[i] == Int(f)) at = i;
                // Wraps like the choices. A character not in the table counts as the blank at its
                // head.
                record.SetText(
                    f.offset, 1,
                    std::string(1, static_cast<char>(kSearchCharacters[(at + direction + n) % n])));
                return true;
            }
            case Kind::OnOff:
                // Turns over what Value shows, so this test depends on its exact word "On".
                extra.SetOnOff(f.key, Value(f, {}) != "On");
                return true;
            case Kind::Voice:
                extra.Set(f.key, extra.voice() == shared::Voice::Rms ? "slt" : "rms");
                return true;
            case Kind::Rate: {
                // Reckoned in whole tenths, so repeated steps do not pile up binary error: from
                // 1.2, RIGHT gives round(12 + 1) / 10 = 1.3.
                const double rate = std::round(extra.speech_rate() * 10 + direction) / 10;
                // The small margin lets the limits themselves through even if the division lands a
                // hair beyond them.
                if (rate < ini::kMinSpeechRate - 1e-9 || rate > ini::kMaxSpeechRate + 1e-9)
                    return false;
                extra.Set(f.key, RateText(rate));
                return true;
            }
        }
        return false;
    }

    // Sets a number typed or stepped to; the reason when it is refused.
    std::string SetNumber(const Field& f, int value) {
        if (value < f.min || value > f.max)
            return f.label + " must be " + std::to_string(f.min) + " to " + std::to_string(f.max) +
                   ".";
        // Together with the test below this keeps the shortest length from passing the longest;
        // equal lengths are allowed. With 4 and 5 set, a shortest of 6 is refused until the
        // longest has been raised.
        if (f.offset == cfg::kMinWordLength && value > record.Int(cfg::kMaxWordLength))
            return "The shortest word cannot be longer than the longest (" +
                   std::to_string(record.Int(cfg::kMaxWordLength)) + ").";
        if (f.offset == cfg::kMaxWordLength && value < record.Int(cfg::kMinWordLength))
            return "The longest word cannot be shorter than the shortest (" +
                   std::to_string(record.Int(cfg::kMinWordLength)) + ").";
        record.SetInt(f.offset, static_cast<int16_t>(value));
        return {};
    }
};

// A value as its column shows it: a number outside the field's range says so (a record made by
// hand or by another program may hold anything), and a value too wide for the column is cut with
// a mark, so that it never runs into the note beside it.
std::string ShownValue(const Draft& draft, const Field& field, const std::string& user_name) {
    std::string value = draft.Value(field, user_name);
    const bool ranged = field.kind == Kind::Number || field.kind == Kind::Foreground ||
                        field.kind == Kind::Background || field.kind == Kind::Character;
    // Takes the place of the usual text, which would hide the trouble: a background of 12 would
    // read as "light red" when the limit is 7, and shows as "12 (above 7)" instead.
    if (ranged && draft.Int(field) > field.max)
        value = std::to_string(draft.Int(field)) + " (above " + std::to_string(field.max) + ")";
    else if (ranged && draft.Int(field) < field.min)
        value = std::to_string(draft.Int(field)) + " (below " + std::to_string(field.min) + ")";
    // One blank always parts the value from the note.
    if (value.size() >= kValueWidth) value = value.substr(0, kValueWidth - 2) + kCutMark;
    // A value of 20 characters or more has been cut to 18 and the mark by now, so at least one
    // blank is added here.
    return Fit(value, kValueWidth);
}

// The kinds for which ENTER opens a number entry; for the rest it steps to the next value.
bool Typable(Kind kind) {
    return kind == Kind::Number || kind == Kind::Foreground || kind == Kind::Background ||
           kind == Kind::Character;
}

// Given to EnterText as its rule for characters, so it holds for pasted text as well as typed; a
// minus sign cannot be entered.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

void MenuProgram::SettingsScreen(const Learner& learner) {
    // Comes before anything is read or shown, so a refused teacher check changes nothing.
    if (!TeacherAllowed()) return;
    const std::string stem = shared::LearnerFileStem(learner.stem);
    if (!learner.record) {
        if (!kit.AskYesNo({learner.record_problem + ".",
                           "Give " + learner.name + " a new record from the settings",
                           "for new learners? Y/N"}))
            return;
        std::string note;
        // NewLearnerRecord fills `note` while the arguments are worked out, so it is ready for the
        // notice that follows a successful save.
        if (SaveRecord(learner, NewLearnerRecord(pc, launch.program_directory, note)))
            kit.Notice({stem + ".CFG is new.", note});
        // Ends here even when the new record was saved: `learner` is const and still carries no
        // record, so there is nothing to edit in this call.
        return;
    }
    const std::string settings_file =
        shared::ExtraSettingsFileName(launch.data_directory, learner.stem);
    // An extra settings file that is there but cannot be read is never written over.
    const FileResult<std::string> ini = ReadWholeFile(pc, settings_file);
    // Two cases allow saving: the file was read, or its name resolves to nothing on the disk,
    // which means a new one can be made. What remains is a file that is there but failed to read.
    const bool ini_usable = ini || !pc.disk().Resolve(settings_file);
    if (!ini_usable)
        kit.Notice({stem + ".INI cannot be read: " + ini.message() + ".",
                    "Its settings show as the defaults and are not saved."});
    // The state to compare with when the teacher is done. It is const and stays as it was through
    // failed saves too, so changes not yet fully written still count as changes.
    const Draft saved{*learner.record, shared::ExtraSettings::Parse(ini.value_or(""))};
    Draft draft = saved;
    const std::vector<Field> fields = Fields();

    ListScreen screen;
    screen.heading = "Settings for " + learner.name;
    screen.status = "UP/DOWN=Field  LEFT/RIGHT=Change  ENTER=Type a number  ESC=Done";
    screen.note = pin.is_set() ? "(PIN given)" : "";
    // PickFromList has no use of its own for LEFT and RIGHT; listing them here makes it return
    // with the key and the chosen line.
    screen.extra_keys = {keys::kLeft, keys::kRight};
    screen.jump_letter = [](const std::string& line) { return line.empty() ? '\0' : line[0]; };
    for (;;) {
        // Built afresh from the draft on each round, which is how a change shows up on the screen.
        screen.lines.clear();
        for (const Field& field : fields)
            screen.lines.push_back(Fit(Fit(field.label, kLabelWidth) +
                                           ShownValue(draft, field, learner.user_name) + field.note,
                                       kLineWidth));
        const ListChoice choice = PickFromList(kit, screen);
        // Puts the choice back in, so the list opens again on the field just changed.
        screen.chosen = choice.index;
        // The index is valid because the list has one line for each field and is not empty, so
        // PickFromList does not return -1.
        const Field& field = fields[static_cast<size_t>(choice.index)];
        if (choice.key == keys::kLeft || choice.key == keys::kRight) {
            // The beep tells of a step that was refused: a number or the speech rate at its limit,
            // or a word length that would cross the other one.
            if (!draft.Step(field, choice.key == keys::kLeft ? -1 : 1)) pc.Beep();
        } else if (choice.key == keys::kEnter) {
            if (!Typable(field.kind)) {
                // The result is not looked at: ENTER on a speech rate that is already at its
                // highest leaves it there without a beep.
                draft.Step(field, 1);
                continue;
            }
            // Three digits are enough for the largest limit, 255. The entry starts with the
            // present number and the cursor behind it.
            const std::optional<std::string> typed =
                kit.EnterText({field.label + ":", field.note}, 3, IsDigit, false,
                              std::to_string(draft.Int(field)));
            if (!typed) continue;
            // The empty entry is caught first, since std::stoi throws when it finds no digits.
            const std::string refused = typed->empty() ? field.label + " needs a number."
                                                       : draft.SetNumber(field, std::stoi(*typed));
            if (!refused.empty()) {
                pc.Beep();
                kit.Notice({refused});
            }
        } else {
            // What is left here is ESC. The whole contents are compared, not whether a key was
            // pressed, so a number stepped up and back down leads to no question.
            const bool changed = draft.record.bytes() != saved.record.bytes() ||
                                 draft.extra.Serialize() != saved.extra.Serialize();
            if (!changed) return;
            // N drops the draft and leaves the screen; it does not go back to the list.
            if (!kit.AskYesNo({"Save changes? Y/N"})) return;
            // After a failed save the list comes back with the draft untouched, so the teacher can
            // try again or leave with N.
            if (!SaveRecord(learner, draft.record)) continue;
            // The record has been written by this point. The teacher hears about the unreadable
            // file a second time only if there were extra settings to lose.
            if (draft.extra.Serialize() != saved.extra.Serialize() && !ini_usable) {
                kit.Notice({"The record is saved; " + stem + ".INI cannot be read, so the",
                            "extra settings are not."});
            } else if (draft.extra.Serialize() != saved.extra.Serialize()) {
                // Runs when the extra settings differ, so a change to the record alone does not
                // touch or create the .INI file.
                if (const FileStatus written =
                        ReplaceFile(pc, settings_file, draft.extra.Serialize());
                    !written) {
                    kit.Notice({stem + ".INI could not be written: " + written.message() + "."});
                    // Back to the list with the draft kept. Since `saved` has not moved, the next
                    // ESC asks again, and Y writes the record once more before trying this file.
                    continue;
                }
            }
            return;
        }
    }
}

}  // namespace menu
