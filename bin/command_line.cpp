// The command line read in the GNU manner.
#include "bin/command_line.h"

#include <algorithm>
#include <cstring>

#ifndef LEXI_VERSION
#error "LEXI_VERSION comes from the project's version"
#endif

namespace bin {
namespace {

// Turns the raw arguments into a flat list of known option names and values, or into an exit
// status. ReadCommandLine walks the arguments once, finding each name with FindOption in the
// tables that PrintHelp also draws on. After the walk it checks the values in three steps: the
// platform's parser, the binary's own check, then the drive folders. The first fault ends the
// reading, so a caller must look at exit_status before it uses the arguments.
constexpr int kUsageStatus = 2;
constexpr int kHelpColumn = 32;

// These two are in none of the lists that FindOption searches; ReadCommandLine compares them by
// hand, and the entries here only feed the help text.
const platform::OptionHelp kHelpOption{"--help", nullptr, "show this help and exit"};
const platform::OptionHelp kVersionOption{"--version", nullptr, "show the version and exit"};

const platform::OptionHelp* FindOption(const std::string& name, const BinaryInfo& info) {
    // The first match wins, in the order program, hidden, platform. Names must match whole, so a
    // shortened option is not found. The pointer returned leads into one of these lists, so info
    // must outlive its use.
    for (const auto* list :
         {&info.program_options, &info.hidden_options, &platform::PlatformOptionHelp()})
        for (const platform::OptionHelp& option : *list)
            if (name == option.name) return &option;
    return nullptr;
}

void PrintOptions(std::FILE* out, const char* heading,
                  const std::vector<platform::OptionHelp>& options) {
    std::fprintf(out, "\n%s:\n", heading);
    for (const platform::OptionHelp& option : options) {
        // At least two spaces part the option from its text: a left side of 30 characters still
        // fits, one of 31 wraps. "--print KIND" makes 14 with its indent and is padded with 18
        // spaces to 32.
        std::string left = std::string("  ") + option.name;
        if (option.value) left += std::string(" ") + option.value;
        // A long option and its value push the text onto a line of its own.
        if (left.size() + 2 > kHelpColumn)
            left += "\n" + std::string(kHelpColumn, ' ');
        else
            left.resize(kHelpColumn, ' ');
        std::fprintf(out, "%s%s\n", left.c_str(), option.text);
    }
}

void PrintHelp(std::FILE* out, const std::string& name, const BinaryInfo& info) {
    std::fprintf(out, "Usage: %s %s\n%s\n", name.c_str(), info.synopsis, info.description);
    if (!info.program_options.empty())
        PrintOptions(out, info.program_heading, info.program_options);
    PrintOptions(out, "Window, drives and headless runs", platform::PlatformOptionHelp());
    PrintOptions(out, "Information", {kHelpOption, kVersionOption});
}

}  // namespace

std::string BinaryName(const char* argv0) {
    // A caller may start a program with no name at all, hence the fallback. Otherwise "build/lexi"
    // gives "lexi", and a name without a slash is kept whole.
    if (!argv0 || !*argv0) return "lexivant";
    const char* slash = std::strrchr(argv0, '/');
    return slash ? slash + 1 : argv0;
}

CommandLine ReadCommandLine(const std::string& name, const std::vector<std::string>& arguments,
                            const BinaryInfo& info, std::FILE* out, std::FILE* err) {
    CommandLine result;
    // Returns a copy of result, which still holds the arguments gathered before the fault.
    auto refuse = [&](const std::string& message) {
        std::fprintf(err, "%s: %s\nTry '%s --help' for more information.\n", name.c_str(),
                     message.c_str(), name.c_str());
        result.exit_status = kUsageStatus;
        return result;
    };
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Acts as soon as it is reached: "--help --bogus" shows the help, while "--bogus --help"
        // is refused at its first argument.
        if (argument == "--help") {
            PrintHelp(out, name, info);
            result.exit_status = 0;
            return result;
        }
        if (argument == "--version") {
            std::fprintf(out, "%s (LEXIVANT!) %s\n", name.c_str(), LEXI_VERSION);
            result.exit_status = 0;
            return result;
        }
        // An empty argument and a lone "-" count as operands; "-x" passes here and is refused
        // below as unrecognized, because only names starting with "--" are looked up.
        if (argument.size() < 2 || argument[0] != '-')
            return refuse("extra operand '" + argument + "'");
        const size_t equals = argument.find('=');
        // Without "=", equals is npos and substr takes the whole argument.
        const std::string option_name = argument.substr(0, equals);
        const platform::OptionHelp* option =
            option_name.rfind("--", 0) == 0 ? FindOption(option_name, info) : nullptr;
        if (!option) return refuse("unrecognized option '" + argument + "'");
        result.arguments.push_back(option_name);
        if (!option->value) {
            if (equals != std::string::npos)
                return refuse("option '" + option_name + "' doesn't allow an argument");
            continue;
        }
        // Only the first "=" splits, so "--drive=C=DIR" gives "--drive" and "C=DIR", the same two
        // entries as "--drive C=DIR". "--user=" gives an empty value.
        if (equals != std::string::npos) {
            result.arguments.push_back(argument.substr(equals + 1));
        } else if (i + 1 < arguments.size()) {
            // Stepping i past the value keeps the loop from reading it as an option, even when it
            // starts with "--".
            result.arguments.push_back(arguments[++i]);
        } else {
            return refuse("option '" + option_name + "' requires an argument");
        }
    }
    // Every option is known; now their values.
    const platform::ParsedCommandLine parsed = platform::ParseCommandLine(result.arguments);
    if (!parsed.error.empty()) return refuse(parsed.error);
    // The check may be left unset, and calling an empty std::function would throw.
    if (info.check_program_options) {
        const std::string error = info.check_program_options(parsed.program_arguments);
        if (!error.empty()) return refuse(error);
    }
    // A folder that will not do gets its message without the hint to --help that refuse adds, but
    // the same status 2.
    const std::string drives = platform::CheckDriveFolders(parsed.platform);
    if (!drives.empty()) {
        std::fprintf(err, "%s: %s\n", name.c_str(), drives.c_str());
        result.exit_status = kUsageStatus;
    }
    return result;
}

}  // namespace bin
