// build/lexi000: the tutor alone. The menu program it goes back to is a program of the host.
#include "bin/binary.h"
#include "tutor/lexi000.h"

int main(int argc, char** argv) {
    platform::ProgramTable programs;
    programs.Add("LEXI000", bin::Titled("Tutor", tutor::Lexi000Main));
    return bin::RunBinary(
        argc, argv, programs, "LEXI000",
        bin::LaunchBlockInfo("The LEXIVANT! spelling tutor, as the menu program starts it."));
}
