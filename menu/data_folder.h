// Where the menu program's data lives. Without a
// --drive C=DIR on the command line, drive C is the user's data folder ($XDG_DATA_HOME/lexivant,
// else ~/.local/share/lexivant), made on the first run.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace menu {

// The user's data folder by the XDG rules; empty when neither variable is set.
std::filesystem::path UserDataFolder();

// The command line (without the binary's name) made ready for the menu program: drive C mapped to
// the user's data folder when no drive C was given (and the folder made, with the menu told to
// fill it). Any number of lexi share a folder: each learner's files have a lock of their own
// (menu/learner_lock.h).
std::vector<std::string> PrepareDataFolder(std::vector<std::string> arguments);

// Drive C mapped to the user's data folder when no drive C was given, for runs without a window
// (batch printing): nothing is made and nothing locked.
std::vector<std::string> WithUserDataDrive(std::vector<std::string> arguments);

}  // namespace menu
