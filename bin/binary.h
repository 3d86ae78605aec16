// The whole of a binary's main: the platform's options, the backend (--headless, else the window
// when the binary has one), a session that starts with the binary's own program, and at its end
// the program of the host that the last program asked for, when it is none of the table's.
//
// The binaries' mains here are the only files that know several programs. A binary holds the
// programs it registers in its table and no others; a name it does not hold is started as a
// program of the host:
//
//     int main(int argc, char** argv) {
//         platform::ProgramTable programs;
//         programs.Add("LEXI000", tutor::Lexi000Main);
//         return bin::RunBinary(argc, argv, programs, "LEXI000");
//     }
#pragma once

#include <string_view>

#include "platform/programs.h"

namespace bin {

// `first` is the DOS name, in `programs`, of the program that the binary starts with. Returns
// the exit status of the whole session, or 2 for a command line that the platform refuses.
int RunBinary(int argc, char** argv, const platform::ProgramTable& programs,
              std::string_view first);

}  // namespace bin
