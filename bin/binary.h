// The whole of a binary's main: its command line read and checked (command_line.h), the backend
// (--headless, else the window when the binary has one), a session that starts with the
// binary's own program, and at its end the program of the host that the last program asked for,
// when it is none of the table's.
//
// The binaries' mains here are the only files that know several programs. A binary holds the
// programs it registers in its table and no others; a name it does not hold is started as a
// program of the host:
//
//     int main(int argc, char** argv) {
//         platform::ProgramTable programs;
//         programs.Add("LEXI000", bin::Titled("Tutor", tutor::Lexi000Main));
//         return bin::RunBinary(argc, argv, programs, "LEXI000", bin::TutorInfo());
//     }
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bin/command_line.h"
#include "platform/programs.h"

namespace bin {

// `first` is the DOS name, in `programs`, of the program that the binary starts with. Returns
// the exit status of the whole session, 0 after --help or --version, or 2 for a command line
// that it refuses.
int RunBinary(int argc, char** argv, const platform::ProgramTable& programs, std::string_view first,
              const BinaryInfo& info);

// The session alone, on a command line already read by ReadCommandLine: for a main that
// prepares the arguments in between.
int RunSession(const std::string& name, const std::vector<std::string>& arguments,
               const platform::ProgramTable& programs, std::string_view first);

// `main` with the window's title set as it starts: "LEXIVANT! – PROGRAM – LEARNER", the learner
// being the launch block's user, when there is one; an empty PROGRAM leaves the name alone.
platform::ProgramMain Titled(std::string program, platform::ProgramMain main);

// What --help says of the programs that take the launch block, and its check.
BinaryInfo LaunchBlockInfo(const char* description);

}  // namespace bin
