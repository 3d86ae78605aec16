// Runs the real build/lexi001 headless, as the menu program would start it, in a fresh folder
// mapped as drive C that holds the learner's configuration record, the input text and a stand-in
// menu program LEXI (a shell script that writes down the options it was started with).
#pragma once

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>


extern char** environ;

namespace listproc_e2e {

namespace fs = std::filesystem;

inline std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The screen dumps of one run: "snap 1", "snap 2" ... and "end", 25 rows each.
using Screens = std::map<std::string, std::vector<std::string>>;

inline Screens ReadScreens(const fs::path& path) {
    Screens screens;
    std::ifstream in(path);
    std::string line;
    std::vector<std::string>* current = nullptr;
    while (std::getline(in, line)) {
        if (line.rfind("--- ", 0) == 0) {
            current = &screens[line.substr(4)];
            continue;
        }
        if (current) current->push_back(line);
    }
    return screens;
}

struct RunResult {
    int status = -1;
    Screens screens;
    std::string sound_log;
    // The lines the menu program was started with, or none when it was not started.
    std::vector<std::string> menu_arguments;
    bool menu_started = false;

    // Row (1-based) of a dump; empty when the dump is missing.
    std::string Row(const std::string& dump, int row) const {
        auto it = screens.find(dump);
        if (it == screens.end() || row < 1 || static_cast<size_t>(row) > it->second.size()) return {};
        return it->second[row - 1];
    }
    bool Shows(const std::string& dump, const std::string& text) const {
        auto it = screens.find(dump);
        if (it == screens.end()) return false;
        for (const std::string& line : it->second)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
};

class Lexi001 {
public:
    Lexi001() {
        drive_c_ = MakeFolder();
        logs_ = MakeFolder();
        WriteBytes(drive_c_ / "LEXI",
                   "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/../" +
                       logs_.filename().string() + "/menu-args.txt\"\n");
        fs::permissions(drive_c_ / "LEXI", fs::perms::owner_all);
    }
    ~Lexi001() {
        std::error_code error;
        fs::remove_all(drive_c_, error);
        fs::remove_all(logs_, error);
    }
    Lexi001(const Lexi001&) = delete;
    Lexi001& operator=(const Lexi001&) = delete;

    const fs::path& drive_c() const { return drive_c_; }

    void Write(const std::string& name, const std::string& bytes) const {
        WriteBytes(drive_c_ / name, bytes);
    }
    std::string Read(const std::string& name) const { return ReadBytes(drive_c_ / name); }
    bool Exists(const std::string& name) const { return fs::exists(drive_c_ / name); }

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
        return {"--menu-flag", "-1",   "--user",  "Ann",  "--program-dir", "C:\\",
                "--data-dir",  "C:\\", "--input", input,  "--output",      output,
                "--option",    std::to_string(option)};
    }

    RunResult Run(const std::vector<std::string>& launch, const std::string& keys,
                  const std::vector<std::string>& platform_extra = {}) const {
        const fs::path screen = logs_ / "screen.txt";
        const fs::path sound = logs_ / "sound.txt";
        const fs::path menu = logs_ / "menu-args.txt";
        fs::remove(menu);
        fs::remove(screen);  // dumps are appended to what the file holds
        std::vector<std::string> args = {LEXI_BINARY_DIR "/lexi001", "--headless",
                                         "--clock",     "2026-01-05 10:00:00",
                                         "--keys",      keys,
                                         "--screen-text", screen.string(),
                                         "--sound-log", sound.string(),
                                         "--drive",     "C=" + drive_c_.string()};
        args.insert(args.end(), platform_extra.begin(), platform_extra.end());
        args.insert(args.end(), launch.begin(), launch.end());
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);

        RunResult result;
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return result;
        int status = 0;
        waitpid(pid, &status, 0);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.screens = ReadScreens(screen);
        result.sound_log = ReadBytes(sound);
        result.menu_started = fs::exists(menu);
        std::ifstream in(menu);
        for (std::string line; std::getline(in, line);) result.menu_arguments.push_back(line);
        return result;
    }

private:
    static fs::path MakeFolder() {
        char pattern[] = "/tmp/lexi001-e2e-XXXXXX";
        const char* made = mkdtemp(pattern);
        return made ? fs::path(made) : fs::temp_directory_path();
    }

    fs::path drive_c_;
    fs::path logs_;
};

// A line as the processor centres it: half the rest of the 80 columns, halves to even.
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
