// The platform's command-line options.
#include "platform/options.h"

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/clipboard.h"

namespace platform {
namespace {

// The upper limit is itself accepted. The error text in ParseCommandLine spells out 60, so the two
// must change together.
constexpr double kMaxSpeechClipSeconds = 60;

// "X=VALUE" with a drive letter; false when malformed.
bool SplitDriveOption(const std::string& text, char& letter, std::string& value) {
    // Three characters are the least that hold a letter, "=" and a value, so "C=" is malformed
    // while "c=/tmp" gives 'C' and "/tmp". The casts are needed because the ctype functions are
    // undefined for negative char values.
    if (text.size() < 3 || text[1] != '=' || !std::isalpha(static_cast<unsigned char>(text[0])))
        return false;
    letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    value = text.substr(2);
    return true;
}

// At most one byte more than the clipboard keeps: enough for it to see that the text was cut,
// without reading a file of any size whole.
std::optional<std::string> ReadClipboardFile(const std::string& path) {
    std::error_code error;
    // On Linux a folder can be opened for reading, with only the read failing, so it is turned
    // away before the stream is made. A missing file is not a directory either and falls through
    // to the failed open below.
    if (std::filesystem::is_directory(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text(Clipboard::kCapacityBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets the end and fail flags, which is normal here; only the
    // bad flag means a read error. The text is then cut to the bytes that arrived, so an empty
    // file gives empty text, not nullopt.
    if (in.bad()) return std::nullopt;
    text.resize(static_cast<size_t>(in.gcount()));
    return text;
}

}  // namespace

// Walks the arguments once and stops at the first error, leaving the options read so far in the
// result; a caller must therefore look at `error` before using the rest.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    ParsedCommandLine parsed;
    PlatformOptions& o = parsed.platform;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        // Steps `i` onto the value so that the loop does not read it again as an option. The next
        // argument is taken whatever it looks like: "--keys --verbose" makes "--verbose" the key
        // script.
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
        } else if (a == "--verbose") {
            o.verbose = true;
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
        } else if (a == "--clipboard") {
            if (!value(v)) break;
            o.clipboard = ReadClipboardFile(v);
            if (!o.clipboard) {
                parsed.error = "--clipboard: the file \"" + v + "\" cannot be read";
                break;
            }
        } else if (a == "--speech-clip-seconds") {
            if (!value(v)) break;
            char* end = nullptr;
            const double seconds = std::strtod(v.c_str(), &end);
            // strtod stops at the first character it cannot use, so "1.5s" leaves `end` on the "s"
            // and is refused. Empty text needs its own test because `end` would then sit on the
            // terminator as if all had been read. The range is written as a negated "inside" test
            // so that "nan", which fails every comparison, is refused too.
            if (v.empty() || *end != '\0' || !(seconds >= 0 && seconds <= kMaxSpeechClipSeconds)) {
                parsed.error =
                    "--speech-clip-seconds wants seconds from 0 to 60, not \"" + v + "\"";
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
                // A letter given twice makes two entries, kept in command-line order; nothing here
                // merges them.
                o.drives.emplace_back(letter, rest);
            } else {
                char* end = nullptr;
                const long long bytes = std::strtoll(rest.c_str(), &end, 10);
                // "12k" fails because `end` stops on the "k", and "-5" fails the sign test; 0 is
                // accepted and reports a full disk.
                if (rest.empty() || *end != '\0' || bytes < 0) {
                    parsed.error = "--disk-free wants a number of bytes, not \"" + rest + "\"";
                    break;
                }
                o.disk_free.emplace_back(letter, bytes);
            }
        } else {
            // An unknown option is no error here: it goes on to the program in its original order,
            // and so does a mistyped platform option.
            parsed.program_arguments.push_back(a);
        }
    }
    return parsed;
}

const std::vector<OptionHelp>& PlatformOptionHelp() {
    // Built on the first call and kept, so the returned reference stays valid. The names repeat
    // those compared in ParseCommandLine, so a new option has to be added in both places.
    static const std::vector<OptionHelp> options = {
        {"--drive", "X=DIR", "map DOS drive X onto the host folder DIR"},
        {"--disk-free", "X=BYTES", "report BYTES of free space on drive X"},
        {"--fullscreen", nullptr, "start in full screen (F11 or Alt+Enter switch it)"},
        {"--verbose", nullptr, "say what was found about the display and the sound"},
        {"--headless", nullptr, "run without window or sound, on a virtual clock"},
        {"--clock", "\"YYYY-MM-DD HH:MM:SS\"", "headless: the time the clock starts at"},
        {"--keys", "SCRIPT", "headless: the keys to type"},
        {"--screen-text", "FILE", "headless: append the screen as text to FILE"},
        {"--screenshot", "FILE.png", "headless: PNGs of the screen"},
        {"--sound-log", "FILE", "headless: one line per sound, with its time"},
        {"--clipboard", "FILE", "headless: the clipboard holds FILE's text (CTRL-V pastes it)"},
        {"--speech-clip-seconds", "S", "headless: each spoken text is S seconds of silence"},
    };
    return options;
}

std::string CheckDriveFolders(const PlatformOptions& options) {
    for (const auto& [letter, folder] : options.drives) {
        const std::string named = "--drive " + std::string(1, letter) + "=" + folder + ": ";
        std::error_code error;
        // The overload with an error code does not throw; a failed lookup shows in the status and
        // ends in one of the messages below. Links are followed, so a link to a folder counts as a
        // folder.
        const auto status = std::filesystem::status(folder, error);
        if (!std::filesystem::exists(status))
            return named + "there is no folder \"" + folder + "\"";
        if (!std::filesystem::is_directory(status))
            return named + "\"" + folder + "\" is not a folder";
        // A folder needs read permission to be listed and execute permission to reach the files in
        // it, so both are asked for.
        if (::access(folder.c_str(), R_OK | X_OK) != 0)
            return named + "the folder \"" + folder + "\" cannot be read";
    }
    return {};
}

}  // namespace platform
