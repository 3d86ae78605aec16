// A binary's main: backend, session, then the host program asked for.
#include "bin/binary.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/backends/headless/headless_host.h"
#include "platform/session.h"
#include "platform/modules.h"

namespace bin {
namespace {

std::unique_ptr<platform::Host> MakeHost(const char* binary, const platform::PlatformOptions& options) {
    if (options.headless) {
        auto headless = std::make_unique<platform::HeadlessHost>(options);
        if (!headless->script_error().empty()) {
            std::fprintf(stderr, "%s: --keys: %s\n", binary, headless->script_error().c_str());
            return nullptr;
        }
        return headless;
    }
#if LEXI_WITH_SDL
    std::string error;
    auto* make = reinterpret_cast<platform::Host* (*)(const platform::PlatformOptions&)>(
        platform::FindModuleFunction("lexi-sdl.so", "LexiMakeSdlHost", error));
    if (!make) {
        std::fprintf(stderr, "%s: cannot open a window: %s\n", binary, error.c_str());
        return nullptr;
    }
    return std::unique_ptr<platform::Host>(make(options));
#else
    std::fprintf(stderr, "%s: this build has no window; run it with --headless\n", binary);
    return nullptr;
#endif
}

}  // namespace

int RunBinary(int argc, char** argv, const platform::ProgramTable& programs,
              std::string_view first) {
    const platform::ProgramMain* first_program = programs.Find(first);
    if (!first_program) {
        std::fprintf(stderr, "%s: no program %.*s in this binary\n", argv[0],
                     static_cast<int>(first.size()), first.data());
        return 2;
    }
    const platform::ParsedCommandLine parsed =
        platform::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "%s: %s\n", argv[0], parsed.error.c_str());
        return 2;
    }
    std::unique_ptr<platform::Host> host = MakeHost(argv[0], parsed.platform);
    if (!host) return 2;

    platform::SessionResult result;
    {
        platform::Session session(*host, parsed.platform);
        result = session.Run(programs, *first_program, parsed.program_arguments);
    }
    host.reset();  // the window closes before the next program opens its own
    if (result.host_program) platform::StartHostProgram(*result.host_program);
    // The menu program could not be started: the program has done its part and just ends.
    return result.status;
}

}  // namespace bin
