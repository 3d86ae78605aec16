// build/lexi: the menu program with the tutor and the processor, all three in one session, so
// that one window stays open from the menu to the tutor and back.
#include <algorithm>
#include <string>
#include <vector>

#include "bin/binary.h"
#include "listproc/listproc.h"
#include "menu/data_folder.h"
#include "menu/menu.h"
#include "menu/print_command.h"
#include "platform/backends/null/null_host.h"
#include "shared/launch_block.h"
#include "tutor/lexi000.h"

namespace {

bool Printing(const std::vector<std::string>& arguments) {
    return std::find(arguments.begin(), arguments.end(), "--print") != arguments.end();
}

bin::BinaryInfo LexiInfo() {
    bin::BinaryInfo info = bin::LaunchBlockInfo(
        "LEXIVANT!, the spelling tutor for children: learners, their word lists, scores and\n"
        "worksheets, with the tutor and the word list processor.\n"
        "Without --drive C=DIR, drive C is the data folder $XDG_DATA_HOME/lexivant.\n"
        "With --print KIND --user NAME [--set N] [--level N] --out FILE it prints without a\n"
        "window; KIND is wordsearch, sheet, report, class or scores. FILE must be a plain file\n"
        "(replaced whole, keeping its permissions) or a new one; a folder, named pipe, device\n"
        "or socket is refused with status 2; for a symbolic link the file it leads to is\n"
        "replaced and the link kept (a link that leads nowhere is refused).");
    info.synopsis = "[OPTION]...";
    info.program_heading = "Options";
    info.program_options = {
        {"--data-dir", "PREFIX", "DOS path of the learners' files (C:\\)"},
        {"--program-dir", "PREFIX", "DOS path of the program's files (C:\\)"},
        {"--print", "KIND", "print a document without a window"},
        {"--user", "NAME", "--print: the learner"},
        {"--set", "N", "--print: the set of the word list (1)"},
        {"--level", "N", "--print wordsearch: 1 across and down, 2 diagonals, 3 all (3)"},
        {"--out", "FILE", "--print: the file to write (a plain or new file; see above)"},
        {menu::kSeedOption, nullptr, "give drive C what a new data folder gets, where missing"},
    };
    // The menu hands the rest of the launch block on; taken, but not for people to type.
    for (const platform::OptionHelp& option : shared::LaunchBlockOptionHelp())
        if (std::none_of(
                info.program_options.begin(), info.program_options.end(),
                [&](const platform::OptionHelp& o) { return std::string(o.name) == option.name; }))
            info.hidden_options.push_back(option);
    const auto check_launch = info.check_program_options;
    // Printing checks its own options and says what is wrong in its words.
    info.check_program_options = [check_launch](std::vector<std::string> arguments) {
        if (Printing(arguments)) return std::string();
        // Seeding is the menu's own; the launch block it hands on never holds it.
        std::erase(arguments, std::string(menu::kSeedOption));
        return check_launch(arguments);
    };
    return info;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string name = bin::BinaryName(argv[0]);
    const bin::CommandLine command_line =
        bin::ReadCommandLine(name, std::vector<std::string>(argv + 1, argv + argc), LexiInfo());
    if (command_line.exit_status) return *command_line.exit_status;
    if (Printing(command_line.arguments)) {
        platform::NullHost host;
        return menu::RunPrintCommand(menu::WithUserDataDrive(command_line.arguments), host);
    }

    const std::vector<std::string> arguments = menu::PrepareDataFolder(command_line.arguments);
    platform::ProgramTable programs;
    programs.Add("LEXI", bin::Titled("", menu::LexiMain));
    programs.Add("LEXI000", bin::Titled("Tutor", tutor::Lexi000Main));
    programs.Add("LEXI001", bin::Titled("Word List Processor", listproc::Lexi001Main));
    return bin::RunSession(name, arguments, programs, "LEXI");
}
