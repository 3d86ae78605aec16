// A headless PC in the test's own process, with drive C on a fresh temporary folder, so that a
// processor routine, or a whole run with a word store of the test's size, can be looked at cell
// by cell afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "listproc/processor.h"
#include "platform/backends/headless/headless_host.h"
#include "platform/pc.h"
#include "shared/config_record.h"
#include "tests/listproc/launch_options.h"

namespace listproc::testing {

inline std::filesystem::path MakeTempFolder() {
    char pattern[] = "/tmp/listproc-test-XXXXXX";
    const char* made = mkdtemp(pattern);
    return made ? std::filesystem::path(made) : std::filesystem::temp_directory_path();
}

inline platform::PlatformOptions HeadlessOptions(const std::string& keys,
                                                 const std::filesystem::path& screen_text) {
    platform::PlatformOptions options;
    options.headless = true;
    options.keys = keys;
    options.screen_text_path = screen_text.string();
    return options;
}

// The script that lets a run end: the final prompt is answered, after a snap of the screen as
// the run left it.
inline constexpr const char* kEndKeys = "UNTIL \"(Press A Key)\" SNAP SPACE";

class TestMachine {
  public:
    explicit TestMachine(const std::string& keys = "")
        : folder_(MakeTempFolder()),
          screen_folder_(MakeTempFolder()),
          options_(HeadlessOptions(keys, screen_folder_ / "screen.txt")),
          host_(options_),
          pc_(host_, platform::Clock(platform::CivilTime{2026, 1, 5, 10, 0, 0})) {
        pc_.disk().MapDrive('C', folder_);
    }
    ~TestMachine() {
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
        std::filesystem::remove_all(screen_folder_, error);
    }
    TestMachine(const TestMachine&) = delete;
    TestMachine& operator=(const TestMachine&) = delete;

    platform::Pc& pc() { return pc_; }
    const std::filesystem::path& folder() const { return folder_; }

    void WriteFile(const std::string& name, const std::string& bytes) const {
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
    }
    std::string ReadFile(const std::string& name) const {
        std::ifstream in(folder_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // A configuration record for user ANN in the data directory C:\ with `words_per_set`.
    void WriteConfig(int words_per_set) const {
        shared::ConfigRecord record;
        record.SetInt(shared::cfg::kWordsPerSet, static_cast<int16_t>(words_per_set));
        record.SetInt(shared::cfg::kTextForeground, 7);
        record.SetInt(shared::cfg::kBoxForeground, 15);
        record.SetInt(shared::cfg::kBoxBackground, 1);
        record.SetInt(shared::cfg::kBarForeground, 14);
        record.SetInt(shared::cfg::kBarBackground, 4);
        WriteFile("ANN.CFG", std::string(record.bytes().begin(), record.bytes().end()));
    }

    // The whole processor with a word store of `store_bytes`; returns its exit status.
    int Run(const std::vector<std::string>& launch_options, int64_t store_bytes) {
        try {
            return RunProcessor(pc_, launch_options, RunSettings{store_bytes});
        } catch (const platform::ProgramEnd& end) {
            return end.status;
        }
    }

    // The screen's row (1-based), trailing blanks removed.
    std::string Row(int row) const { return pc_.display().ScreenText()[row - 1]; }
    bool ScreenShows(const std::string& text) const {
        for (const std::string& line : pc_.display().ScreenText())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    // The 25 rows of the n-th SNAP of the key script.
    std::vector<std::string> Snap(int n) const {
        std::ifstream in(screen_folder_ / "screen.txt");
        std::vector<std::string> rows;
        const std::string label = "--- snap " + std::to_string(n);
        for (std::string line; std::getline(in, line);) {
            if (line != label) continue;
            while (rows.size() < 25 && std::getline(in, line)) rows.push_back(line);
            break;
        }
        rows.resize(25);
        return rows;
    }

  private:
    std::filesystem::path folder_;
    std::filesystem::path screen_folder_;
    platform::PlatformOptions options_;
    platform::HeadlessHost host_;
    platform::Pc pc_;
};

}  // namespace listproc::testing
