// The platform's own command-line options (headless mode, dumps, drive map); everything else on
// the command line is the program's and is handed to it untouched.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/clock.h"

namespace platform {

struct PlatformOptions {
    bool headless = false;
    std::optional<CivilTime> clock_start;  // --clock "YYYY-MM-DD HH:MM:SS"
    std::string keys;                      // --keys SCRIPT
    std::string screen_text_path;          // --screen-text FILE
    std::string screenshot_path;           // --screenshot FILE.png
    std::string sound_log_path;            // --sound-log FILE
    // --clipboard FILE: the clipboard's text (UTF-8) that a headless run starts with, what
    // CTRL-V in the key script pastes until a PASTE gives another.
    std::optional<std::string> clipboard;
    std::vector<std::pair<char, std::string>> drives;  // --drive X=DIR
    std::vector<std::pair<char, int64_t>> disk_free;   // --disk-free X=BYTES
    bool fullscreen = false;                           // --fullscreen
    bool verbose = false;  // --verbose: say what was found about the display and sound device
    // --speech-clip-seconds S: every text the voice says is S seconds of silence, for tests
    // whose timings must not change with the speech engine.
    std::optional<double> speech_clip_seconds;
};

struct ParsedCommandLine {
    PlatformOptions platform;
    std::vector<std::string> program_arguments;
    std::string error;  // empty when the command line was understood
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// One option as --help lists it; `value` is null for a switch.
struct OptionHelp {
    const char* name;
    const char* value;
    const char* text;
};

// The platform's options, in the order --help lists them.
const std::vector<OptionHelp>& PlatformOptionHelp();

// Empty when every --drive folder exists and can be read, else a message naming the first that
// cannot: a program would otherwise start on a drive it cannot look into.
std::string CheckDriveFolders(const PlatformOptions& options);

}  // namespace platform
