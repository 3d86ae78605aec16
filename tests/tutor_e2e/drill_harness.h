// Runs the real tutor headless on a temporary drive C holding a learner's configuration record
// and word list, and hands back the screens, the sound log and the files it left.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/screen_cells.h"

namespace drill_e2e {

namespace fs = std::filesystem;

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
    put(96, 15);   // box colours
    put(98, 1);
    put(108, 7);   // fill colours
    put(110, 1);
    put(116, l.sound);
    put(126, 176);  // fill character
    put(128, l.words_per_set);
    record[415] = static_cast<char>(249);
    return record;
}

inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

using lexi_test::Cells;

struct Screen {
    std::string label;  // "snap N" or "end"
    std::vector<std::string> lines;

    bool Shows(const std::string& text) const {
        for (const std::string& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    std::string Row(int row) const { return row >= 1 && row <= static_cast<int>(lines.size()) ? lines[row - 1] : ""; }
    // Columns first..last (1-based) of a row, blank beyond the line's end: the middle of the
    // graphics screen, clear of the two faces that bounce at its sides.
    std::string Columns(int row, int first, int last) const {
        return lexi_test::CellColumns(Row(row), first, last);
    }
    std::string Text() const {
        std::string all;
        for (const std::string& line : lines) all += line + "\n";
        return all;
    }
};

struct TutorRun {
    int status = -1;
    std::vector<Screen> screens;  // every SNAP in order, then the end
    std::vector<std::string> sounds;  // sound log lines without their time

    const Screen& end() const { return screens.back(); }
    // Index of the first sound line at or after `from` that equals `line`, or -1.
    int FindSound(const std::string& line, int from = 0) const {
        for (size_t i = from; i < sounds.size(); ++i)
            if (sounds[i] == line) return static_cast<int>(i);
        return -1;
    }
    int CountSound(const std::string& line) const {
        int n = 0;
        for (const std::string& s : sounds) n += s == line;
        return n;
    }
};

inline std::vector<Screen> ParseScreens(const std::string& text) {
    std::vector<Screen> screens;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("--- ", 0) == 0) {
            screens.push_back({line.substr(4), {}});
        } else if (!screens.empty()) {
            screens.back().lines.push_back(line);
        }
    }
    return screens;
}

class DrillTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() / (std::string("lexi-drill-") + info->test_suite_name() +
                                            "-" + info->name() + "-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        drive_ = dir_ / "c";
        fs::create_directories(drive_);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir_);
    }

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
        const fs::path screen_file = dir_ / "screen.txt";
        const fs::path sound_file = dir_ / "sound.log";
        fs::remove(screen_file);  // dumps are appended to what the file holds
        std::vector<std::string> args = {
            LEXI_BINARY_DIR "/lexi000", "--headless", "--clock", "1991-03-15 10:42:00",
            "--keys", keys, "--screen-text", screen_file.string(), "--sound-log",
            sound_file.string(), "--drive", "C=" + drive_.string()};
        if (!screenshot.empty()) {
            args.push_back("--screenshot");
            args.push_back(screenshot);
        }
        args.insert(args.end(), extra.begin(), extra.end());
        for (const char* a : {"--menu-flag", "-1", "--user"}) args.push_back(a);
        args.push_back(learner_.name);
        for (const char* a : {"--program-dir", "C:\\", "--data-dir", "C:\\"}) args.push_back(a);

        TutorRun run;
        const pid_t pid = fork();
        if (pid == 0) {
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            if (chdir(dir_.c_str()) != 0) _exit(126);
            execv(argv[0], argv.data());
            _exit(127);
        }
        int wstatus = 0;
        waitpid(pid, &wstatus, 0);
        run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
        run.screens = ParseScreens(ReadFile(screen_file));
        std::istringstream sounds(ReadFile(sound_file));
        std::string line;
        while (std::getline(sounds, line)) {
            const size_t blank = line.find(' ');
            run.sounds.push_back(blank == std::string::npos ? line : line.substr(blank + 1));
        }
        if (run.screens.empty()) run.screens.push_back({"none", {}});
        return run;
    }

    fs::path dir_;
    fs::path drive_;
    Learner learner_;
};

}  // namespace drill_e2e

namespace drill_e2e {

// A 40-column row holding `text` where the tutor centres it (halves to even, as it rounds).
inline std::string CentredRow(const std::string& text) {
    const double offset = (40.0 - static_cast<double>(text.size())) / 2.0;
    const int column = std::max(1, static_cast<int>(std::nearbyint(offset)) + 1);
    std::string row(40, ' ');
    row.replace(column - 1, text.size(), text);
    return row.substr(0, 40);
}

// The middle columns 13 to 28 of a centred row: the part that the faces never cover.
inline std::string MiddleOf(const std::string& text) { return CentredRow(text).substr(12, 16); }

// Keys from start-up to the first word of set 1: the loading report, the set number and the
// accepting key on the selection screen.
inline std::string StartScript() {
    return R"k(UNTIL "(Press A Key)" ENTER UNTIL "Choose from" WAIT 40 1 ENTER )k"
           R"k(UNTIL "ENTER=Accept" WAIT 10 ENTER )k";
}

// Back at the set-number prompt: F10 and Y leave for the menu program.
inline std::string QuitScript() { return R"k(UNTIL "Choose from" WAIT 40 F10 UNTIL "Y/N" y )k"; }

// The status panel's word counter, the sign that the entry field is about to take keys.
inline std::string Counter(int k, int w) {
    return "UNTIL \"#" + std::to_string(k) + " of " + std::to_string(w) + "\" ";
}

inline std::string Typed(const std::string& text) { return "\"" + text + "\" "; }

}  // namespace drill_e2e
