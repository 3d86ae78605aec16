// Runs the real tutor binary headless on a temporary drive C that holds a learner's record, a
// word list and a stand-in for the menu program (which notes the options it was started with),
// and hands back the screens, the sounds, the status and what the menu program was given.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/screen_cells.h"

namespace startup_e2e {

namespace fs = std::filesystem;

inline std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A learner's record as a menu program might leave it: every unused byte holds something, so
// that a record written back changed is noticed.
struct Record {
    std::string bytes = std::string(1024, '\0');

    Record() {
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 13 + 5) & 0xFF);
        Int(0, 0);      // plain mode off
        Int(2, 0);      // Tutor mode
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

struct Screen {
    std::string label;
    std::vector<std::string> lines;

    std::string Row(int row) const {
        return row >= 1 && row <= static_cast<int>(lines.size()) ? lines[static_cast<size_t>(row - 1)] : "";
    }
    // Columns first..last (1-based), one screen character each, blank past the line's end.
    std::string Columns(int row, int first, int last) const {
        return lexi_test::CellColumns(Row(row), first, last);
    }
    bool Shows(const std::string& text) const {
        for (const auto& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
};

struct ProgramRun {
    int status = -1;
    std::vector<Screen> screens;  // the snaps in order, then the end
    std::vector<std::string> sounds;
    std::string menu_arguments;  // empty when the menu program was not started

    const Screen& end() const { return screens.back(); }
    const Screen& snap(size_t n) const {
        static const Screen none;
        return n >= 1 && n <= screens.size() ? screens[n - 1] : none;
    }
    int Count(const std::string& sound_prefix) const {
        int n = 0;
        for (const auto& s : sounds) n += s.rfind(sound_prefix, 0) == 0;
        return n;
    }
};

class TutorProgram : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / (std::string("lexi-startup-") + info->test_suite_name() +
                                           "-" + info->name() + "-" + std::to_string(getpid()));
        fs::remove_all(dir);
        drive = dir / "c";
        fs::create_directories(drive);
        // The menu program's stand-in notes its options and ends.
        const fs::path menu = drive / "LEXI";
        WriteBytes(menu, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + (dir / "menu-started").string() +
                             "\"\n");
        ::chmod(menu.c_str(), 0755);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
    }

    void Learner(const Record& record, const std::string& words, const std::string& cfg = "ANN.CFG") {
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
            launch = {"--menu-flag", "-1", "--user", "aNN", "--program-dir", "C:\\", "--data-dir", "C:\\"};
        const fs::path screen_file = dir / "screen.txt";
        const fs::path sound_file = dir / "sound.log";
        std::vector<std::string> args = {LEXI_BINARY_DIR "/lexi000", "--headless", "--clock",
                                         "2026-01-05 10:00:00", "--keys", keys, "--screen-text",
                                         screen_file.string(), "--sound-log", sound_file.string(),
                                         "--drive", "C=" + drive.string()};
        args.insert(args.end(), launch.begin(), launch.end());
        return Exec(args, screen_file, sound_file);
    }

    ProgramRun Exec(std::vector<std::string> args, const fs::path& screen_file, const fs::path& sound_file) {
        fs::remove(dir / "menu-started");
        fs::remove(screen_file);  // dumps are appended to what the file holds
        ProgramRun run;
        const pid_t pid = fork();
        if (pid == 0) {
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            if (chdir(dir.c_str()) != 0) _exit(126);
            execv(argv[0], argv.data());
            _exit(127);
        }
        int wstatus = 0;
        waitpid(pid, &wstatus, 0);
        run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
        std::istringstream screens(ReadBytes(screen_file));
        for (std::string line; std::getline(screens, line);) {
            if (line.rfind("--- ", 0) == 0)
                run.screens.push_back({line.substr(4), {}});
            else if (!run.screens.empty())
                run.screens.back().lines.push_back(line);
        }
        if (run.screens.empty()) run.screens.push_back({"none", {}});
        std::istringstream sounds(ReadBytes(sound_file));
        for (std::string line; std::getline(sounds, line);) {
            const size_t blank = line.find(' ');
            run.sounds.push_back(blank == std::string::npos ? line : line.substr(blank + 1));
        }
        if (fs::exists(dir / "menu-started")) run.menu_arguments = ReadBytes(dir / "menu-started");
        return run;
    }

    fs::path dir;
    fs::path drive;
};

// The keys that take the tutor from the loading report to the set-number prompt.
inline const std::string kToPrompt = "UNTIL \"(Press A Key)\" ENTER UNTIL \"Choose from\" ";
inline const std::string kQuit = " F10 UNTIL \"Y/N\" y";

}  // namespace startup_e2e
