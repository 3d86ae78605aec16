// The menu program's start, its way out and the hand-over to the other two programs.
#include "menu/menu.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "menu/bundled_lists.h"
#include "menu/folder.h"
#include "menu/learner_lock.h"
#include "menu/menu_program.h"
#include "shared/learner.h"

namespace menu {
namespace {

// Takes the menu program from its arguments to its exit status. LexiMain parses the launch block,
// fills a new data folder when asked, clears leftovers and calls Run, which goes back to the
// learner a finished program ran for and then opens the picker. The other way out is StartProgram,
// which ends this program, so what must outlast it goes along in the launch block or the kept
// learner lock. File names are joined straight onto the directories in `launch`, which therefore
// have to end in a backslash.
constexpr const char* kRootDirectory = "C:\\";
constexpr int16_t kFromMenu = -1;
constexpr int kRefusedStatus = 1;

}  // namespace

// The kit starts on a blank record because DefaultLook needs the directories, and those get their
// fallback only in the body. The look and the PIN both come from the program directory, so the
// fallback lines have to stay ahead of them.
MenuProgram::MenuProgram(platform::Pc& pc, shared::LaunchBlock launch_block)
    : pc(pc), launch(std::move(launch_block)), kit(pc, shared::ConfigRecord()) {
    if (launch.program_directory.empty()) launch.program_directory = kRootDirectory;
    if (launch.data_directory.empty()) launch.data_directory = kRootDirectory;
    kit.SetLook(DefaultLook());
    pin.Load(pc, launch.program_directory);
}

// NewLearnerRecord falls back to the built-in record, so there is a look even in an empty folder;
// its note is dropped, as a look needs no message.
shared::ConfigRecord MenuProgram::DefaultLook() {
    std::string note;
    return NewLearnerRecord(pc, launch.program_directory, note);
}

std::string MenuProgram::RecordFileName(const std::string& user_name) const {
    return shared::LearnerFile(launch.data_directory, user_name, shared::ext::kRecord);
}

bool MenuProgram::MayChange(const Learner& learner) {
    if (in_use.empty()) return true;
    kit.Notice({learner.name + " is " + in_use + ".", "Here you may look at their scores,",
                "problem words and worksheets, but not", "practise or change anything."});
    return false;
}

// A false result has already been explained on the screen, by MayChange or here, so callers need
// no message of their own.
bool MenuProgram::SaveRecord(const Learner& learner, const shared::ConfigRecord& record) {
    if (!MayChange(learner)) return false;
    const FileStatus written = ReplaceFile(pc, RecordFileName(learner.stem), RecordBytes(record));
    if (written) return true;
    kit.Notice({ShownFileName(learner.stem, shared::ext::kRecord) + " could not be written:",
                written.message() + ".", "Nothing was changed."});
    return false;
}

void MenuProgram::StartProgram(const std::string& program, const std::string& user_name,
                               const std::vector<std::string>& more) {
    shared::LaunchBlock block;
    block.menu_flag = kFromMenu;
    block.user_name = user_name;
    block.program_directory = launch.program_directory;
    block.data_directory = launch.data_directory;
    std::vector<std::string> arguments = shared::LaunchBlockArguments(block);
    arguments.insert(arguments.end(), more.begin(), more.end());
    // The learner stays this run's while the program runs for them.
    KeepLearnerLock(std::move(learner_lock));
    // Nothing after this line runs, so the lock has to be handed over before it.
    pc.EndAndStart({launch.program_directory + program, arguments});
}

std::string MenuProgram::ConvertedTextName() const {
    // One name per process: runs on one shared folder do not take each other's copies.
    const std::string digits = std::to_string(1000000 + ::getpid() % 1000000).substr(1);
    // Adding 1000000 and cutting the first digit keeps leading zeros: process 4321 gives 1004321,
    // then 004321 and ~L004321.TMP, which fits a DOS name of eight and three characters.
    return "~L" + digits + ".TMP";
}

// The copy is removed only when its name carries this process's number, so another run's copy
// stays.
void MenuProgram::Run() {
    // Back from the processor: the copy it read is done with.
    if (!launch.input_name.empty() && launch.input_file == ConvertedTextName())
        if (const std::optional<std::filesystem::path> copy =
                pc.disk().Resolve(ListFolder() + launch.input_file)) {
            // A copy that cannot be removed is no reason to stop, so the error is ignored.
            std::error_code error;
            std::filesystem::remove(*copy, error);
        }
    std::string chosen;
    if (!launch.user_name.empty()) {
        // Back from the tutor or the processor: straight to that learner's menu.
        const std::optional<Learner> learner =
            FindLearner(pc, launch.data_directory, launch.user_name);
        if (!learner) {
            kit.Background();
            kit.Notice({"The learner " + launch.user_name + " came back without a record:",
                        ShownFileName(launch.user_name, shared::ext::kRecord) + " is missing."});
        } else {
            // Set before the record is checked, so that the picker also hears of a learner whose
            // record is damaged.
            chosen = learner->user_name;
            if (!learner->record) {
                kit.Background();
                kit.Notice({learner->name + " came back with a damaged record:",
                            learner->record_problem + "."});
            } else {
                LearnerMenu(learner->user_name);
            }
        }
    }
    KeepNoLearnerLock();
    LearnerPicker(chosen);
}

int LexiMain(platform::Pc& pc, const std::vector<std::string>& arguments) {
    std::vector<std::string> launch_arguments;
    bool seed = false;
    for (const std::string& argument : arguments) {
        // Taken out first because it is not a launch block option and the parser should not see
        // it.
        if (argument == kSeedOption)
            seed = true;
        else
            launch_arguments.push_back(argument);
    }

    std::string error;
    std::optional<shared::LaunchBlock> launch = shared::ParseLaunchBlock(launch_arguments, error);
    // Built even when parsing failed, on an empty block, because the refusal below needs a kit to
    // show it.
    MenuProgram program(pc, launch.value_or(shared::LaunchBlock()));
    if (!launch) {
        program.kit.Background();
        program.kit.Notice({"LEXI was started with options it does not know:", error + "."});
        return kRefusedStatus;
    }
    if (seed) {
        std::vector<std::string> failures;
        {
            // Two first runs at once on one new folder fill it one after the other.
            const FolderGuard guard(pc, program.launch.program_directory);
            failures = SeedDataFolder(pc, program.launch.program_directory, program.ListFolder());
        }
        // The constructor took the look before the folder was filled, so it is read again.
        program.kit.SetLook(program.DefaultLook());
        if (!failures.empty()) {
            program.kit.Background();
            std::vector<std::string> lines = {"The new data folder could not be filled:"};
            lines.insert(lines.end(), failures.begin(), failures.end());
            program.kit.Notice(lines);
        }
    }
    // Writes killed part way (a crash, a power cut) left their temporary files behind.
    for (const std::string& folder :
         {program.launch.data_directory, program.launch.program_directory, program.ListFolder()})
        pc.disk().RemoveLeftoverReplacements(folder);
    // Returns only when the user confirms leaving the picker.
    program.Run();
    return 0;
}

}  // namespace menu
