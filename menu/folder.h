// What the menu program does with the data folder beyond the DOS calls the two programs make:
// listing the files that match a pattern, reading a whole file, replacing a whole file safely and
// moving files into a sub-folder. Names are DOS paths on the emulated PC's drives.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc.h"

namespace menu {

// The names (as the host spells them) of the files in the DOS folder `folder` (a prefix such as
// "C:\") that match the wildcard `pattern`, sorted without regard to case. Hidden host files
// (names starting with a dot) are none of them.
std::vector<std::string> ListFiles(platform::Pc& pc, const std::string& folder,
                                   std::string_view pattern);

// A file's bytes, or why they could not be read ("not found", "a folder", a host error).
struct FileBytes {
    std::optional<std::string> bytes;
    std::string problem;
};
FileBytes ReadWholeFile(platform::Pc& pc, const std::string& dos_name);

// A file's bytes a block at a time, for files too long to hold at once; empty text when every
// block was read, otherwise why not (as ReadWholeFile says it).
std::string ReadFileInBlocks(platform::Pc& pc, const std::string& dos_name,
                             const std::function<void(std::string_view)>& take);

// Replaces the whole file, or leaves the old one as it was: the bytes go to a temporary file in
// the same folder, are flushed, and only then take the old file's name. Empty text on success,
// otherwise what went wrong, said for a person ("the disk is full", "the folder is read-only").
// A link that leads out of its drive's folder (or nowhere) is not written through.
std::string ReplaceFile(platform::Pc& pc, const std::string& dos_name, std::string_view bytes);

// Moves a file into `sub_folder` of its folder (made when missing). A file of the same name
// there already is kept: the newcomer gets ".1", ".2", ... after its name. Empty text on
// success, otherwise what went wrong. A sub-folder that is a link out of the drive's folder
// receives nothing.
std::string MoveIntoSubFolder(platform::Pc& pc, const std::string& dos_name,
                              std::string_view sub_folder);

// Removes a plain file (a link or a folder stays). Empty text on success, else what went wrong.
std::string RemoveFile(platform::Pc& pc, const std::string& dos_name);

// Why writing to the host entry `path` on the drive of `dos_name` would leave the drive's folder:
// "a link out of the data folder" or "a link to nothing"; empty when it stays inside.
std::string LinkProblem(platform::Pc& pc, const std::string& dos_name,
                        const std::filesystem::path& path);

}  // namespace menu
