// build/lexi001: the word list processor alone. The menu program it goes back to is a program of
// the host.
#include "bin/binary.h"
#include "listproc/listproc.h"

int main(int argc, char** argv) {
    platform::ProgramTable programs;
    programs.Add("LEXI001", bin::Titled("Word List Processor", listproc::Lexi001Main));
    return bin::RunBinary(
        argc, argv, programs, "LEXI001",
        bin::LaunchBlockInfo("The LEXIVANT! word list processor, as the menu program starts it."));
}
