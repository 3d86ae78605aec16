// The launch block of a normal start of the processor by the menu program, for the learner Ann
// on drive C: the one form that the in-process and the whole-program tests both start with.
#pragma once

#include <string>
#include <vector>

namespace listproc::testing {

inline std::vector<std::string> LaunchOptions(const std::string& input, const std::string& output,
                                              int option = 0) {
    return {"--menu-flag",   "-1",
            "--user",        "Ann",
            "--program-dir", "C:\\",
            "--data-dir",    "C:\\",
            "--input",       input,
            "--output",      output,
            "--option",      std::to_string(option)};
}

}  // namespace listproc::testing
