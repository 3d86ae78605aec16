// The data folder, on the host.
#include "menu/data_folder.h"

#include <cstdlib>

#include "menu/menu.h"

namespace menu {
namespace fs = std::filesystem;
namespace {

// Decides which host folder becomes drive C and says so in the argument list. DriveCFolder looks
// for a mapping already given; when it finds none, the two public functions take UserDataFolder's
// answer and append "--drive" and "C=..." as two arguments. With no user folder either, the
// arguments go back unchanged.
constexpr const char* kFolderName = "lexivant";

// The folder of "--drive C=DIR" (any letter case), or empty.
std::string DriveCFolder(const std::vector<std::string>& arguments) {
    // Stops one short of the end, so a last "--drive" with no value after it is not read past.
    for (size_t i = 0; i + 1 < arguments.size(); ++i) {
        const std::string& value = arguments[i + 1];
        if (arguments[i] == "--drive" && value.size() >= 2 &&
            (value[0] == 'C' || value[0] == 'c') && value[1] == '=')
            return value.substr(2);
    }
    return {};
}

}  // namespace

fs::path UserDataFolder() {
    // A relative XDG_DATA_HOME is ignored, as the XDG rules ask, and HOME is tried instead.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / kFolderName;
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / kFolderName;
    return {};
}

std::vector<std::string> PrepareDataFolder(std::vector<std::string> arguments) {
    std::string folder = DriveCFolder(arguments);
    if (folder.empty()) {
        const fs::path user_folder = UserDataFolder();
        if (!user_folder.empty()) {
            std::error_code error;
            if (!fs::exists(user_folder, error)) {
                fs::create_directories(user_folder, error);
                // Only a folder made just now gets the seed option; one that already exists is
                // mapped as it is.
                if (!error) arguments.push_back(kSeedOption);
            }
            folder = user_folder.string();
            arguments.push_back("--drive");
            arguments.push_back("C=" + folder);
        }
    }
    return arguments;
}

std::vector<std::string> WithUserDataDrive(std::vector<std::string> arguments) {
    if (DriveCFolder(arguments).empty()) {
        const fs::path user_folder = UserDataFolder();
        if (!user_folder.empty()) {
            arguments.push_back("--drive");
            arguments.push_back("C=" + user_folder.string());
        }
    }
    return arguments;
}

}  // namespace menu
