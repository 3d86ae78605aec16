// Runs a program on the emulated PC: parses the platform's options, makes the backend, builds
// the Pc, runs the program until it ends, writes the end dumps and starts the next program.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/options.h"
#include "platform/pc.h"

namespace platform {

// A program's entry: it returns (or calls Pc::End) when it is done.
using ProgramMain = std::function<int(Pc& pc, const std::vector<std::string>& arguments)>;
// Makes the windowed backend; null when the binary has none.
using HostFactory = std::function<std::unique_ptr<Host>(const PlatformOptions& options)>;

struct RunResult {
    int status = 0;
    std::optional<NextProgram> next_program;
};

// Runs the program in this process without starting the next program: for tests and tools.
RunResult RunInProcess(const PlatformOptions& options, std::unique_ptr<Host> host,
                       const ProgramMain& program, const std::vector<std::string>& arguments);

// The whole of a binary's main: --headless picks the headless backend, otherwise `windowed`.
// Ends by replacing the process with the next program when one was asked for and found.
int RunProgramMain(int argc, char** argv, const ProgramMain& program, const HostFactory& windowed);

}  // namespace platform
