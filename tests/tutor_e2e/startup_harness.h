// Runs the real tutor binary headless on a temporary drive C that holds a learner's record, a
// word list and a stand-in for the menu program (which notes the options it was started with),
// and hands back the screens, the sounds, the status and what the menu program was given.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/program_run.h"

namespace startup_e2e {

namespace fs = std::filesystem;
using lexi_test::ReadBytes;
using lexi_test::Screen;
using lexi_test::WriteBytes;
using ProgramRun = lexi_test::Dumps;

// A learner's record as a menu program might leave it: every unused byte holds something, so
// that a record written back changed is noticed.
struct Record {
    std::string bytes = std::string(1024, '\0');

    Record() {
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 13 + 5) & 0xFF);
        Int(0, 0);  // plain mode off
        Int(2, 0);  // Tutor mode
        Text(60, 12, "WORDS.LST");
        Int(84, 2);
        Int(86, 2);
        Int(88, 12);
        Int(90, 9);
        Int(92, 1);
        Int(94, 1);
        Int(96, 15);
        Int(98, 1);
        Int(108, 7);
        Int(110, 1);
        Int(116, -1);
        Int(126, 177);
        Int(128, 10);
        Text(369, 45, "");
        bytes[415] = static_cast<char>(249);
    }
    Record& Int(int offset, int16_t value) {
        bytes[static_cast<size_t>(offset)] = static_cast<char>(value & 0xFF);
        bytes[static_cast<size_t>(offset) + 1] = static_cast<char>((value >> 8) & 0xFF);
        return *this;
    }
    Record& Text(int offset, int width, std::string text) {
        text.resize(static_cast<size_t>(width), ' ');
        bytes.replace(static_cast<size_t>(offset), static_cast<size_t>(width), text);
        return *this;
    }
};

class TutorProgram : public ::testing::Test {
  protected:
    void SetUp() override { folder.AddMenuStandIn(); }

    void Learner(const Record& record, const std::string& words,
                 const std::string& cfg = "ANN.CFG") {
        WriteBytes(drive / cfg, record.bytes);
        WriteBytes(drive / "WORDS.LST", words);
    }
    static std::string WordLines(int count, const std::string& stem = "word") {
        std::string text;
        for (int i = 1; i <= count; ++i) text += stem + Letters(i) + (i % 10 == 0 ? "\r\n" : " ");
        return text;
    }
    // 1 -> "a", 26 -> "z", 27 -> "aa": words of letters only.
    static std::string Letters(int n) {
        std::string s;
        for (; n > 0; n = (n - 1) / 26) s.insert(s.begin(), static_cast<char>('a' + (n - 1) % 26));
        return s;
    }

    // The launch block of the learner Ann unless `launch` is given.
    ProgramRun Start(const std::string& keys, std::vector<std::string> launch = {}) {
        if (launch.empty())
            launch = {"--menu-flag",   "-1",   "--user",     "aNN",
                      "--program-dir", "C:\\", "--data-dir", "C:\\"};
        lexi_test::Start start;
        start.program = "lexi000", start.keys = keys, start.launch = launch;
        return folder.Run(start);
    }

    lexi_test::ProgramFolder folder{"startup"};
    const fs::path& dir = folder.dir();
    const fs::path& drive = folder.drive();
};

// The keys that take the tutor from the loading report to the set-number prompt.
inline const std::string kToPrompt = "UNTIL \"(Press A Key)\" ENTER UNTIL \"Choose from\" ";
inline const std::string kQuit = " F10 UNTIL \"Y/N\" y";

}  // namespace startup_e2e
