// The launch block as options on the command line, and the refusal of a start without it.
#include "shared/launch_block.h"

#include <charconv>
#include <limits>

namespace shared {
namespace {

// Turns command-line options into a LaunchBlock and back, and ends a program whose block fails the
// start checks. ParseLaunchBlock reads pairs of option and value and stops at the first mistake
// with a text for the caller; LaunchBlockArguments writes the same option names, so one program
// can start another with them. Parsing judges only the form of the values. CheckLaunch judges
// their meaning, so it has to run before the user name goes into a file name.
constexpr const char* kStandAloneMessage = "Cannot Be Run Stand Alone!";
// The user name becomes part of file names; one that leaves the data directory is refused.
constexpr const char* kUserNameMessage =
    "Invalid User Name! A user name cannot hold \\, /, : or ..";
constexpr int kMessageRow = 12;
constexpr int kCursorRow = 24;
constexpr int kRefusedStatus = 1;

// Parses into an int first, so that 40000 is read whole and then fails the range test instead of
// wrapping in the cast. Text left over ("12x") or no digits at all fails too, and out is written
// only on success.
bool ParseInt16(const std::string& text, int16_t& out) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || value < std::numeric_limits<int16_t>::min() ||
        value > std::numeric_limits<int16_t>::max())
        return false;
    out = static_cast<int16_t>(value);
    return true;
}

// CheckLaunch counts on this not coming back: pc.End has to end the program, or the promise of
// [[noreturn]] is broken.
[[noreturn]] void Refuse(platform::Pc& pc, const char* message) {
    platform::Display& display = pc.display();
    display.Clear();
    display.Locate(kMessageRow, 1);
    display.Print(message);
    display.Locate(kCursorRow, 1);
    pc.Beep();
    pc.End(kRefusedStatus);
}

// Looks for ".." anywhere, so a harmless "a..b" is refused as well. An empty name passes.
bool ReachesOutside(const std::string& user_name) {
    return user_name.find_first_of("/\\:") != std::string::npos ||
           user_name.find("..") != std::string::npos;
}

}  // namespace

std::optional<LaunchBlock> ParseLaunchBlock(const std::vector<std::string>& arguments,
                                            std::string& error) {
    LaunchBlock block;
    error.clear();
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // The matching branch sets exactly one of these two pointers, and the value is stored
        // through it below. A new option needs its branch here, its line in the help and its place
        // in LaunchBlockArguments.
        std::string* text = nullptr;
        int16_t* number = nullptr;
        if (option == "--menu-flag")
            number = &block.menu_flag;
        else if (option == "--option")
            number = &block.option;
        else if (option == "--user")
            text = &block.user_name;
        else if (option == "--program-dir")
            text = &block.program_directory;
        else if (option == "--data-dir")
            text = &block.data_directory;
        else if (option == "--input")
            text = &block.input_file;
        else if (option == "--output")
            text = &block.output_file;
        else if (option == "--word-list")
            text = &block.word_list;
        else if (option == "--input-name")
            text = &block.input_name;
        else {
            error = "unknown option \"" + option + "\"";
            return std::nullopt;
        }
        if (i + 1 >= arguments.size()) {
            error = option + " needs a value";
            return std::nullopt;
        }
        // Steps over the value, so whatever follows an option is taken as its value even if it
        // looks like an option. An option given twice keeps the later value.
        const std::string& value = arguments[++i];
        if (text) {
            *text = value;
        } else if (!ParseInt16(value, *number)) {
            error = option + " wants a whole number from -32768 to 32767, not \"" + value + "\"";
            return std::nullopt;
        }
    }
    return block;
}

const std::vector<platform::OptionHelp>& LaunchBlockOptionHelp() {
    static const std::vector<platform::OptionHelp> options = {
        {"--menu-flag", "N", "how the menu started the program (-1); 0 or none refuses"},
        {"--user", "NAME", "the learner"},
        {"--program-dir", "PREFIX", "DOS path of the program's files (C:\\)"},
        {"--data-dir", "PREFIX", "DOS path of the learners' files (C:\\)"},
        {"--input", "NAME", "the text to make a word list from (processor)"},
        {"--output", "NAME", "the word list to write (processor)"},
        {"--option", "N", "how to order the words (processor)"},
        {"--word-list", "NAME", "drill this word list once instead of the learner's (tutor)"},
        {"--input-name", "NAME", "the name to show for the input, a copy of it (processor)"},
    };
    return options;
}

std::vector<std::string> LaunchBlockArguments(const LaunchBlock& block) {
    // The menu flag is written even when it is 0, unlike the values below, which are left out when
    // empty or zero.
    std::vector<std::string> arguments = {"--menu-flag", std::to_string(block.menu_flag)};
    auto add = [&](const char* option, const std::string& value) {
        if (value.empty()) return;
        arguments.push_back(option);
        arguments.push_back(value);
    };
    add("--user", block.user_name);
    add("--program-dir", block.program_directory);
    add("--data-dir", block.data_directory);
    add("--input", block.input_file);
    add("--output", block.output_file);
    if (block.option != 0) add("--option", std::to_string(block.option));
    add("--word-list", block.word_list);
    add("--input-name", block.input_name);
    return arguments;
}

void CheckLaunch(platform::Pc& pc, const LaunchBlock& block, Program program) {
    // The processor insists on exactly -1; the tutor takes any flag but 0.
    const bool from_menu =
        program == Program::Processor ? block.menu_flag == -1 : block.menu_flag != 0;
    // Refuse does not return, so the order decides the message: a start without the menu flag is
    // told that first, even if the user name is bad too.
    if (!from_menu) Refuse(pc, kStandAloneMessage);
    if (ReachesOutside(block.user_name)) Refuse(pc, kUserNameMessage);
}

std::string MenuProgramName(const LaunchBlock& block) {
    // The directory is a prefix joined as it is, so it has to end in its own separator: "C:\"
    // gives "C:\LEXI".
    return block.program_directory + "LEXI";
}

std::string DriveOf(const std::string& path_prefix) {
    // "C:\DATA\" gives "C:", while "\DATA\" or an empty prefix gives an empty string, meaning that
    // no drive is named.
    if (path_prefix.size() >= 2 && path_prefix[1] == ':') return path_prefix.substr(0, 2);
    return {};
}

}  // namespace shared
