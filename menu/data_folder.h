// Where the menu program's data lives, and the lock that keeps a second lexi off it. Without a
// --drive C=DIR on the command line, drive C is the user's data folder ($XDG_DATA_HOME/lexivant,
// else ~/.local/share/lexivant), made on the first run.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace menu {

// The user's data folder by the XDG rules; empty when neither variable is set.
std::filesystem::path UserDataFolder();

// Held for the whole run: while one process holds a folder's lock, no other gets it. The lock
// goes with the process, so a crash never leaves a folder locked.
class FolderLock {
  public:
    FolderLock() = default;
    FolderLock(FolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FolderLock& operator=(FolderLock&&) = delete;
    FolderLock(const FolderLock&) = delete;
    ~FolderLock();
    // False when another process holds it.
    bool Take(const std::filesystem::path& folder);

  private:
    int fd_ = -1;
};

// The command line (without the binary's name) made ready for the menu program: drive C mapped to
// the user's data folder when no drive C was given (and the folder made, with the menu told to
// fill it), and the menu told when another lexi holds the folder. `lock` holds drive C's folder.
std::vector<std::string> PrepareDataFolder(std::vector<std::string> arguments, FolderLock& lock);

// Drive C mapped to the user's data folder when no drive C was given, for runs without a window
// (batch printing): nothing is made and nothing locked.
std::vector<std::string> WithUserDataDrive(std::vector<std::string> arguments);

}  // namespace menu
