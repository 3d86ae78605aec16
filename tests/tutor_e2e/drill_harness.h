// Runs the real tutor headless on a temporary drive C holding a learner's configuration record
// and word list, and hands back the screens, the sound log and the files it left.
#pragma once

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/program_run.h"

namespace drill_e2e {

namespace fs = std::filesystem;
using lexi_test::Cells;
using lexi_test::Screen;
using TutorRun = lexi_test::Dumps;

struct Learner {
    std::string name = "Ann";
    int16_t plain_mode = 0;  // -1: no face
    int16_t test_mode = 0;   // not 0: Test mode
    std::string word_list = "WORDS.TXT";
    int16_t min_length = 2;
    int16_t max_length = 12;
    int16_t flash_ticks = 9;
    int16_t words_per_set = 5;
    int16_t sound = -1;
    int16_t palette = 1;
    int16_t background = 1;
};

// The 1024-byte record the menu program would have written for the learner.
inline std::string ConfigRecordBytes(const Learner& l) {
    std::string record(1024, '\0');
    const auto put = [&record](int offset, int16_t value) {
        record[offset] = static_cast<char>(value & 0xFF);
        record[offset + 1] = static_cast<char>((value >> 8) & 0xFF);
    };
    put(0, l.plain_mode);
    put(2, l.test_mode);
    std::string name = l.word_list;
    name.resize(12, ' ');
    record.replace(60, 12, name);
    put(84, 3);  // puzzle mode 3: no puzzle offer after a set
    put(86, l.min_length);
    put(88, l.max_length);
    put(90, l.flash_ticks);
    put(92, l.palette);
    put(94, l.background);
    put(96, 15);  // box colours
    put(98, 1);
    put(108, 7);  // fill colours
    put(110, 1);
    put(116, l.sound);
    put(126, 176);  // fill character
    put(128, l.words_per_set);
    record[415] = static_cast<char>(249);
    return record;
}

inline std::string ReadFile(const fs::path& path) {
    return lexi_test::ReadBytes(path);
}
inline void WriteFile(const fs::path& path, const std::string& bytes) {
    lexi_test::WriteBytes(path, bytes);
}

class DrillTest : public ::testing::Test {
  protected:
    void Prepare(const Learner& learner, const std::vector<std::string>& words) {
        learner_ = learner;
        std::string list;
        for (const std::string& w : words) list += w + "\r\n";
        WriteFile(drive_ / learner.word_list, list);
        std::string cfg = learner.name.substr(0, 8);
        for (char& c : cfg) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        WriteFile(drive_ / (cfg + ".CFG"), ConfigRecordBytes(learner));
    }

    fs::path File(const std::string& name) const { return drive_ / name; }

    TutorRun Run(const std::string& keys, const std::vector<std::string>& extra = {},
                 const std::string& screenshot = "") {
        std::vector<std::string> options;
        if (!screenshot.empty()) options = {"--screenshot", screenshot};
        options.insert(options.end(), extra.begin(), extra.end());
        lexi_test::Start start;
        start.program = "lexi000", start.keys = keys, start.options = options;
        start.launch = {"--menu-flag",   "-1",   "--user",     learner_.name,
                        "--program-dir", "C:\\", "--data-dir", "C:\\"};
        start.clock = "1991-03-15 10:42:00";
        return folder_.Run(start);
    }

    lexi_test::ProgramFolder folder_{"drill"};
    const fs::path& dir_ = folder_.dir();
    const fs::path& drive_ = folder_.drive();
    Learner learner_;
};

}  // namespace drill_e2e

namespace drill_e2e {

// A 40-column row holding `text` where the tutor centres it (halves to even, as it rounds). The
// rule itself is pinned by the literal columns of the kit's PrintCentred unit test.
inline std::string CentredRow(const std::string& text) {
    const double offset = (40.0 - static_cast<double>(text.size())) / 2.0;
    const int column = std::max(1, static_cast<int>(std::nearbyint(offset)) + 1);
    std::string row(40, ' ');
    row.replace(column - 1, text.size(), text);
    return row.substr(0, 40);
}

// The middle columns 13 to 28 of a centred row: the part that the faces never cover.
inline std::string MiddleOf(const std::string& text) {
    return CentredRow(text).substr(12, 16);
}

// Keys from start-up to the first word of set 1: the loading report, the set number and the
// accepting key on the selection screen.
inline std::string StartScript() {
    return R"k(UNTIL "(Press A Key)" ENTER UNTIL "Choose from" WAIT 40 1 ENTER )k"
           R"k(UNTIL "ENTER=Accept" WAIT 10 ENTER )k";
}

// Back at the set-number prompt: F10 and Y leave for the menu program.
inline std::string QuitScript() {
    return R"k(UNTIL "Choose from" WAIT 40 F10 UNTIL "Y/N" y )k";
}

// The status panel's word counter, the sign that the entry field is about to take keys.
inline std::string Counter(int k, int w) {
    return "UNTIL \"#" + std::to_string(k) + " of " + std::to_string(w) + "\" ";
}

inline std::string Typed(const std::string& text) {
    return "\"" + text + "\" ";
}

}  // namespace drill_e2e
