// Picking a text or a class list: the data folder's files first, then "Other folder…", a chooser
// over the host's own folders that starts at the home folder and offers the USB sticks and the
// mounted shares. A file from elsewhere is read where it is; nothing is copied into the data
// folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "menu/screen_kit.h"

namespace menu {

struct FileRequest {
    std::string heading;                    // of the data folder's list
    std::vector<std::string> header_lines;  // above it
    std::string data_folder;                // DOS prefix, "C:\"
    std::vector<std::string> patterns;      // DOS wildcards, "*.TXT"
};

struct ChosenFile {
    std::string dos_name;  // the data folder's file ("C:\STORY.TXT"); empty for a host file
    std::filesystem::path host_path;  // the file's place on the host
    std::string shown;                // its name as the screens show it (code page 437)
    std::string short_name;           // its DOS name, cut to 8.3 in capitals, as lists name it
    std::optional<std::string> bytes;
    std::string problem;  // why it could not be read
};

// Nullopt when the user went back without a file.
std::optional<ChosenFile> ChooseFile(ScreenKit& kit, const FileRequest& request);

// A file of the host's folders as the host chooser reads it; `problem` says why there are no
// bytes (it cannot be opened, is larger than 64 MB, or could not be read to its end).
ChosenFile ReadHostFile(const std::filesystem::path& path);

// The places the host chooser offers beside the home folder: the mount points of removable
// media (under /media, /run/media and /mnt) and of network shares (SMB, NFS, SSH and the
// desktop's own shares), read from `mounts` (the format of /proc/self/mounts).
std::vector<std::filesystem::path> RemovableAndSharedPlaces(const std::string& mounts);

}  // namespace menu
