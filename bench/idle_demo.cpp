// A program that only waits for a key, for measuring what a waiting program costs the processor
// in a window: a screen with blinking text and the cursor shown, as the programs' prompts have.
#include "bin/binary.h"

int main(int argc, char** argv) {
    const auto program = [](platform::Pc& pc, const std::vector<std::string>&) {
        platform::Display& display = pc.display();
        display.SetTextColours(14, 1);
        display.Clear();
        display.Locate(12, 30);
        display.SetTextColours(14 + 16, 1);
        display.Print("Press any key", true);
        display.SetTextColours(15, 1);
        display.Locate(14, 30);
        display.ShowCursor(true);
        pc.SetCloseKeys({"\x1b"});
        pc.WaitKey();
        return 0;
    };
    platform::ProgramTable programs;
    programs.Add("IDLE", program);
    bin::BinaryInfo info;
    info.synopsis = "[OPTION]...";
    info.description = "Waits for a key, for measuring what a waiting program costs.";
    return bin::RunBinary(argc, argv, programs, "IDLE", info);
}
