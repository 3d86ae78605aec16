// Programs one after another on one Pc.
#include "platform/session.h"

namespace platform {
namespace {

Clock SessionClock(const PlatformOptions& options) {
    if (!options.headless) return Clock();
    return options.clock_start ? Clock(*options.clock_start) : Clock(Clock().Now());
}

}  // namespace

Session::Session(Host& host, const PlatformOptions& options)
    : host_(host), pc_(host, SessionClock(options)) {
    for (const auto& [letter, folder] : options.drives) pc_.disk().MapDrive(letter, folder);
    for (const auto& [letter, bytes] : options.disk_free) pc_.disk().FixFreeBytes(letter, bytes);
    if (const auto seconds = options.speech_clip_seconds)
        pc_.voice().SetEngineFactory([seconds] { return MakeFixedLengthEngine(*seconds); });
}

const ProgramMain* Session::BuiltIn(const ProgramTable& table, const NextProgram& next) {
    const ProgramMain* main = table.Find(next.dos_name);
    // Like any program, a built-in one is started from a folder that exists on a drive.
    if (!main || !pc_.disk().ResolveForCreate(next.dos_name)) return nullptr;
    return main;
}

SessionResult Session::Run(const ProgramTable& table, const ProgramMain& first,
                           const std::vector<std::string>& arguments) {
    SessionResult result;
    const ProgramMain* program = &first;
    std::vector<std::string> program_arguments = arguments;
    bool session_over = false;
    while (program) {
        pc_.BeginProgram();
        try {
            result.status = (*program)(pc_, program_arguments);
        } catch (const ProgramEnd& end) {
            result.status = end.status;
            session_over = end.ends_session;
        }
        result.next_program = pc_.next_program();
        try {
            host_.ProgramEnded(pc_, result.status);
        } catch (const ProgramEnd&) {
            // Hearing of the end never waits for keys; should a host end the session here, it
            // ends with what the program ended with.
            session_over = true;
        }
        program = nullptr;
        if (!session_over && result.next_program) {
            program = BuiltIn(table, *result.next_program);
            if (program) program_arguments = result.next_program->arguments;
        }
    }
    try {
        host_.SessionEnded(pc_, result.status);
    } catch (const ProgramEnd&) {
        // Ending never waits for keys; a stuck-script end here changes nothing.
    }
    if (!session_over && result.next_program) {
        if (auto path = FindHostProgram(pc_.disk(), result.next_program->dos_name))
            result.host_program = HostProgram{*path, result.next_program->arguments};
    }
    return result;
}

SessionResult RunInProcess(const PlatformOptions& options, std::unique_ptr<Host> host,
                           const ProgramMain& program, const std::vector<std::string>& arguments) {
    Session session(*host, options);
    return session.Run(ProgramTable{}, program, arguments);
}

}  // namespace platform
