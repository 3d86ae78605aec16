// The teacher's screens over the whole class: the class at a glance, and one setting given to
// several learners at once.
#include <algorithm>
#include <cctype>

#include "machine/machine.h"
#include "menu/class_glance.h"
#include "menu/folder.h"
#include "menu/keys.h"
#include "menu/learner_lock.h"
#include "menu/menu_program.h"
#include "menu/word_list_words.h"
#include "shared/extra_settings.h"
#include "shared/learner.h"
#include "shared/mastery.h"
#include "shared/word_list_words.h"

namespace menu {
namespace {

// Both screens work by loop: build a ListScreen, give it to PickFromList, act on the key and index
// that come back. The glance reads the class again on every pass, so what the learner's menu
// changed shows on return. The setter reads the learners once, then asks for marks, a field, a
// value and a Y/N before anything is written. Writing goes learner by learner through
// SetForLearner, which takes the lock, reads the files afresh and answers with empty text or the
// reason of a refusal; the report screen shows those reasons.
constexpr size_t kTableWidth = 72;
// The mark takes 4 columns and the name 22, so the word list starts in column 26, where the
// typed-out heading in SetForSeveralLearners has it. Change the two together.
constexpr size_t kMarkedNameWidth = 22;

// The label is the line in the list, the heading of the later screens and, in small letters, a
// part of the Y/N question.
struct FieldChoice {
    ClassField field;
    const char* label;
};
// The index of the chosen line is used directly as an index here, so the list must be filled in
// this order with nothing left out.
constexpr FieldChoice kFields[] = {{ClassField::WordList, "Word list"},
                                   {ClassField::Mode, "Mode"},
                                   {ClassField::WordsPerSet, "Words per set"},
                                   {ClassField::Speech, "Speech"},
                                   {ClassField::History, "History"}};

// A value to set: what the list shows, and what goes into the file.
struct FieldValue {
    std::string shown;
    // For Mode and Words per set this must be a number that std::stoi can read and that fits in
    // int16_t; SetForLearner does not check it again.
    std::string value;
};

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char above 127 can be.
std::string Lowered(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string OnOff(bool on) {
    return on ? "on" : "off";
}

}  // namespace

// Writes one field of one learner and returns empty text on success, else the reason to show.
// Speech and History live in the learner's extra settings file, the other fields in the record, so
// a call replaces only one of the two files.
std::string MenuProgram::SetForLearner(const Learner& learner, ClassField field,
                                       const std::string& value) {
    // Held while the file is read and replaced: a learner practising on another machine keeps
    // their settings until they are done, and is named.
    const LockAttempt lock = TakeLearnerLock(pc, launch.data_directory, learner.stem);
    if (!lock.taken()) return InUseText(lock.holder);
    // Read again under the lock: the caller's copy dates from when the mark list was opened, and
    // the record may have changed or gone since. Only the stem of that copy is used.
    const std::optional<Learner> fresh = FindLearner(pc, launch.data_directory, learner.stem);
    if (!fresh) return ShownFileName(learner.stem, shared::ext::kRecord) + " is missing";
    // This branch returns before the record is looked at, so Speech and History can be set even
    // for a learner whose record has a problem.
    if (field == ClassField::Speech || field == ClassField::History) {
        const std::string file = shared::ExtraSettingsFileName(launch.data_directory, fresh->stem);
        const FileResult<std::string> bytes = ReadWholeFile(pc, file);
        // A file that is there but cannot be read is not replaced: its other lines would go.
        if (!bytes && pc.disk().Resolve(file))
            return ShownFileName(fresh->stem, shared::ext::kExtraSettings) +
                   " cannot be read: " + bytes.message();
        // Reaching this without bytes means that the file does not exist; parsing then starts from
        // empty text and the write below makes the file.
        shared::ExtraSettings extra = shared::ExtraSettings::Parse(bytes.value_or(""));
        extra.Set(field == ClassField::Speech ? shared::ini::kSpeech : shared::ini::kHistory,
                  value);
        if (const FileStatus written = ReplaceFile(pc, file, extra.Serialize()); !written)
            return ShownFileName(fresh->stem, shared::ext::kExtraSettings) +
                   " could not be written: " + written.message();
        return {};
    }
    if (!fresh->record) return fresh->record_problem;
    // A copy of the whole record just read, so that the fields not being set go back with the
    // values they had.
    shared::ConfigRecord record = *fresh->record;
    if (field == ClassField::WordList)
        record.SetText(shared::cfg::kWordListName, shared::cfg::kWordListNameWidth, value);
    else
        record.SetInt(
            field == ClassField::Mode ? shared::cfg::kTestMode : shared::cfg::kWordsPerSet,
            static_cast<int16_t>(std::stoi(value)));
    if (const FileStatus written =
            ReplaceFile(pc, RecordFileName(fresh->stem), RecordBytes(record));
        !written)
        return ShownFileName(fresh->stem, shared::ext::kRecord) +
               " could not be written: " + written.message();
    return {};
}

void MenuProgram::ClassAtAGlance() {
    int chosen = 0;
    for (;;) {
        kit.SetLook(DefaultLook());
        const std::vector<GlanceRow> rows =
            ReadClassGlance(pc, launch.data_directory, shared::DayNumber(pc.clock().DateText()));
        ListScreen screen;
        screen.heading = "The class at a glance";
        screen.status = "ENTER=The learner's menu  ESC=Back";
        screen.note = std::to_string(rows.size()) + (rows.size() == 1 ? " learner" : " learners");
        screen.header_lines = {Fit(GlanceHeading(), kTableWidth)};
        // The message goes into the header, not the lines: each line must stand for the row of the
        // same index, since the choice below indexes rows.
        if (rows.empty()) screen.header_lines.push_back("There are no learners yet.");
        for (const GlanceRow& row : rows) screen.lines.push_back(Fit(GlanceLine(row), kTableWidth));
        screen.chosen = chosen;
        const ListChoice choice = PickFromList(kit, screen);
        // ENTER on an empty list brings a negative index, which must not reach rows.
        if (choice.key != keys::kEnter || choice.index < 0) return;
        chosen = choice.index;
        LearnerMenu(rows[static_cast<size_t>(choice.index)].user_name);
    }
}

void MenuProgram::SetForSeveralLearners() {
    std::vector<Learner> learners = FindLearners(pc, launch.data_directory);
    // marked and extras run parallel to learners by index, so none of the three may be sorted or
    // shortened on its own.
    std::vector<bool> marked(learners.size(), false);
    std::vector<shared::ExtraSettings> extras;
    for (const Learner& learner : learners)
        extras.push_back(shared::ReadExtraSettings(
            pc, shared::ExtraSettingsFileName(launch.data_directory, learner.stem)));

    // First the learners.
    int chosen = 0;
    for (;;) {
        ListScreen screen;
        screen.heading = "Set for several learners";
        screen.status = "SPACE=Mark  A=Mark all  ENTER=Go on  ESC=Back";
        // Counted anew on each pass. The marks cannot change between here and the writing, since
        // every change of a mark starts the loop again, so the headings and the question can use
        // this number.
        const auto count = std::count(marked.begin(), marked.end(), true);
        screen.note = std::to_string(count) + " marked";
        screen.header_lines = {"Mark the learners with SPACE (A marks all), then ENTER.",
                               "    Learner               Word list    Mode  Set  Speech History"};
        screen.extra_keys = {keys::kBlank, "A", "a"};
        for (size_t i = 0; i < learners.size(); ++i) {
            const Learner& learner = learners[i];
            std::string line = std::string(marked[i] ? "[x] " : "[ ] ") +
                               Fit(learner.name, kMarkedNameWidth) +
                               Fit(learner.word_list.empty() ? "-" : learner.word_list, 13);
            if (learner.record) {
                line += Fit(learner.record->Int(shared::cfg::kTestMode) ? "Test" : "Tutor", 6);
                const std::string per_set =
                    std::to_string(learner.record->Int(shared::cfg::kWordsPerSet));
                // Right-aligns the number in 3 columns: "10" gets one blank before it and two
                // after. The std::min keeps the unsigned subtraction from wrapping when the text
                // is longer than 3, as a damaged record could make it.
                line += std::string(3 - std::min<size_t>(3, per_set.size()), ' ') + per_set + "  ";
            } else {
                // 11 columns stand for the 6 of the mode and the 5 of the set size, so Speech and
                // History stay under their headings.
                line += Fit("?", 11);
            }
            line += Fit(OnOff(extras[i].speech()), 7) + OnOff(extras[i].history());
            screen.lines.push_back(Fit(line, kTableWidth - 6));
        }
        // Letters jump by the name, past the mark.
        screen.jump_letter = [](const std::string& line) {
            // "[x] " fills indexes 0 to 3, so index 4 is the first letter of the name.
            return line.size() > 4 ? line[4] : '\0';
        };
        screen.chosen = chosen;
        const ListChoice choice = PickFromList(kit, screen);
        if (choice.key == keys::kEsc || choice.index < 0) return;
        chosen = choice.index;
        if (choice.key == keys::kBlank) {
            marked[static_cast<size_t>(chosen)] = !marked[static_cast<size_t>(chosen)];
            // The bar moves on to the next learner, so repeated SPACE marks a run of them; on the
            // last of 5 it stays at index 4.
            chosen = std::min(chosen + 1, static_cast<int>(learners.size()) - 1);
            continue;
        }
        if (choice.key != keys::kEnter) {
            // A marks all; once all are marked, it takes the marks off again.
            const bool all = std::all_of(marked.begin(), marked.end(), [](bool m) { return m; });
            // With some or none marked, all is false and every mark is set; with all marked, every
            // mark is cleared.
            std::fill(marked.begin(), marked.end(), !all);
            continue;
        }
        if (count == 0) {
            kit.Notice({"No learner is marked yet:", "SPACE marks a learner, A marks them all."});
            continue;
        }

        // Then the field and its value.
        ListScreen fields;
        fields.heading = "What is to be set for " + std::to_string(count) +
                         (count == 1 ? " learner?" : " learners?");
        fields.status = "ENTER=Choose  ESC=Back";
        for (const FieldChoice& field : kFields) fields.lines.push_back(Fit(field.label, 40));
        const ListChoice field_choice = PickFromList(kit, fields);
        // Going back from here, from the values or from the question returns to the mark list with
        // the marks kept, as they live outside the loop.
        if (field_choice.key != keys::kEnter || field_choice.index < 0) continue;
        const FieldChoice& field = kFields[field_choice.index];

        std::vector<FieldValue> values;
        switch (field.field) {
            case ClassField::WordList:
                for (const WordListFile& list : WordListFiles())
                    values.push_back({list.shown, machine::UpperCase(list.file_name)});
                break;
            case ClassField::Mode:
                // Tutor is stored as 0 and Test as -1; the mark list shows any mode other than 0
                // as Test.
                values = {{"Tutor: the word is shown", "0"}, {"Test: the word is flashed", "-1"}};
                break;
            case ClassField::WordsPerSet:
                for (int n = 1; n <= shared::kMaxSetWords; ++n)
                    values.push_back({std::to_string(n), std::to_string(n)});
                break;
            case ClassField::Speech:
            case ClassField::History:
                values = {{"On", "on"}, {"Off", "off"}};
                break;
        }
        ListScreen value_screen;
        value_screen.heading = std::string(field.label) + " for " + std::to_string(count) +
                               (count == 1 ? " learner" : " learners");
        value_screen.status = "ENTER=Choose  ESC=Back";
        if (values.empty())
            value_screen.header_lines = {"There are no word lists in the data folder."};
        for (const FieldValue& value : values) value_screen.lines.push_back(Fit(value.shown, 60));
        // The values start at 1, so index 9 puts the bar on 10 words.
        if (field.field == ClassField::WordsPerSet) value_screen.chosen = 9;
        const ListChoice value_choice = PickFromList(kit, value_screen);
        if (value_choice.key != keys::kEnter || value_choice.index < 0) continue;
        const FieldValue& value = values[static_cast<size_t>(value_choice.index)];
        // Cuts "Tutor: the word is shown" to "Tutor". Without a colon find gives npos and the
        // whole text stays.
        std::string shown_value = machine::TrimBlanks(value.shown.substr(0, value.shown.find(':')));
        // The question and the report name a word list by the text that goes into the record, not
        // by its line in the list.
        if (field.field == ClassField::WordList) shown_value = value.value;
        if (!kit.AskYesNo({"Set " + Lowered(field.label) + " to " + shown_value + " for " +
                           std::to_string(count) +
                           (count == 1 ? " learner? Y/N" : " learners? Y/N")}))
            continue;

        std::vector<std::string> changed, refused;
        for (size_t i = 0; i < learners.size(); ++i) {
            if (!marked[i]) continue;
            // A refusal does not stop the run: the learners after it are still tried, and those
            // already changed stay changed.
            const std::string failure = SetForLearner(learners[i], field.field, value.value);
            if (failure.empty()) {
                changed.push_back(learners[i].name);
            } else {
                refused.push_back(learners[i].name);
                // Each refusal adds two entries, the name and then the reason. The report relies
                // on it: the count is half the size, and even indexes are names.
                refused.push_back("  " + failure);
            }
        }
        ListScreen report;
        report.heading = std::string(field.label) + ": " + shown_value;
        report.status = "ESC=Back";
        report.header_lines = {std::to_string(changed.size()) + " changed, " +
                               std::to_string(refused.size() / 2) + " not changed"};
        for (const std::string& name : changed) report.lines.push_back(Fit("Changed: " + name, 66));
        for (size_t i = 0; i < refused.size(); ++i)
            report.lines.push_back(Fit(i % 2 == 0 ? "Not changed: " + refused[i] : refused[i], 66));
        PickFromList(kit, report);
        // The screen ends here instead of going round again, because learners and extras still
        // hold the values from before the change.
        return;
    }
}

}  // namespace menu
