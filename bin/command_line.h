// The command line of a binary read in the GNU manner before any program starts: --help and
// --version, every option known by name (the platform's and the binary's programs'), a value in
// the next argument or after "=", and anything wrong refused with one line that names it, the
// hint to --help and exit status 2.
#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/options.h"

namespace bin {

struct BinaryInfo {
    const char* synopsis;     // after "Usage: NAME ": "--menu-flag N --user NAME [OPTION]..."
    const char* description;  // one line of what the binary is
    const char* program_heading;
    std::vector<platform::OptionHelp> program_options;
    std::vector<platform::OptionHelp> hidden_options;  // taken but left out of --help
    // Empty when the programs' own options (all but the platform's) will do, else a message.
    std::function<std::string(const std::vector<std::string>&)> check_program_options;
};

struct CommandLine {
    std::optional<int> exit_status;  // set when the binary must end at once (help, version, error)
    std::vector<std::string> arguments;  // the options each as "--name" and its value apart
};

// `name` is the binary's name as the user typed it, for the messages; `out` takes the help and
// version, `err` the refusals.
CommandLine ReadCommandLine(const std::string& name, const std::vector<std::string>& arguments,
                            const BinaryInfo& info, std::FILE* out = stdout,
                            std::FILE* err = stderr);

// The name of the binary in messages: the last part of argv[0].
std::string BinaryName(const char* argv0);

}  // namespace bin
