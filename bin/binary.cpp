// A binary's main: command line, backend, session, then the host program asked for.
#include "bin/binary.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backends/headless/headless_host.h"
#if LEXI_WITH_WEB
#include "platform/backends/web/web_host.h"
#endif
#include "platform/modules.h"
#include "platform/session.h"
#include "shared/launch_block.h"

namespace bin {
namespace {

// Takes a binary from its argv to its exit status. RunBinary has the command line read and goes on
// to RunSession only when no exit status was set. RunSession looks up the first program, gets a
// host from MakeHost, runs the session on it and destroys the host before a host program starts.
// Titled and LaunchBlockInfo serve the mains, which use them to fill the program table and the
// BinaryInfo beforehand.
constexpr int kUsageStatus = 2;

#if LEXI_WITH_SDL
// SDL would otherwise go on to drivers that show nothing, or wait on a console it cannot use.
// SDL_VIDEODRIVER names one on purpose (the offscreen driver of tests).
bool HasDisplay() {
    // One variable that is set and not empty is enough; an empty one counts as unset. Only the
    // environment is looked at, so true does not promise that a window will open.
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return true;
    }
    return false;
}
#endif

// A null result means that the reason is already on stderr or that the module's function gave no
// host; RunSession adds no message of its own and returns status 2.
std::unique_ptr<platform::Host> MakeHost(const std::string& binary,
                                         const platform::PlatformOptions& options) {
    if (options.headless) {
        // Built in a web build too, where it serves only to check the key script and is then
        // dropped for the web host.
        auto headless = std::make_unique<platform::HeadlessHost>(options);
        if (!headless->script_error().empty()) {
            std::fprintf(stderr, "%s: --keys: %s\nTry '%s --help' for more information.\n",
                         binary.c_str(), headless->script_error().c_str(), binary.c_str());
            return nullptr;
        }
#if LEXI_WITH_WEB
        // The page shows the screen of a headless run too.
        return platform::MakeWebHost(options);
#else
        return headless;
#endif
    }
#if LEXI_WITH_WEB
    return platform::MakeWebHost(options);
#elif LEXI_WITH_SDL
    if (!HasDisplay()) {
        std::fprintf(stderr,
                     "%s: found no display to open a window on (DISPLAY and WAYLAND_DISPLAY are "
                     "not set); --headless runs without one\n",
                     binary.c_str());
        return nullptr;
    }
    std::string error;
    // The module is looked up by name at run time, so the signature in this cast must be kept
    // equal to that of LexiMakeSdlHost: the compiler cannot compare them.
    auto* make = reinterpret_cast<platform::Host* (*)(const platform::PlatformOptions&)>(
        platform::FindModuleFunction("lexi-sdl.so", "LexiMakeSdlHost", error));
    if (!make) {
        std::fprintf(stderr, "%s: cannot open a window: %s\n", binary.c_str(), error.c_str());
        return nullptr;
    }
    // The function hands over a raw pointer; from here the unique_ptr owns the host and deletes
    // it.
    return std::unique_ptr<platform::Host>(make(options));
#else
    std::fprintf(stderr, "%s: this build has no window; run it with --headless\n", binary.c_str());
    return nullptr;
#endif
}

}  // namespace

int RunSession(const std::string& name, const std::vector<std::string>& arguments,
               const platform::ProgramTable& programs, std::string_view first) {
    const platform::ProgramMain* first_program = programs.Find(first);
    if (!first_program) {
        // A string_view need not end in a null byte, so its length is passed along with the
        // pointer.
        std::fprintf(stderr, "%s: no program %.*s in this binary\n", name.c_str(),
                     static_cast<int>(first.size()), first.data());
        return kUsageStatus;
    }
    // ReadCommandLine has parsed its list once already, but a main may change the arguments before
    // calling RunSession, so errors are looked for again.
    const platform::ParsedCommandLine parsed = platform::ParseCommandLine(arguments);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), parsed.error.c_str());
        return kUsageStatus;
    }
    std::unique_ptr<platform::Host> host = MakeHost(name, parsed.platform);
    if (!host) return kUsageStatus;

    // Declared outside the block because it must outlive the session. The session works on *host,
    // so the block ends it before host.reset() destroys what it refers to.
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

int RunBinary(int argc, char** argv, const platform::ProgramTable& programs, std::string_view first,
              const BinaryInfo& info) {
    const std::string name = BinaryName(argv[0]);
    const CommandLine command_line =
        ReadCommandLine(name, std::vector<std::string>(argv + 1, argv + argc), info);
    // Asks whether a status is set, not whether it is nonzero: --help sets 0 and has to end the
    // run here as well.
    if (command_line.exit_status) return *command_line.exit_status;
    return RunSession(name, command_line.arguments, programs, first);
}

platform::ProgramMain Titled(std::string program, platform::ProgramMain main) {
    // The lambda owns both values, since it is called from the program table long after Titled has
    // returned.
    return [program = std::move(program), main = std::move(main)](
               platform::Pc& pc, const std::vector<std::string>& arguments) {
        std::string title = "LEXIVANT!";
        if (!program.empty()) title += " \u2013 " + program;
        std::string error;
        // Arguments that do not parse only leave the learner out of the title; the error is
        // dropped here and main still gets the same arguments. With an empty program and the user
        // ANN the title is "LEXIVANT! – ANN".
        const std::optional<shared::LaunchBlock> block = shared::ParseLaunchBlock(arguments, error);
        if (block && !block->user_name.empty()) title += " \u2013 " + block->user_name;
        pc.SetTitle(title);
        return main(pc, arguments);
    };
}

BinaryInfo LaunchBlockInfo(const char* description) {
    BinaryInfo info;
    info.synopsis = "--menu-flag N --user NAME --program-dir PREFIX --data-dir PREFIX [OPTION]...";
    // Only the pointer is kept, so the text must live as long as the info; the mains pass string
    // literals.
    info.description = description;
    info.program_heading = "Launch block (given by the menu program)";
    info.program_options = shared::LaunchBlockOptionHelp();
    // The parsed block itself is not needed: the message alone is the answer, and an empty one
    // accepts the arguments.
    info.check_program_options = [](const std::vector<std::string>& arguments) {
        std::string error;
        shared::ParseLaunchBlock(arguments, error);
        return error;
    };
    return info;
}

}  // namespace bin
