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
#include "tutor/lexi000.h"

int main(int argc, char** argv) {
    const std::vector<std::string> given(argv + 1, argv + argc);
    if (std::find(given.begin(), given.end(), "--print") != given.end())
        return menu::RunPrintCommand(menu::WithUserDataDrive(given));

    menu::FolderLock lock;
    std::vector<std::string> arguments = menu::PrepareDataFolder(given, lock);
    std::vector<char*> argv_prepared = {argv[0]};
    for (std::string& argument : arguments) argv_prepared.push_back(argument.data());
    argv_prepared.push_back(nullptr);

    platform::ProgramTable programs;
    programs.Add("LEXI", menu::LexiMain);
    programs.Add("LEXI000", tutor::Lexi000Main);
    programs.Add("LEXI001", listproc::Lexi001Main);
    return bin::RunBinary(static_cast<int>(argv_prepared.size() - 1), argv_prepared.data(),
                          programs, "LEXI");
}
