// Runs a real program of the build headless, in a folder of its own that it maps as drive C, and
// reads back what it left as a user would see it: the screen dumps, the screenshots, the sound
// log, what it wrote on stderr, the files of the drive and the options it started the menu
// program with. Every whole-program test starts its programs through here.
//
// With LEXI_CAPTURE_DIR set, every run also leaves a copy of all it left behind (screen text,
// screenshots, sound log, stderr, stdout, the menu note and the folders with drive C) in
// $LEXI_CAPTURE_DIR/<suite>.<test>/<run>/, so that two builds can be compared with diff -r.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/png.h"
#include "tests/screen_cells.h"

namespace lexi_test {

namespace fs = std::filesystem;

inline std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// One screen dump: "snap N" or "end" and its 25 rows as UTF-8, trailing blanks removed.
struct Screen {
    std::string label;
    std::vector<std::string> lines;

    // Row (1-based); empty past the dump.
    std::string Row(int row) const {
        return row >= 1 && row <= static_cast<int>(lines.size())
                   ? lines[static_cast<size_t>(row - 1)]
                   : "";
    }
    // Columns first..last (1-based) of a row, one screen character each, blank past its end.
    std::string Columns(int row, int first, int last) const {
        return CellColumns(Row(row), first, last);
    }
    bool Shows(const std::string& text) const {
        for (const std::string& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    std::string Text() const {
        std::string all;
        for (const std::string& line : lines) all += line + "\n";
        return all;
    }
};

inline std::vector<Screen> ParseScreens(const std::string& text) {
    std::vector<Screen> screens;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("--- ", 0) == 0)
            screens.push_back({line.substr(4), {}});
        else if (!screens.empty())
            screens.back().lines.push_back(line);
    }
    return screens;
}

// What one run left behind.
struct Dumps {
    int status = -1;  // the exit status; -1 when the program did not end by itself
    std::vector<Screen>
        screens;            // every SNAP in order, then the end; "none" when nothing was dumped
    std::string sound_log;  // as written
    std::vector<std::string> sounds;  // its lines without their times
    std::string errors;               // what the program wrote on stderr
    std::string output;               // and on stdout
    bool menu_started = false;        // the stand-in menu program ran
    std::string menu_arguments;       // its options, one a line; empty when it did not run
    fs::path screenshot;              // FILE.png of --screenshot: the end; FILE-N.png snap N

    const Screen& end() const { return screens.back(); }
    const Screen& snap(size_t n) const { return Dump("snap " + std::to_string(n)); }
    const Screen& Dump(const std::string& label) const {
        static const Screen none;
        for (const Screen& screen : screens)
            if (screen.label == label) return screen;
        return none;
    }
    std::string Row(const std::string& label, int row) const { return Dump(label).Row(row); }
    bool Shows(const std::string& label, const std::string& text) const {
        return Dump(label).Shows(text);
    }

