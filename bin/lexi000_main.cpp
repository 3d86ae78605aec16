// build/lexi000: the tutor alone. The menu program it goes back to is a program of the host.
#include "bin/binary.h"
#include "tutor/lexi000.h"

int main(int argc, char** argv) {
    platform::ProgramTable programs;
    programs.Add("LEXI000", tutor::Lexi000Main);
    return bin::RunBinary(argc, argv, programs, "LEXI000");
}
