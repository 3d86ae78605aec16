// The platform's command-line options.
#include "platform/options.h"

#include <cctype>
#include <cstdlib>

namespace platform {
namespace {

constexpr double kMaxSpeechClipSeconds = 60;

// "X=VALUE" with a drive letter; false when malformed.
bool SplitDriveOption(const std::string& text, char& letter, std::string& value) {
    if (text.size() < 3 || text[1] != '=' || !std::isalpha(static_cast<unsigned char>(text[0])))
        return false;
    letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    value = text.substr(2);
    return true;
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    ParsedCommandLine parsed;
    PlatformOptions& o = parsed.platform;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= arguments.size()) {
                parsed.error = a + " needs a value";
                return false;
            }
            out = arguments[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--clock") {
            if (!value(v)) break;
            CivilTime t;
            if (!ParseCivilTime(v, t)) {
                parsed.error = "--clock wants \"YYYY-MM-DD HH:MM:SS\", not \"" + v + "\"";
                break;
            }
            o.clock_start = t;
        } else if (a == "--keys") {
            if (!value(o.keys)) break;
        } else if (a == "--screen-text") {
            if (!value(o.screen_text_path)) break;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot_path)) break;
        } else if (a == "--sound-log") {
            if (!value(o.sound_log_path)) break;
        } else if (a == "--speech-clip-seconds") {
            if (!value(v)) break;
            char* end = nullptr;
            const double seconds = std::strtod(v.c_str(), &end);
            if (v.empty() || *end != '\0' || !(seconds >= 0 && seconds <= kMaxSpeechClipSeconds)) {
                parsed.error = "--speech-clip-seconds wants seconds from 0 to 60, not \"" + v + "\"";
                break;
            }
            o.speech_clip_seconds = seconds;
        } else if (a == "--drive" || a == "--disk-free") {
            if (!value(v)) break;
            char letter = 0;
            std::string rest;
            if (!SplitDriveOption(v, letter, rest)) {
                parsed.error = a + " wants X=VALUE, not \"" + v + "\"";
                break;
            }
            if (a == "--drive") {
                o.drives.emplace_back(letter, rest);
            } else {
                char* end = nullptr;
                const long long bytes = std::strtoll(rest.c_str(), &end, 10);
                if (rest.empty() || *end != '\0' || bytes < 0) {
                    parsed.error = "--disk-free wants a number of bytes, not \"" + rest + "\"";
                    break;
                }
                o.disk_free.emplace_back(letter, bytes);
            }
        } else {
            parsed.program_arguments.push_back(a);
        }
    }
    return parsed;
}

}  // namespace platform