    // Index of the first sound at or after `from` that is `line`, or -1.
    int FindSound(const std::string& line, int from = 0) const {
        for (size_t i = static_cast<size_t>(std::max(from, 0)); i < sounds.size(); ++i)
            if (sounds[i] == line) return static_cast<int>(i);
        return -1;
    }
    int CountSound(const std::string& line) const {
        int n = 0;
        for (const std::string& sound : sounds) n += sound == line;
        return n;
    }
    // The screenshot of snap N, or of the end for 0.
    fs::path Screenshot(int snap = 0) const {
        if (snap == 0) return screenshot;
        fs::path numbered = screenshot;
        numbered.replace_filename(screenshot.stem().string() + "-" + std::to_string(snap) + ".png");
        return numbered;
    }
    // That screenshot as colour numbers; none when it was not written.
    std::optional<platform::IndexedFrame> Picture(int snap = 0) const {
        return platform::ReadPng(Screenshot(snap).string());
    }
};

// How to start one run: a program of the build folder, headless, with drive C mapped to the
// folder's drive; `options` are further platform options, `launch` the launch block, last.
struct Start {
    std::string program;  // "lexi000", "lexi001" or "lexi"
    std::string keys;
    std::vector<std::string> launch;
    std::vector<std::string> options;
    std::string clock = "2026-01-05 10:00:00";
    bool screenshot = false;  // --screenshot into the folder, read back through Dumps::Screenshot
};

// A test's own folder in /tmp: `drive()` is drive C, the dumps lie beside it. The folder is
// removed at the end unless the test failed, so that a failure can be looked at.
class ProgramFolder {
  public:
    explicit ProgramFolder(const std::string& tag) {
        std::string pattern = (fs::temp_directory_path() / ("lexi-" + tag + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "no folder " << pattern;
        dir_ = pattern;
        drive_ = dir_ / "c";
        fs::create_directories(drive_);
    }
    ~ProgramFolder() {
        std::error_code error;
        if (!::testing::Test::HasFailure()) fs::remove_all(dir_, error);
    }
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    const fs::path& dir() const { return dir_; }
    const fs::path& drive() const { return drive_; }
    fs::path File(const std::string& name) const { return drive_ / name; }
    void Write(const std::string& name, const std::string& bytes) const {
        WriteBytes(File(name), bytes);
    }
    std::string Read(const std::string& name) const { return ReadBytes(File(name)); }
    bool Exists(const std::string& name) const { return fs::exists(File(name)); }

    // A stand-in for the menu program on drive C: a shell script that notes its options, one a
    // line, outside the drive, and ends.
    void AddMenuStandIn(const std::string& name = "LEXI") const {
        Write(name, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + MenuNote().string() + "\"\n");
        fs::permissions(File(name), fs::perms::owner_all);
    }

    // The dump options that Exec reads back.
    std::vector<std::string> DumpOptions() const {
        return {"--screen-text", ScreenFile().string(), "--sound-log", SoundFile().string()};
    }

    Dumps Run(const Start& start) const {
        std::vector<std::string> command = {std::string(LEXI_BINARY_DIR "/") + start.program,
                                            "--headless",
                                            "--clock",
                                            start.clock,
                                            "--keys",
                                            start.keys};
        for (const std::string& option : DumpOptions()) command.push_back(option);
        command.push_back("--drive");
        command.push_back("C=" + drive_.string());
        if (start.screenshot) {
            command.push_back("--screenshot");
            command.push_back(ShotFile().string());
        }
        command.insert(command.end(), start.options.begin(), start.options.end());
        command.insert(command.end(), start.launch.begin(), start.launch.end());
        return Exec(command);
    }

    // Runs `command` (a path and its arguments) in the folder and reads back the dumps at the
    // places DumpOptions names.
    Dumps Exec(std::vector<std::string> command) const {
        // Dumps are appended to what the files hold, and the note tells whether the menu ran.
        for (const fs::path& old :
             {ScreenFile(), SoundFile(), ShotFile(), MenuNote(), ErrorFile(), OutputFile()})
            fs::remove(old);
        Dumps dumps;
        const pid_t pid = fork();
        if (pid == 0) {
            std::vector<char*> argv;
            for (std::string& word : command) argv.push_back(word.data());
            argv.push_back(nullptr);
            const int errors = ::open(ErrorFile().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int output = ::open(OutputFile().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (errors < 0 || dup2(errors, STDERR_FILENO) < 0 || output < 0 ||
                dup2(output, STDOUT_FILENO) < 0 || chdir(dir_.c_str()) != 0)
                _exit(126);
            execv(argv[0], argv.data());
            _exit(127);
        }
        int wstatus = 0;
        if (pid > 0) waitpid(pid, &wstatus, 0);
        dumps.status = pid > 0 && WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
        dumps.screens = ParseScreens(ReadBytes(ScreenFile()));
        if (dumps.screens.empty()) dumps.screens.push_back({"none", {}});
        dumps.sound_log = ReadBytes(SoundFile());
        std::istringstream sounds(dumps.sound_log);
        for (std::string line; std::getline(sounds, line);) {
            const size_t blank = line.find(' ');
            dumps.sounds.push_back(blank == std::string::npos ? line : line.substr(blank + 1));
        }
        dumps.errors = ReadBytes(ErrorFile());
        dumps.output = ReadBytes(OutputFile());
        // Shown as the test's own output, so that a sanitizer's report is not lost.
        if (!dumps.errors.empty()) std::cerr << dumps.errors;
        dumps.menu_started = fs::exists(MenuNote());
        dumps.menu_arguments = ReadBytes(MenuNote());
        dumps.screenshot = ShotFile();
        Capture();
        return dumps;
    }

  private:
    // The copy that LEXI_CAPTURE_DIR asks for. The test's own temporary folder name is replaced
    // in the files, and a PDF's creation time (the wall clock's, not the run's) is zeroed, so
    // that two runs of the same test compare equal.
    void Capture() const {
        const char* root = std::getenv("LEXI_CAPTURE_DIR");
        if (root == nullptr || *root == '\0') return;
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = test != nullptr
                               ? std::string(test->test_suite_name()) + "." + test->name()
                               : std::string("outside-a-test");
        std::replace(name.begin(), name.end(), '/', '_');
        static std::map<std::string, int> runs;
        const fs::path target = fs::path(root) / name / std::to_string(++runs[name]);
        std::error_code error;
        fs::remove_all(target, error);
        fs::create_directories(target, error);
        fs::copy(dir_, target, fs::copy_options::recursive | fs::copy_options::copy_symlinks,
                 error);
        std::vector<fs::path> links;
        for (const auto& entry : fs::recursive_directory_iterator(target, error))
            if (entry.is_symlink(error)) links.push_back(entry.path());
        // A link becomes a note of where it led, with temporary folder names left out.
        for (const fs::path& link : links) {
            const std::string to = fs::read_symlink(link, error).string();
            fs::remove(link, error);
            WriteBytes(link,
                       "link to " + std::regex_replace(to, std::regex("lexi-[^/]*-[A-Za-z0-9]{6}"),
                                                       "lexi-<folder>"));
        }
        for (const auto& entry : fs::recursive_directory_iterator(target, error)) {
            if (!entry.is_regular_file(error) || entry.path().extension() == ".png") continue;
            std::string text = ReadBytes(entry.path());
            bool changed = false;
            for (size_t at = text.find(dir_.string()); at != std::string::npos;
                 at = text.find(dir_.string(), at)) {
                text.replace(at, dir_.string().size(), "<folder>");
                changed = true;
            }
            const std::string stamp = "/CreationDate (D:";
            for (size_t at = text.find(stamp); at != std::string::npos;
                 at = text.find(stamp, at + 1))
                for (size_t i = at + stamp.size();
                     i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
                    text[i] = '0', changed = true;
            if (changed) WriteBytes(entry.path(), text);
        }
    }

    fs::path ScreenFile() const { return dir_ / "screen.txt"; }
    fs::path SoundFile() const { return dir_ / "sound.log"; }
    fs::path ShotFile() const { return dir_ / "shot.png"; }
    fs::path MenuNote() const { return dir_ / "menu-started"; }
    fs::path ErrorFile() const { return dir_ / "stderr.txt"; }
    fs::path OutputFile() const { return dir_ / "stdout.txt"; }

    fs::path dir_;
    fs::path drive_;
};

}  // namespace lexi_test
