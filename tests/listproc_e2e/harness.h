// Runs the real build/lexi001 headless, as the menu program would start it, in a fresh folder
// mapped as drive C that holds the learner's configuration record, the input text and a stand-in
// menu program LEXI (a shell script that writes down the options it was started with).
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "tests/listproc/launch_options.h"
#include "tests/support/program_run.h"

namespace listproc_e2e {

namespace fs = std::filesystem;
using lexi_test::ReadBytes;
using lexi_test::WriteBytes;
using RunResult = lexi_test::Dumps;

class Lexi001 {
  public:
    Lexi001() { folder_.AddMenuStandIn(); }

    const fs::path& drive_c() const { return folder_.drive(); }
    const lexi_test::ProgramFolder& folder() const { return folder_; }

    void Write(const std::string& name, const std::string& bytes) const {
        folder_.Write(name, bytes);
    }
    std::string Read(const std::string& name) const { return folder_.Read(name); }
    bool Exists(const std::string& name) const { return folder_.Exists(name); }

    // A record for the learner Ann (ANN.CFG) with its unused bytes filled with a pattern, so
    // that a test sees any byte the processor should have left alone. Offsets and 16-bit
    // little-endian integers as the record is laid out.
    std::string WriteConfig(int words_per_set) const {
        std::string record(1024, '\0');
        for (int i = 0; i < 1024; ++i) record[i] = static_cast<char>(i * 7 + 3);
        record.replace(60, 12, "OLD.LST     ");
        auto put = [&](int offset, int value) {
            record[offset] = static_cast<char>(value & 0xFF);
            record[offset + 1] = static_cast<char>((value >> 8) & 0xFF);
        };
        put(128, words_per_set);
        put(96, 15), put(98, 1);    // box colours: the progress scale
        put(100, 14), put(102, 4);  // bar colours
        put(104, 7), put(106, 0);   // text colours
        put(112, 15), put(114, 3);  // header colours
        Write("ANN.CFG", record);
        return record;
    }

    // The launch block of a normal start by the menu program.
    static std::vector<std::string> Launch(const std::string& input, const std::string& output,
                                           int option = 0) {
        return listproc::testing::LaunchOptions(input, output, option);
    }

    RunResult Run(const std::vector<std::string>& launch, const std::string& keys,
                  const std::vector<std::string>& platform_extra = {}) const {
        lexi_test::Start start;
        start.program = "lexi001", start.keys = keys, start.launch = launch;
        start.options = platform_extra;
        return folder_.Run(start);
    }

  private:
    lexi_test::ProgramFolder folder_{"lexi001-e2e"};
};

// A line as the processor centres it: half the rest of the 80 columns, halves to even. The rule
// itself is pinned by the literal cases of CentreText's unit test; here it only places texts.
inline std::string Centred(const std::string& text) {
    const int blanks = static_cast<int>(std::nearbyint((80.0 - text.size()) / 2));
    return std::string(blanks, ' ') + text;
}

// As the dumps show a row: without its trailing blanks.
inline std::string Trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

inline std::string Repeat(const std::string& text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) result += text;
    return result;
}

}  // namespace listproc_e2e
