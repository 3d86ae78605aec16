// A session: programs run one after another on one Pc and one host, as DOS loaded each program
// that the one before asked for. Each program finds the PC as the one before left it (the clock,
// the drives, the screen, keys already typed, a close request) but none of that program's own
// state (Pc::BeginProgram). A program asked for by a name of the binary's table runs next in
// this process; any other name ends the session, and the caller may then start it as a program
// of the host.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/host.h"
#include "platform/host_program.h"
#include "platform/options.h"
#include "platform/pc.h"
#include "platform/programs.h"

namespace platform {

struct SessionResult {
    int status = 0;  // the last program's, or the host's when it ended the session
    // What the last program asked to start, whether or not anything was started.
    std::optional<NextProgram> next_program;
    // The program of the host to start now that the session is over: the last program asked
    // for a name that is not built in and that names an executable file on the disk.
    std::optional<HostProgram> host_program;
};

class Session {
  public:
    // The session's Pc: the clock (virtual from --clock when headless), drives and fixed free
    // space from the options.
    Session(Host& host, const PlatformOptions& options);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Pc& pc() { return pc_; }

    // Runs `first`, then each program of `table` that the one before asked to start, and then
    // tells the host that the session is over. Once per session.
    SessionResult Run(const ProgramTable& table, const ProgramMain& first,
                      const std::vector<std::string>& arguments);

  private:
    // The built-in program that `next` names, when its name resolves on the disk.
    const ProgramMain* BuiltIn(const ProgramTable& table, const NextProgram& next);

    Host& host_;
    Pc pc_;
};

// One program in a session of its own, handing over to nothing: for tests and tools.
SessionResult RunInProcess(const PlatformOptions& options, std::unique_ptr<Host> host,
                           const ProgramMain& program, const std::vector<std::string>& arguments);

}  // namespace platform
