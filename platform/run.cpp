// Runs a program on the emulated PC and hands over to the next one.
#include "platform/run.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "platform/backends/headless/headless_host.h"

namespace platform {
namespace {

// What one run leaves behind: next_host_path is filled only when the name asked for resolves to a
// regular executable file, so an empty path tells RunProgramMain to return the status instead of
// replacing the process.
struct Outcome {
    RunResult result;
    std::string next_host_path;  // empty when there is nothing to start
};

Outcome Run(const PlatformOptions& options, Host& host, const ProgramMain& program,
            const std::vector<std::string>& arguments) {
    // A headless clock is built from a start time, the one in the options or else a default
    // Clock's present reading.
    Clock clock = options.headless
                      ? (options.clock_start ? Clock(*options.clock_start) : Clock(Clock().Now()))
                      : Clock();
    Pc pc(host, std::move(clock));
    for (const auto& [letter, folder] : options.drives) pc.disk().MapDrive(letter, folder);
    for (const auto& [letter, bytes] : options.disk_free) pc.disk().FixFreeBytes(letter, bytes);

    Outcome outcome;
    // Catching ProgramEnd here lets a program that ends by throwing go through the same finish and
    // hand-over as one that returns.
    try {
        outcome.result.status = program(pc, arguments);
    } catch (const ProgramEnd& end) {
        outcome.result.status = end.status;
    }
    try {
        host.Finish(pc, outcome.result.status);
    } catch (const ProgramEnd&) {
        // Finishing never waits for keys; a stuck-script end here changes nothing.
    }
    outcome.result.next_program = pc.next_program();
    if (outcome.result.next_program) {
        if (auto path = pc.disk().Resolve(outcome.result.next_program->dos_name)) {
            // With the error code, a failed file check counts as false instead of throwing. The
            // regular-file test is needed as well, since X_OK also holds for folders that can be
            // searched.
            std::error_code error;
            if (std::filesystem::is_regular_file(*path, error) &&
                access(path->c_str(), X_OK) == 0)
                outcome.next_host_path = path->string();
        }
    }
    return outcome;
}

}  // namespace

RunResult RunInProcess(const PlatformOptions& options, std::unique_ptr<Host> host,
                       const ProgramMain& program, const std::vector<std::string>& arguments) {
    return Run(options, *host, program, arguments).result;
}

int RunProgramMain(int argc, char** argv, const ProgramMain& program,
                   const HostFactory& windowed) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    ParsedCommandLine parsed = ParseCommandLine(arguments);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "%s: %s\n", argv[0], parsed.error.c_str());
        return 2;
    }
    std::unique_ptr<Host> host;
    if (parsed.platform.headless) {
        // Kept as its concrete type until script_error has been read; after the move only the Host
        // interface is left.
        auto headless = std::make_unique<HeadlessHost>(parsed.platform);
        if (!headless->script_error().empty()) {
            std::fprintf(stderr, "%s: --keys: %s\n", argv[0], headless->script_error().c_str());
            return 2;
        }
        host = std::move(headless);
    } else if (windowed) {
        host = windowed(parsed.platform);
    }
    if (!host) {
        std::fprintf(stderr, "%s: this build has no window; run it with --headless\n", argv[0]);
        return 2;
    }

    Outcome outcome = Run(parsed.platform, *host, program, parsed.program_arguments);
    // A successful execv runs no destructors, so the host must be destroyed before it.
    host.reset();
    if (outcome.next_host_path.empty()) return outcome.result.status;

    std::vector<std::string> next_arguments = outcome.result.next_program->arguments;
    // These pointers lead into outcome and next_arguments, which must stay unchanged until execv.
    // One argument "A" gives the path, "A" and the closing null.
    std::vector<char*> argv_next;
    argv_next.push_back(outcome.next_host_path.data());
    for (std::string& a : next_arguments) argv_next.push_back(a.data());
    argv_next.push_back(nullptr);
    // Text still buffered in stdio would be lost when the process is replaced.
    std::fflush(nullptr);
    execv(outcome.next_host_path.c_str(), argv_next.data());
    // The menu program could not be started: the program has done its part and just ends.
    return outcome.result.status;
}

}  // namespace platform
