// Learners' locks between runs: another run's lock is seen with its host name and refused, a run's
// own lock is shared, and a lock goes with the process that held it, even when it is killed.
#include "menu/learner_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "menu/folder.h"
#include "tests/machine/drive_fixture.h"

namespace menu {
namespace {

namespace fs = std::filesystem;

// Plays the rival for a lock from within the test's own process, so most tests here need no second
// process.
class LearnerLockTest : public machine::testing::DriveTest {
  protected:
    // Another machine's lexi, as the file server sees it: a lock on the file and its name in it.
    // -1 when the lock is someone else's already.
    int HoldAsAnotherMachine(const std::string& lock_file, const std::string& host) {
        // The file is opened without O_TRUNC: an attempt that fails to get the lock must not wipe
        // the name its holder wrote.
        const int fd = ::open((folder_ / lock_file).c_str(), O_RDWR | O_CREAT, 0666);
        EXPECT_GE(fd, 0);
        // The zeroed fields matter: a start and length of 0 cover the whole file however long it
        // grows, and open file description locks require l_pid to be 0.
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        // An open file description lock belongs to this open of the file, not to the process. A
        // plain F_SETLK lock would not conflict with another one of the same process, so it could
        // not stand for another machine.
        if (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
            ::close(fd);
            return -1;
        }
        // The old name is cleared only once the lock is held, so a shorter name leaves no tail of
        // a longer one.
        EXPECT_EQ(::ftruncate(fd, 0), 0);
        EXPECT_EQ(::write(fd, host.data(), host.size()), static_cast<ssize_t>(host.size()));
        // The lock lives as long as this descriptor, so the caller must close it to let go.
        return fd;
    }
};

TEST_F(LearnerLockTest, AnotherMachinesLearnerIsRefusedWithItsHostNameUntilItLetsGo) {
    const int other = HoldAsAnotherMachine(".ANN.lock", "PC-12\n");
    ASSERT_GE(other, 0);
    // Every spelling of the learner's files names the one lock.
    for (const char* user : {"Ann", "ANN", "ann"}) {
        SCOPED_TRACE(user);
        LockAttempt attempt = TakeLearnerLock(pc(), "C:\\", user);
        EXPECT_FALSE(attempt.taken());
        // The name was written with a line end, which is not part of what comes back.
        EXPECT_EQ(attempt.holder, "PC-12");
        EXPECT_EQ(LearnerLockHolder(pc(), "C:\\", user), std::optional<std::string>("PC-12"));
    }
    EXPECT_EQ(InUseText("PC-12"), "in use on PC-12");
    EXPECT_TRUE(TakeLearnerLock(pc(), "C:\\", "Bob").taken()) << "one learner's lock only";

    ::close(other);
    // The file and the name in it are still there after the close. Only the lock itself tells
    // whether a learner is in use, so a leftover file blocks nobody.
    EXPECT_EQ(LearnerLockHolder(pc(), "C:\\", "Ann"), std::nullopt);
    EXPECT_TRUE(TakeLearnerLock(pc(), "C:\\", "Ann").taken());
}

TEST_F(LearnerLockTest, TheHoldersNameIsShownAsTextOnlyAndAMomentWithoutItSaysAnotherComputer) {
    struct Case {
        const char* written;
        const char* shown;
    };
    // An empty file is a holder that has locked but not yet written its name: the lock is still
    // refused, with an empty name. Otherwise only the first line counts, without its carriage
    // return, and the escape byte becomes a question mark so that it cannot steer a terminal.
    const Case cases[] = {
        {"", ""},
        {"school-pc\r\nmore", "school-pc"},
        {"bad\x1b[2Jname", "bad?[2Jname"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        const int other = HoldAsAnotherMachine(".BEN LEE.lock", c.written);
        ASSERT_GE(other, 0);
        const LockAttempt attempt = TakeLearnerLock(pc(), "C:\\", "Ben Lee");
        EXPECT_FALSE(attempt.taken());
        EXPECT_EQ(attempt.holder, c.shown);
        ::close(other);
    }
    EXPECT_EQ(InUseText(""), "in use on another computer");
}

TEST_F(LearnerLockTest, ARunSharesItsOwnLockAndLetsGoWithItsLastHandle) {
    LockAttempt first = TakeLearnerLock(pc(), "C:\\", "Benjamin Lee");
    ASSERT_TRUE(first.taken());
    // "Benjamin" and "Benjamin Lee" share files, so they share the lock.
    LockAttempt second = TakeLearnerLock(pc(), "C:\\", "BENJAMIN");
    EXPECT_TRUE(second.taken());
    // The lock is held at this point, but the holder asked for is another run, so a run's own lock
    // gives no name.
    EXPECT_EQ(LearnerLockHolder(pc(), "C:\\", "Benjamin"), std::nullopt) << "this run's own";

    char host[256] = {};
    // One byte is held back from the zeroed buffer because gethostname need not end a cut-off name
    // with a null.
    ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
    std::ifstream written(folder_ / ".BENJAMIN.lock");
    std::string line;
    std::getline(written, line);
    EXPECT_EQ(line, host);

    // The two handles share one lock, so letting go of the first must leave the file locked for
    // the second.
    first.lock.Release();
    EXPECT_EQ(HoldAsAnotherMachine(".BENJAMIN.lock", "x"), -1) << "the second handle holds it";
    second.lock.Release();
    const int other = HoldAsAnotherMachine(".BENJAMIN.lock", "x");
    EXPECT_GE(other, 0) << "the last handle gone, the lock goes";
    ::close(other);
}

TEST_F(LearnerLockTest, AKeptLockOutlivesItsHandleUntilItIsLetGo) {
    {
        LockAttempt attempt = TakeLearnerLock(pc(), "C:\\", "Ann");
        ASSERT_TRUE(attempt.taken());
        // Without this the lock would go with the attempt at the closing brace. Moving it out
        // hands it to a keeper that outlives the block.
        KeepLearnerLock(std::move(attempt.lock));
    }
    EXPECT_EQ(HoldAsAnotherMachine(".ANN.lock", "x"), -1);
    LockAttempt again = TakeLearnerLock(pc(), "C:\\", "Ann");
    EXPECT_TRUE(again.taken());
    // This drops the kept handle only. The one taken again above still counts, so the lock goes at
    // its Release.
    KeepNoLearnerLock();
    EXPECT_EQ(HoldAsAnotherMachine(".ANN.lock", "x"), -1) << "the menu's handle holds it";
    again.lock.Release();
    const int other = HoldAsAnotherMachine(".ANN.lock", "x");
    EXPECT_GE(other, 0);
    ::close(other);
}

TEST_F(LearnerLockTest, AKilledHolderLeavesNoLockBehind) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child sets up a machine of its own on the same folder, as a separate run would,
        // instead of using the parent's.
        machine::testing::HeadlessPc machine;
        machine.pc.disk().MapDrive('C', folder_);
        LockAttempt attempt = TakeLearnerLock(machine.pc, "C:\\", "Ann");
        const char byte = attempt.taken() ? 'y' : 'n';
        // The byte tells the parent that the attempt is over, so its checks cannot run too early.
        // On failure the child leaves by _exit, which keeps it out of the parent's test run and
        // clean-up.
        if (::write(ready[1], &byte, 1) != 1) _exit(1);
        // The child must never return from here: it holds the lock until SIGKILL, which runs no
        // destructor, so only the system can free it.
        for (;;) pause();
    }
    ::close(ready[1]);
    char byte = 0;
    // The parent has closed its own writing end, so a child that dies early makes this read return
    // 0 instead of waiting for ever.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(byte, 'y');
    EXPECT_FALSE(TakeLearnerLock(pc(), "C:\\", "Ann").taken());
    EXPECT_TRUE(LearnerLockHolder(pc(), "C:\\", "Ann").has_value());

