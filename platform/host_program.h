// Starting a program of the host: a DOS name that no built-in program answers to is looked up on
// the DOS disk as an executable file, and the process becomes that program, as the menu program
// that the system's programs go back to may be any program of the host.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/disk.h"

namespace platform {

struct HostProgram {
    std::filesystem::path path;
    std::vector<std::string> arguments;
};

// The executable file that `dos_name` names on the disk (any letter case), or nothing.
std::optional<std::filesystem::path> FindHostProgram(const Disk& disk, std::string_view dos_name);

// Replaces this process with `program`; returns only when it could not be started.
void StartHostProgram(const HostProgram& program);

}  // namespace platform
