// A tutor on an in-process emulated PC for the unit tests of its routines: the headless backend
// types the keys of a script as a person would, every sound statement is kept, and drive C is a
// fresh temporary folder.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/backends/headless/headless_host.h"
#include "platform/pc.h"
#include "tests/screen_cells.h"
#include "tests/tutor/tutor_rooms.h"
#include "tutor/tutor.h"

namespace tutor_test {

namespace fs = std::filesystem;

class RecordingHost : public platform::HeadlessHost {
  public:
    using HeadlessHost::HeadlessHost;
    void OnSound(platform::Pc& pc, const std::string& line) override {
        sounds.push_back(line);
        HeadlessHost::OnSound(pc, line);
    }
    std::vector<std::string> sounds;
};

inline platform::CivilTime MorningClock() {
    return platform::CivilTime{2026, 1, 5, 10, 0, 0};
}

class TutorTest : public ::testing::Test {
  protected:
    // A new PC and tutor typing `keys`, the clock starting at `clock`.
    void Start(const std::string& keys = "", platform::CivilTime clock = MorningClock()) {
        platform::PlatformOptions options;
        options.headless = true;
        options.clock_start = clock;
        options.keys = keys;
        tutor.reset();
        pc.reset();
        host = std::make_unique<RecordingHost>(options);
        ASSERT_EQ(host->script_error(), "");
        pc = std::make_unique<platform::Pc>(*host, platform::Clock(clock));
        drive = fs::temp_directory_path() /
                ("lexi-tutor-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(drive);
        fs::create_directories(drive);
        pc->disk().MapDrive('C', drive);
        tutor = std::make_unique<tutor::Tutor>(*pc);
        tutor->launch.menu_flag = -1;
        tutor->launch.user_name = "Ann";
        tutor->launch.program_directory = "C:\\";
        tutor->launch.data_directory = "C:\\";
        Set(shared::cfg::kSoundFlag, -1);
        Set(shared::cfg::kWordsPerSet, 10);
        Set(shared::cfg::kMinWordLength, 2);
        Set(shared::cfg::kMaxWordLength, 12);
        Set(shared::cfg::kFlashTime, 2);
        Set(shared::cfg::kPuzzleMode, 2);
    }
    void TearDown() override {
        tutor.reset();
        pc.reset();
        if (!drive.empty()) fs::remove_all(drive);
    }

    void Set(int offset, int16_t value) { tutor->config.SetInt(offset, value); }
    tutor::TutorRooms rooms() const { return {*tutor}; }

    // Runs `body`; returns the status when it ended the program, -1 when it returned.
    int Ends(const std::function<void()>& body) {
        try {
            body();
        } catch (const platform::ProgramEnd& end) {
            return end.status;
        }
        return -1;
    }

    std::string Row(int row) const {
        const auto lines = pc->display().ScreenText();
        return row >= 1 && row <= static_cast<int>(lines.size()) ? lines[row - 1] : "";
    }
    // Columns first..last (1-based) of a row, one screen character each, blank past the end.
    std::string Columns(int row, int first, int last) const {
        return lexi_test::CellColumns(Row(row), first, last);
    }
    bool ScreenShows(const std::string& text) const {
        for (const auto& line : pc->display().ScreenText())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    int CountSounds(const std::string& prefix) const {
        int n = 0;
        for (const auto& s : host->sounds) n += s.rfind(prefix, 0) == 0;
        return n;
    }

    void WriteFile(const std::string& name, const std::string& bytes) {
        std::ofstream(drive / name, std::ios::binary) << bytes;
    }
    std::string ReadFile(const std::string& name) const {
        std::ifstream in(drive / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // A word list of `words`, ten to a line.
    static std::string WordLines(const std::vector<std::string>& words) {
        std::string text;
        for (size_t i = 0; i < words.size(); ++i)
            text += words[i] + ((i % 10 == 9 || i + 1 == words.size()) ? "\r\n" : " ");
        return text;
    }

    // The tutor's graphics screen, set up as start-up leaves it.
    void GraphicsScreen() {
        pc->display().SetMode(platform::ScreenMode::Graphics);
        pc->display().SetPalette(1);
    }

    std::unique_ptr<RecordingHost> host;
    std::unique_ptr<platform::Pc> pc;
    std::unique_ptr<tutor::Tutor> tutor;
    fs::path drive;
};

}  // namespace tutor_test
