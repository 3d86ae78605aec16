// Where lexi --print writes: a plain file or a new one, never a folder, pipe, device or socket
// made into a plain file; a link stays a link; the old file's permissions stay.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>

#include "menu/print_command.h"
#include "platform/backends/null/null_host.h"
#include "tests/menu_print/print_data.h"

namespace menu {
namespace {

namespace fs = std::filesystem;
using platform::testing::TestFolder;

struct PrintRun {
    int status = 0;
    std::string error;
};

// Runs the command inside the test process with a fixed clock and the test folder as drive C. Only
// the output path differs between calls, so a difference in outcome comes from what stands at that
// path.
PrintRun PrintScoresTo(const TestFolder& folder, const fs::path& out) {
    ::testing::internal::CaptureStderr();
    PrintRun run;
    platform::NullHost host;
    run.status =
        RunPrintCommand({"--drive", "C=" + folder.path().string(), "--clock", "2026-03-21 12:00:00",
                         "--print", "scores", "--out", out.string()},
                        host);
    run.error = ::testing::internal::GetCapturedStderr();
    return run;
}

// Follows links, and gives 0 when nothing can be read at the path, which matches none of the modes
// expected here. The result still holds the file type, so callers mask it with 07777.
mode_t ModeOf(const fs::path& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? info.st_mode : 0;
}

TEST(PrintOutput, WhatIsNoPlainFileIsRefusedAndStaysWhatItWas) {
    TestFolder folder;
    testing::PutAnn(folder);
    const fs::path fifo = folder.path() / "pipe";
    // Opening a pipe for writing normally blocks until somebody reads from it, so a command that
    // opened first and looked later would hang here.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    const fs::path socket_path = folder.path() / "sock";
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address starts out zeroed and at most its size less one is copied, so the path always
    // ends in a zero byte.
    socket_path.string().copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const fs::path device = folder.path() / "null";
    // A device node needs the right to make one; without it the case is left out.
    const bool have_device = mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    // Link targets are read from the link's own folder, so "pipe" is the FIFO made above, while
    // the second target has neither its folder nor its file.
    fs::create_symlink("pipe", folder.path() / "to-pipe");
    fs::create_symlink("gone/away.csv", folder.path() / "to-nothing");

    const struct {
        fs::path out;
        const char* said;
        mode_t kind;  // what the entry must still be afterwards
    } cases[] = {
        {folder.path(), "it is a folder", S_IFDIR},
        {fifo, "it is a named pipe (FIFO), not a plain file", S_IFIFO},
        {socket_path, "it is a socket, not a plain file", S_IFSOCK},
        {device, "it is a device, not a plain file", S_IFCHR},
        {folder.path() / "to-pipe", "it is a named pipe (FIFO), not a plain file", S_IFLNK},
        {folder.path() / "to-nothing", "it is a symbolic link that leads nowhere", S_IFLNK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.out.string());
        if (c.kind == S_IFCHR && !have_device) continue;
        const PrintRun run = PrintScoresTo(folder, c.out);
        EXPECT_EQ(run.status, 2);
        // The whole text is compared, so any additional warning on stderr fails the case too.
        EXPECT_EQ(run.error, "lexi: Cannot write " + c.out.string() + ": " + c.said + ".\n");
        // lstat looks at the link itself. For "to-pipe" the message speaks of the pipe it leads
        // to, yet the entry must still be a link.
        struct stat info {};
        ASSERT_EQ(lstat(c.out.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & S_IFMT, c.kind);
    }
    close(listener);
    for (const auto& entry : fs::directory_iterator(folder.path()))
        EXPECT_NE(entry.path().filename().string()[0], '.') << "no temporary file left behind";
}

TEST(PrintOutput, ALinkStaysALinkAndTheFileItLeadsToIsReplacedWithItsPermissions) {
    TestFolder folder;
    testing::PutAnn(folder);
    fs::create_directories(folder.path() / "reports");
    const fs::path real = folder.path() / "reports" / "scores.csv";
    folder.Put("reports/scores.csv", "old");
    // 0600 is narrower than the 0644 a new file gets under the usual mask, so a replacement that
    // forgot the old permissions would show.
    fs::permissions(real, fs::perms(0600));
    const fs::path link = folder.path() / "latest.csv";
    fs::create_symlink("reports/scores.csv", link);

    const PrintRun run = PrintScoresTo(folder, link);
    ASSERT_EQ(run.status, 0) << run.error;
    EXPECT_TRUE(fs::is_symlink(link));
    // rfind with position 0 can match only at the very start, so this asks whether the file now
    // begins with the CSV heading.
    EXPECT_EQ(folder.Get("reports/scores.csv").rfind("learner,", 0), 0u);
    EXPECT_EQ(ModeOf(real) & 07777, 0600u);
}

TEST(PrintOutput, APlainFileKeepsItsPermissionsAndANewOneGetsTheUsualOnes) {
    TestFolder folder;
    testing::PutAnn(folder);
    folder.Put("kept.csv", "old");
    // Group may read and others may not, again unlike a new file's 0644, so the check cannot pass
    // by chance under that mask.
    fs::permissions(folder.path() / "kept.csv", fs::perms(0640));
    ASSERT_EQ(PrintScoresTo(folder, folder.path() / "kept.csv").status, 0);
    EXPECT_EQ(ModeOf(folder.path() / "kept.csv") & 07777, 0640u);
    EXPECT_NE(folder.Get("kept.csv"), "old");

    // The mask belongs to the whole process and varies with whoever starts the tests. With 022 a
    // new file's 0666 becomes 0644, and the old mask is put back for the tests that follow.
    const mode_t mask = umask(022);
    ASSERT_EQ(PrintScoresTo(folder, folder.path() / "new.csv").status, 0);
    umask(mask);
    EXPECT_EQ(ModeOf(folder.path() / "new.csv") & 07777, 0644u);
}

}  // namespace
}  // namespace menu
