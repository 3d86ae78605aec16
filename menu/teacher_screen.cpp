// The teacher screen (F3 in the picker): the PIN, a class list that becomes learners, and a
// learner's word history cleared (into REMOVED, where it can still be found).
#include <algorithm>

#include "machine/machine.h"
#include "menu/class_list.h"
#include "menu/file_chooser.h"
#include "menu/folder.h"
#include "menu/keys.h"
#include "menu/learner_lock.h"
#include "menu/menu_program.h"
#include "shared/word_history.h"

namespace menu {
namespace {

constexpr size_t kReportWidth = 66;
constexpr int kDialogTop = 9;

}  // namespace

// Gate for whatever needs the teacher: true at once when no PIN is set or it was already given in
// this run. Otherwise a PIN that cannot be checked refuses with instructions, and a checkable one
// goes through the wait, the prompt, Matches and CountTry. Only a match sets pin.given, so later
// calls in the same run do not ask again.
bool MenuProgram::TeacherAllowed() {
    if (!pin.is_set() || pin.given) return true;
    // is_set() also counts an unreadable file as a PIN, so this state has to be turned away here,
    // before anything tries to compare a typed PIN with a hash that was never loaded.
    if (!pin.unreadable().empty()) {
        kit.Background();
        kit.Notice({"The teacher's PIN cannot be checked:",
                    std::string(kInstallationSettingsName) + " in the program folder could not be",
                    "read (" + pin.unreadable() + ").", "",
                    "To recover, make the file readable again, or delete it",
                    "and set a new PIN on the teacher screen (F3)."});
        return false;
    }
    if (pin.damaged()) {
        // Letting anyone in would make a damaged line a way round the PIN; the teacher, who
        // can reach the program folder, mends it there.
        kit.Background();
        kit.Notice({"The teacher's PIN cannot be checked: its line in",
                    std::string(kInstallationSettingsName) + " is damaged (" + pin.damage() + ").",
                    "", "To recover, delete the line that starts with",
                    std::string(kPinHashKey) + "= in " + std::string(kInstallationSettingsName) +
                        " in the program folder,",
                    "then set a new PIN on the teacher screen (F3)."});
        return false;
    }
    // The wait comes before the prompt, and Load restores it from the settings file, so starting
    // the program again does not skip a wait that was saved.
    if (!WaitForPinTry()) return false;
    kit.Background();
    kit.StatusLine("Type the PIN  ENTER=Done  ESC=Cancel");
    const std::optional<std::string> typed =
        kit.EnterText({"This needs the teacher's PIN:"}, kMaxPinLength, IsPinDigit, true);
    // Cancelling leaves before CountTry, so it neither adds to the count nor clears it.
    if (!typed) return false;
    // The length is not checked here: an entry that is too short simply fails to match and counts
    // as a wrong try.
    const bool right = pin.Matches(*typed);
    // A right PIN is reported too, because that is what ends the row of wrong ones. The count is
    // saved before the notice below, so closing the program at the message does not lose it.
    pin.CountTry(pc, right);
    if (right) {
        pin.given = true;
        return true;
    }
    pc.Beep();
    kit.Notice({"That is not the teacher's PIN."});
    return false;
}

// Returns true once no wait is left, at once if there was none, and false when ESC gives up.
// PinWaitSeconds sets the length: the third wrong PIN in a row gives 1 second, the fourth 2, the
// fifth 4, and from the eighth on the doubling (32) is held at 30.
bool MenuProgram::WaitForPinTry() {
    // No remaining time is ever -1, so the first pass draws the box; after that it is redrawn only
    // when the number of seconds changes.
    int shown = -1;
    for (;;) {
        const int seconds = pin.SecondsToWait(pc);
        if (seconds <= 0) return true;
        if (seconds != shown) {
            shown = seconds;
            kit.Background();
            kit.Box(kDialogTop,
                    {std::to_string(pin.failures()) + " wrong PINs were typed in a row.",
                     "The next try is possible in " + std::to_string(seconds) +
                         (seconds == 1 ? " second." : " seconds."),
                     "", "Each wrong PIN from now on makes the wait longer,",
                     "up to " + std::to_string(kLongestPinWaitSeconds) + " seconds."});
            kit.StatusLine("Please wait  ESC=Cancel");
        }
        if (pc.close_requested()) pc.End(0);
        if (pc.KeyWaiting()) {
            // Keys typed while waiting are not a try; ESC gives up.
            if (pc.InKey() == keys::kEsc) return false;
            // Going round again without idling empties a run of typed keys quickly, before they
            // can reach the PIN prompt that follows.
            continue;
        }
        pc.Idle();
    }
}

// The PIN is asked for once, on entry; the choices below then run without asking again. The menu
// is rebuilt on each pass, so its wording follows pin.is_set() after a PIN is set or removed.
void MenuProgram::TeacherScreen() {
    if (!TeacherAllowed()) return;
    for (;;) {
        kit.Background();
        kit.Box(kContentTop,
                {pin.is_set() ? "A PIN protects the teacher's screens."
                              : "No PIN is set: anyone may change settings.",
                 "", "1  " + std::string(pin.is_set() ? "Change the PIN" : "Set a PIN"),
                 "2  Remove the PIN", "3  Import a class list", "4  Clear a learner's word history",
                 "5  The class at a glance", "6  Set for several learners", "7  Edit word lists"},
                "Teacher", 52);
        kit.StatusLine("1-7=Choose  ESC=Back to the learners");
        const std::string key = kit.WaitKey();
        if (key == keys::kEsc) return;
        if (key == "1") {
            kit.Background();
            const std::optional<std::string> first =
                kit.EnterText({"The new PIN:", "(4 to 8 digits)"}, kMaxPinLength, IsPinDigit, true);
            if (!first) continue;
            // The prompt limits only the kind and number of characters, so the lower limit is
            // checked here: 123 is refused, 1234 goes on. It also matters because Store takes an
            // empty text as an order to remove the PIN.
            if (!IsValidPin(*first)) {
                kit.Notice({"A PIN has 4 to 8 digits."});
                continue;
            }
            kit.Background();
            const std::optional<std::string> again =
                kit.EnterText({"The new PIN once more:"}, kMaxPinLength, IsPinDigit, true);
            if (!again) continue;
            if (*again != *first) {
                kit.Notice({"The two PINs were not the same; nothing changed."});
                continue;
            }
            // Store changes the PIN in memory only after the file is written, so after a failure
            // the earlier PIN, if any, still holds.
            if (std::string failure = pin.Store(pc, *first); !failure.empty())
                kit.Notice({"The PIN was not set:", failure + "."});
            else {
                // Whoever has just chosen the PIN is not asked for it again in this run.
                pin.given = true;
                kit.Notice({"The PIN is set."});
            }
        } else if (key == "2" && pin.is_set()) {
            if (!kit.AskYesNo({"Remove the PIN? Y/N"})) continue;
            if (std::string failure = pin.Store(pc, ""); !failure.empty())
                kit.Notice({"The PIN was not removed:", failure + "."});
        } else if (key == "3") {
            ImportClassList();
        } else if (key == "4") {
            ClearWordHistory();
        } else if (key == "5") {
            ClassAtAGlance();
        } else if (key == "6") {
            SetForSeveralLearners();
        } else if (key == "7") {
            EditWordLists();
        }
    }
}

// Offers only learners who have a history file, asks, takes the learner's lock and then moves the
// file into the removed folder; nothing is erased.
void MenuProgram::ClearWordHistory() {
    std::vector<Learner> keeping;
    ListScreen screen;
    screen.heading = "Whose word history is to be cleared?";
    screen.status = "ENTER=Clear  ESC=Back";
    for (Learner& learner : FindLearners(pc, launch.data_directory)) {
        if (!pc.disk().Resolve(shared::HistoryFileName(launch.data_directory, learner.stem)))
            continue;
        // The line and the learner are added together, so the chosen index fits both lists. The
        // name is read before the learner is moved away.
        screen.lines.push_back(Fit(learner.name, kReportWidth));
        keeping.push_back(std::move(learner));
    }
    if (keeping.empty()) screen.header_lines = {"No learner has a word history yet."};
    const ListChoice choice = PickFromList(kit, screen);
    // The list may be empty, so the index is checked before it is used on keeping.
    if (choice.key != keys::kEnter || choice.index < 0) return;
    const Learner& learner = keeping[static_cast<size_t>(choice.index)];
    const std::string shown = ShownFileName(learner.user_name, shared::ext::kHistory);
    if (!kit.AskYesNo({"Clear " + learner.name + "'s word history? Y/N",
                       shown + " goes into the " + kRemovedFolder + " folder."}))
        return;
    // The lock is taken after the question, so it is not held while the teacher thinks, and
    // attempt stays in scope until the move is done.
    const LockAttempt attempt = TakeLearnerLock(pc, launch.data_directory, learner.user_name);
    if (!attempt.taken()) {
        kit.Notice({learner.name + " is " + InUseText(attempt.holder) + ":",
                    "the word history stays as it is."});
        return;
    }
    const std::string file = shared::HistoryFileName(launch.data_directory, learner.stem);
    if (const FileStatus moved = MoveIntoSubFolder(pc, file, kRemovedFolder); !moved)
        kit.Notice({shown + " was not moved: " + moved.message() + "."});
    else
        kit.Notice({learner.name + "'s word history is cleared:",
                    shown + " is in the " + kRemovedFolder + " folder."});
}

void MenuProgram::ImportClassList() {
    FileRequest request;
    request.heading = "Which file holds the class list?";
    request.header_lines = {"A .TXT with one learner's name on each line, or a .CSV from a",
                            "spreadsheet: the column headed name, or first and last joined,",
                            "else the first column."};
    request.data_folder = ListFolder();
    request.patterns = {"*.TXT", "*.CSV"};
    const std::optional<ChosenFile> file = ChooseFile(kit, request);
    if (!file) return;
    if (!file->bytes) {
        kit.Notice({file->shown + " cannot be read: " + file->problem + "."});
        return;
    }

    // Every name is checked and given its stem first, and then all the new learners' files are
    // written in one batch, all under one hold of the folder guard: a class of a thousand costs
    // a few syncs of the disk, not thousands.
    std::vector<Learner> learners = FindLearners(pc, launch.data_directory);
    struct Line {
        std::string name;
        std::string problem;  // empty: added
    };
    std::vector<Line> lines;
    std::vector<size_t> adding;  // the lines of the learners being made, in order
    {
        const FolderGuard guard(pc, launch.data_directory);
        NewLearners making(pc, launch.program_directory, launch.data_directory);
        for (const ClassListName& entry :
             ReadClassList(*file->bytes, ClassListKindOf(file->shown))) {
            // This reference holds only until the next emplace_back may move the lines, so it is
            // not kept beyond this pass.
            Line& line = lines.emplace_back();
            line.name = entry.name;
            line.problem = entry.problem;
            // Each check runs only while no problem was found, so the first reason is the one
            // reported.
            if (line.problem.empty()) line.problem = NameProblem(line.name, learners);
            if (line.problem.empty()) line.problem = MadeElsewhere(line.name, making.existing());
            if (!line.problem.empty()) continue;
            const Outcome outcome = making.Add(line.name);
            if (!outcome.ok) {
                line.problem = outcome.message;
                continue;
            }
            adding.push_back(lines.size() - 1);
            Learner made;
            made.stem = outcome.stem;
            made.name = line.name;
            // Later lines of the same list are checked against this name as well.
            learners.push_back(std::move(made));
        }
        // Write answers in the order of the Add calls. A learner whose files could not be written
        // gets a problem here and so is reported as not added.
        const std::vector<Outcome> outcomes = making.Write();
        for (size_t i = 0; i < adding.size(); ++i)
            if (!outcomes[i].ok) lines[adding[i]].problem = outcomes[i].message;
    }
    std::vector<std::string> added, refused;
    for (const Line& line : lines) {
        if (line.problem.empty()) {
            added.push_back(line.name);
        } else {
            // Each refusal takes two entries, name then reason: three refusals make six entries,
            // which the header halves, and even indexes are the names.
            refused.push_back(line.name);
            refused.push_back("  " + line.problem);
        }
    }

    ListScreen report;
    report.heading = "Class list " + file->shown;
    report.status = "ESC=Back";
    report.header_lines = {std::to_string(added.size()) + " added, " +
                           std::to_string(refused.size() / 2) + " not added"};
    // The names that need the teacher's eye come first, each with the reason on the next line.
    for (size_t i = 0; i < refused.size(); ++i)
        report.lines.push_back(
            Fit(i % 2 == 0 ? "Not added: " + refused[i] : refused[i], kReportWidth));
    for (const std::string& name : added)
        report.lines.push_back(Fit("Added: " + name, kReportWidth));
    PickFromList(kit, report);
}

}  // namespace menu
