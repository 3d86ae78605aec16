// The learner picker: every learner of the data folder, a new learner, removing one, the teacher
// screen and the way out.
#include <algorithm>
#include <optional>

#include "machine/machine.h"
#include "menu/keys.h"
#include "menu/menu_program.h"
#include "shared/learner.h"

namespace menu {
namespace {

// Shows the learners in a list and acts on the key pressed there, turn after turn, until the user
// confirms leaving. Each turn reads the folder afresh, so what a menu, the teacher screen or
// another machine changed shows up at once. Between turns only `chosen` survives, a name instead
// of a row number, since rows shift as learners come and go. Adding and removing ask for the
// teacher first, and take the folder guard or the learner's lock before touching files.
constexpr size_t kNameWidth = 20;
constexpr size_t kListWidth = 14;
// Name and list with a blank after each take 20 + 1 + 14 + 1 = 36 columns, which leaves 24 for the
// state.
constexpr size_t kLineWidth = 60;

// The first state that applies wins: a learner who is open somewhere shows that even when the
// record is damaged. A damaged record leaves the word list column blank.
std::string PickerLine(const Learner& learner, const std::optional<std::string>& holder) {
    std::string state;
    if (holder)
        state = InUseText(*holder);
    else if (!learner.record)
        state = "record damaged";
    else if (!learner.last_set.empty())
        state = "last set " + learner.last_set;
    else
        state = "no sets yet";
    return Fit(Fit(learner.name, kNameWidth) + " " +
                   Fit(learner.record ? learner.word_list : "", kListWidth) + " " + state,
               kLineWidth);
}

// Stops only the characters of a DOS path while typing; NameProblem judges the whole name after
// ENTER.
bool NameTypable(char c) {
    return c != '\\' && c != '/' && c != ':';
}

}  // namespace

void MenuProgram::LearnerPicker(std::string chosen) {
    for (;;) {
        kit.SetLook(DefaultLook());
        const std::vector<Learner> learners = FindLearners(pc, launch.data_directory);
        ListScreen screen;
        screen.heading = "Who is practising today?";
        screen.status = "ENTER=Start  F2=New Learner  DEL=Remove  F3=Teacher  F10=Quit";
        screen.note =
            std::to_string(learners.size()) + (learners.size() == 1 ? " learner" : " learners");
        screen.extra_keys = {keys::kF2, keys::kDelete, keys::kF3, keys::kF10};
        // The first row stands when `chosen` is empty or no longer in the folder, as after a
        // removal.
        screen.chosen = 0;
        for (size_t i = 0; i < learners.size(); ++i) {
            screen.lines.push_back(PickerLine(
                learners[i], LearnerLockHolder(pc, launch.data_directory, learners[i].user_name)));
            if (!chosen.empty() && shared::SameLearnerFiles(learners[i].stem, chosen))
                screen.chosen = static_cast<int>(i);
        }
        if (learners.empty())
            screen.header_lines = {"There are no learners yet.", "Press F2 to add the first one."};

        const ListChoice choice = PickFromList(kit, screen);
        // Null when no row was picked, as in an empty list, so ENTER and DEL then do nothing. It
        // points into this turn's `learners`.
        const Learner* learner =
            choice.index >= 0 ? &learners[static_cast<size_t>(choice.index)] : nullptr;
        // Kept whatever the key was, so that the cursor is on the same learner after a cancelled
        // question or another screen.
        if (learner) chosen = learner->stem;

        if (choice.key == keys::kEnter && learner) {
            LearnerMenu(learner->user_name);
        } else if (choice.key == keys::kF2) {
            if (std::string added = AddLearner(learners); !added.empty()) chosen = added;
        } else if (choice.key == keys::kDelete && learner) {
            RemoveChosenLearner(*learner);
        } else if (choice.key == keys::kF3) {
            TeacherScreen();
        } else if (choice.key == keys::kEsc || choice.key == keys::kF10) {
            if (kit.AskYesNo({"Leave LEXIVANT! now? Y/N"})) return;
        }
    }
}

// A refused name is offered again for correction through `typed`. The check uses the picker's
// list, which may have aged meanwhile, so MakeLearner looks again under the guard. The result is
// the new stem, which the picker matches against its rows.
std::string MenuProgram::AddLearner(const std::vector<Learner>& learners) {
    if (!TeacherAllowed()) return {};
    std::string typed;
    for (;;) {
        kit.Background();
        kit.StatusLine("Type the name  ENTER=Add  ESC=Cancel");
        const std::optional<std::string> name =
            kit.EnterText({"The new learner's name:", "(letters, digits, blanks, ' - and _)"},
                          kMaxNameLength, NameTypable, false, typed);
        if (!name) return {};
        typed = *name;
        if (const std::string problem = NameProblem(*name, learners); !problem.empty()) {
            kit.Notice({problem});
            continue;
        }
        const Outcome outcome = MakeLearner(*name);
        // A message may come with success too, such as a note about the record used.
        if (!outcome.message.empty()) kit.Notice({outcome.message});
        return outcome.ok ? outcome.stem : std::string();
    }
}

// The guard comes first, so that `making` reads the existing learners under it and is also
// destroyed before it is released. Exactly one learner has been added when Write is called, so its
// result has a front.
Outcome MenuProgram::MakeLearner(const std::string& name) {
    const FolderGuard guard(pc, launch.data_directory);
    NewLearners making(pc, launch.program_directory, launch.data_directory);
    if (std::string problem = MadeElsewhere(name, making.existing()); !problem.empty())
        return {false, problem, {}};
    if (Outcome added = making.Add(name); !added.ok) return added;
    return making.Write().front();
}

void MenuProgram::RemoveChosenLearner(const Learner& learner) {
    if (!TeacherAllowed()) return;
    kit.Background();
    if (!kit.AskYesNo({"Remove " + learner.name + "?", "",
                       "Their files go into the folder " + std::string(kRemovedFolder) + ";",
                       "nothing is deleted.", "", "Y/N"}))
        return;
    // Taken after the question, so that nobody is locked out while it waits for an answer;
    // `attempt` lives until the function ends and so spans the move.
    const LockAttempt attempt = TakeLearnerLock(pc, launch.data_directory, learner.user_name);
    if (!attempt.taken()) {
        kit.Notice({learner.name + " is " + InUseText(attempt.holder) + ":",
                    "their files stay where they are."});
        return;
    }
    const std::vector<std::string> failures = RemoveLearner(pc, launch.data_directory, learner);
    // Files not listed here have already been moved; nothing is put back.
    if (!failures.empty()) {
        std::vector<std::string> lines = {"These files could not be moved:"};
        lines.insert(lines.end(), failures.begin(), failures.end());
        kit.Notice(lines);
    }
}

}  // namespace menu
