// Several build/lexi at once on one data folder, as a school runs them from a file server: one
// in a real window under a virtual X server holding Ann (in a build without the window, a
// stand-in process holds her), three headless ones practising Bob, Cy and Dee at the same
// moment, and a fourth that finds Ann in use. Then the holder is killed outright, and Ann is
// free again. Every score record and history line of the three is there and whole.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "tests/menu_e2e/menu_records.h"
#include "tests/support/program_run.h"

namespace menu_e2e {
namespace {

using lexi_test::Dumps;
using lexi_test::ProgramFolder;
namespace fs = std::filesystem;

constexpr const char* kWords = "cat\r\ndog\r\nsun\r\nhat\r\npen\r\n";
constexpr size_t kScoreRecordBytes = 105;
constexpr int kSetsEach = 2;

std::string HostName() {
    char name[256] = {};
    return gethostname(name, sizeof name - 1) == 0 ? name : "";
}

// From the picker, opens the learner on row `row` (0 = first) and practises `sets` sets of five
// in Test mode, every word right, then leaves.
std::string PractiseScript(int row, const std::string& name, int sets) {
    std::string keys = Until("4 learners");
    for (int i = 0; i < row; ++i) keys += "DOWN ";
    keys += "ENTER " + Until("Hello, " + name + "!");
    for (int set = 0; set < sets; ++set) {
        keys += "1 " + Until("(Press A Key)") + "ENTER " + Until("Choose from") +
                "WAIT 40 1 ENTER " + Until("ENTER=Accept") + "WAIT 10 ENTER ";
        const char* const words[] = {"cat", "dog", "sun", "hat", "pen"};
        for (int k = 0; k < 5; ++k)
            keys += Until("#" + std::to_string(k + 1) + " of 5") + "\"" + words[k] + "\" ENTER ";
        keys += Until("Your grade is") + "ENTER " + Until("Any Other=Skip") + "ESC " +
                Until("Choose from") + "WAIT 40 F10 " + Until("Y/N") + "y " +
                Until("Hello, " + name + "!");
    }
    return keys + "SNAP ESC ESC " + Until("Leave") + "Y";
}

// A headless lexi on `drive`, its dumps in `own` (each run its own, as they run at once).
Dumps RunOnDrive(const ProgramFolder& own, const fs::path& drive, const std::string& keys) {
    std::vector<std::string> command = {LEXI_BINARY_DIR "/lexi", "--headless", "--clock",
                                        "2026-01-05 10:00:00",   "--keys",     keys};
    for (const std::string& option : own.DumpOptions()) command.push_back(option);
    command.push_back("--drive");
    command.push_back("C=" + drive.string());
    return own.Exec(command);
}

bool Have(const char* tool) {
    return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

// lexi in a window under Xvfb with Ann's menu open, until killed. Its pid is written to
// `pid_file` once Ann's menu is open. The pid of xvfb-run, or -1.
pid_t StartWindowOnAnn(const fs::path& dir, const fs::path& drive, const fs::path& pid_file) {
    const fs::path script = dir / "window.sh";
    lexi_test::WriteBytes(script,
                          "#!/bin/bash\n"
                          "set -u\n"
                          "export SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME=\"$3/config\"\n"
                          "unset SDL_VIDEODRIVER\n"
                          "\"$1\" --drive \"C=$2\" &\n"
                          "lexi=$!\n"
                          "window=\n"
                          "for _ in $(seq 150); do\n"
                          "  window=$(xdotool search --onlyvisible --name LEXIVANT | head -1)\n"
                          "  [ -n \"$window\" ] && break\n"
                          "  kill -0 $lexi 2>/dev/null || exit 1\n"
                          "  sleep 0.2\n"
                          "done\n"
                          "[ -n \"$window\" ] || { kill -9 $lexi; exit 1; }\n"
                          "sleep 1\n"
                          "xdotool windowfocus --sync \"$window\" key Return\n"
                          "sleep 1\n"
                          "echo $lexi > \"$4.tmp\" && mv \"$4.tmp\" \"$4\"\n"
                          "wait $lexi\n");
    fs::permissions(script, fs::perms::owner_all);
    const pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        const std::string binary = LEXI_BINARY_DIR "/lexi";
        execlp("xvfb-run", "xvfb-run", "-a", "-s", "-screen 0 1024x768x24", script.c_str(),
               binary.c_str(), drive.c_str(), dir.c_str(), pid_file.c_str(), nullptr);
        _exit(127);
    }
    return pid;
}

// Without a window to be had (a build without it): a stand-in for the machine that has Ann open,
// holding her lock as a lexi does (a headless lexi's clock is virtual, so it cannot wait at her
// menu in real time).
pid_t HoldAnnElsewhere(const fs::path& drive) {
    int ready[2];
    if (pipe(ready) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        const int fd = ::open((drive / ".ANN.lock").c_str(), O_RDWR | O_CREAT, 0666);
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        const std::string host = HostName() + "\n";
        if (fd < 0 || ::fcntl(fd, F_OFD_SETLK, &lock) != 0 ||
            ::write(fd, host.data(), host.size()) < 0 || ::write(ready[1], "y", 1) != 1)
            _exit(1);
        for (;;) pause();
    }
    ::close(ready[1]);
    char byte = 0;
    const bool held = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    return held ? pid : -1;
}

TEST(SharedFolder, ManyLexiAtOnceEachWithALearnerOfTheirOwn) {
    ProgramFolder shared("shared-folder");
    std::string record = DefaultRecord();
    PutInt(record, 2, -1);  // Test mode
    for (const char* stem : {"ANN", "BOB", "CY", "DEE"}) {
        shared.Write(std::string(stem) + ".CFG", record);
        shared.Write(std::string(stem) + ".INI", "history=on\r\n");
    }
    shared.Write("WORDS.LST", kWords);

    // Ann is opened first, in the window when there is a display server to be had.
    ProgramFolder holder_dumps("shared-holder");
    const fs::path pid_file = holder_dumps.dir() / "lexi.pid";
    pid_t holder = -1, ann_lexi = -1;
    if (Have("xvfb-run") && Have("xdotool") && Have("Xvfb")) {
        holder = StartWindowOnAnn(holder_dumps.dir(), shared.drive(), pid_file);
        for (int i = 0; i < 600 && !fs::exists(pid_file) && waitpid(holder, nullptr, WNOHANG) == 0;
             ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (fs::exists(pid_file)) {
            ann_lexi = std::stoi(lexi_test::ReadBytes(pid_file));
        } else {
            // A build without the window (or a server that would not start): headless after all.
            kill(-holder, SIGKILL);
            waitpid(holder, nullptr, 0);
            holder = -1;
        }
    }
    if (ann_lexi <= 0) holder = ann_lexi = HoldAnnElsewhere(shared.drive());
    ASSERT_GT(ann_lexi, 0);
    // Whatever fails below, the holder goes with the test: left running, it would keep the
    // test's output open and ctest waiting on it.
    struct EndHolder {
        pid_t pid;
        bool ended = false;
        ~EndHolder() {
            if (ended) return;
            if (kill(-pid, SIGKILL) != 0) kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    } end_holder{holder};

    // Three learners practised at once, and Ann looked at from a fourth.
    struct Practice {
        int row;
        const char* name;
        const char* stem;
    };
    const Practice practices[] = {{1, "Bob", "BOB"}, {2, "Cy", "CY"}, {3, "Dee", "DEE"}};
    std::vector<std::unique_ptr<ProgramFolder>> dumps;
    std::vector<Dumps> runs(4);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < 4; ++i)
        dumps.push_back(std::make_unique<ProgramFolder>("shared-run" + std::to_string(i)));
    for (size_t i = 0; i < 3; ++i)
        threads.emplace_back([&, i] {
            runs[i] = RunOnDrive(*dumps[i], shared.drive(),
                                 PractiseScript(practices[i].row, practices[i].name, kSetsEach));
        });
    threads.emplace_back([&] {
        runs[3] =
            RunOnDrive(*dumps[3], shared.drive(),
                       Until("4 learners") + "SNAP ENTER " + Until("Hello, Ann!") + "1 " +
                           Until("(Press A Key)") + "SNAP ENTER ESC ESC " + Until("Leave") + "Y");
    });
    for (std::thread& thread : threads) thread.join();

    const std::string in_use = "in use on " + HostName();
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(practices[i].name);
        ASSERT_EQ(runs[i].status, 0) << runs[i].end().Text();
        EXPECT_TRUE(runs[i].snap(1).Shows("1-7=Choose")) << runs[i].snap(1).Text();
    }
    ASSERT_EQ(runs[3].status, 0) << runs[3].end().Text();
    EXPECT_TRUE(runs[3].snap(1).Shows("Ann                  WORDS.LST      " + in_use))
        << runs[3].snap(1).Text();
    EXPECT_TRUE(runs[3].snap(2).Shows("Ann is " + in_use + ".")) << runs[3].snap(2).Text();

    // Killed outright, the holder leaves Ann free.
    ASSERT_EQ(kill(ann_lexi, SIGKILL), 0);
    ASSERT_EQ(waitpid(holder, nullptr, 0), holder);
    end_holder.ended = true;
    ProgramFolder after_dumps("shared-after");
    const Dumps after = RunOnDrive(after_dumps, shared.drive(),
                                   Until("4 learners") + "SNAP ENTER " + Until("Hello, Ann!") +
                                       "SNAP ESC ESC " + Until("Leave") + "Y");
    ASSERT_EQ(after.status, 0) << after.end().Text();
    EXPECT_FALSE(after.snap(1).Shows("in use")) << after.snap(1).Text();
    EXPECT_TRUE(after.snap(2).Shows("1-7=Choose")) << after.snap(2).Text();

    // Every set's record and every attempt's line, whole.
    for (const Practice& practice : practices) {
        SCOPED_TRACE(practice.name);
        const std::string scores = shared.Read(std::string(practice.stem) + ".DAT");
        ASSERT_FALSE(scores.empty());
        EXPECT_EQ(scores.size(), kScoreRecordBytes * kSetsEach);
        const std::string history = shared.Read(std::string(practice.stem) + ".HIS");
        size_t attempts = 0;
        for (size_t at = history.find("\r\n") + 2; at < history.size(); ++attempts) {
            const size_t end = history.find("\r\n", at);
            ASSERT_NE(end, std::string::npos) << "a line cut off: " << history.substr(at);
            const std::string line = history.substr(at, end - at);
            EXPECT_EQ(line.rfind("01-05-2026,", 0), 0u) << line;
            EXPECT_NE(line.find(",WORDS.LST,"), std::string::npos) << line;
            EXPECT_EQ(std::count(line.begin(), line.end(), ','), 8) << line;
            at = end + 2;
        }
        EXPECT_EQ(attempts, 5u * kSetsEach) << history;
    }
}

}  // namespace
}  // namespace menu_e2e