    ASSERT_EQ(kill(child, SIGKILL), 0);
    // kill only sends the signal. Waiting makes sure the child is gone and its files are closed
    // before the lock is looked at.
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    EXPECT_EQ(LearnerLockHolder(pc(), "C:\\", "Ann"), std::nullopt);
    EXPECT_TRUE(TakeLearnerLock(pc(), "C:\\", "Ann").taken());
}

TEST_F(LearnerLockTest, AFolderNobodyCanWriteGrantsTheLockWithoutAFile) {
    // Permission bits do not stop root, so the folder would stay writable and the case could not
    // be made.
    if (geteuid() == 0) GTEST_SKIP() << "root writes a read-only folder";
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_TRUE(TakeLearnerLock(pc(), "C:\\", "Ann").taken());
    EXPECT_FALSE(fs::exists(folder_ / ".ANN.lock"));
}

TEST_F(LearnerLockTest, LockFilesAreNoDosFiles) {
    std::ofstream(folder_ / "ANN.CFG") << "x";
    LockAttempt attempt = TakeLearnerLock(pc(), "C:\\", "Ann");
    ASSERT_TRUE(attempt.taken());
    // The three patterns would catch the lock file as any file, by the learner's stem and by its
    // ending. Only its absence is checked, not what else is listed.
    for (const char* pattern : {"*.*", "ANN.*", "*.LOCK"}) {
        SCOPED_TRACE(pattern);
        const std::vector<std::string> names = ListFiles(pc(), "C:\\", pattern);
        EXPECT_EQ(std::count(names.begin(), names.end(), ".ANN.lock"), 0);
    }
}

}  // namespace
}  // namespace menu
