// Starting a program of the host.
#include "platform/host_program.h"

#include <unistd.h>

#include <cstdio>

namespace platform {

std::optional<std::filesystem::path> FindHostProgram(const Disk& disk, std::string_view dos_name) {
    std::optional<std::filesystem::path> path = disk.Resolve(dos_name);
    if (!path) return std::nullopt;
    std::error_code error;
    // Directories can have the execute bit too, hence the file type test; passing `error` makes a
    // failed lookup return false instead of throwing.
    if (!std::filesystem::is_regular_file(*path, error) || access(path->c_str(), X_OK) != 0)
        return std::nullopt;
    return path;
}

void StartHostProgram(const HostProgram& program) {
    std::string path = program.path.string();
    std::vector<std::string> arguments = program.arguments;
    std::vector<char*> argv;
    argv.push_back(path.data());
    // argv only borrows these buffers, so `arguments` must stay unchanged until execv.
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    // A successful execv discards this process's memory, including unwritten stdio output.
    std::fflush(nullptr);
    execv(path.c_str(), argv.data());
}

}  // namespace platform
