// Whole-file replacement: the folder holds the old file or the whole new one whatever fails and
// wherever the program dies; and every failure of the disk says what went wrong.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/disk.h"
#include "tests/platform/disk_test_folder.h"
#include "tests/support/small_mount.h"

namespace platform {
namespace {

using testing::TestFolder;

struct DiskReplaceTest : ::testing::Test {
    DiskReplaceTest() { disk.MapDrive('C', folder.path()); }
    std::vector<std::string> Entries(const std::string& relative = "") const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path() / relative))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    TestFolder folder;
    Disk disk;
};

TEST_F(DiskReplaceTest, TheOldFileStaysUntilTheNewOneIsCommitted) {
    folder.Put("Spring.Lst", "old\r\n");
    std::filesystem::permissions(folder.path() / "Spring.Lst", std::filesystem::perms(0640));
    {
        auto replacement = disk.Replace("SPRING.LST");
        ASSERT_TRUE(replacement);
        EXPECT_TRUE(replacement->WriteLine("new"));
        ASSERT_TRUE(replacement->Finish());
        EXPECT_EQ(folder.Get("Spring.Lst"), "old\r\n") << "finished, not yet committed";
        ASSERT_TRUE(replacement->Commit());
    }
    EXPECT_EQ(folder.Get("Spring.Lst"), "new\r\n");
    EXPECT_EQ(Entries(), std::vector<std::string>{"Spring.Lst"}) << "the host's spelling stays";
    struct stat info {};
    ASSERT_EQ(stat((folder.path() / "Spring.Lst").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u) << "the old file's permissions carry over";

    {
        auto abandoned = disk.Replace("spring.lst");
        ASSERT_TRUE(abandoned);
        abandoned->WriteLine("never committed");
    }
    EXPECT_EQ(folder.Get("Spring.Lst"), "new\r\n");
    EXPECT_EQ(Entries(), std::vector<std::string>{"Spring.Lst"}) << "no temporary file left";

    ASSERT_TRUE(disk.ReplaceWhole("holidays1.words", "made"));
    EXPECT_EQ(folder.Get("HOLIDAYS.WOR"), "made") << "a new file gets its 8.3 capitals name";
}

// Every step of a replacement, in turn, fails or is the last the program does: the file is the
// old one or the whole new one, and a replacement that reports failure left the old one.
TEST_F(DiskReplaceTest, AFaultAtAnyStepLeavesTheOldFileOrTheWholeNewOne) {
    const std::string old_bytes = "old list\r\n";
    std::string new_bytes;
    for (int i = 0; i < 3000; ++i) new_bytes += "word" + std::to_string(i) + "\r\n";

    int steps = 0;
    folder.Put("LIST.LST", old_bytes);
    disk.SetFaultHook([&](DiskStep) {
        ++steps;
        return FaultAction::kGoOn;
    });
    ASSERT_TRUE(disk.ReplaceWhole("LIST.LST", new_bytes));
    ASSERT_GT(steps, 5) << "several writes, the flush, the close and the rename";

    for (const FaultAction action :
         {FaultAction::kKill, FaultAction::kFailFull, FaultAction::kFailHost}) {
        for (int at = 1; at <= steps; ++at) {
            SCOPED_TRACE("fault " + std::to_string(static_cast<int>(action)) + " at step " +
                         std::to_string(at));
            Disk fresh;
            fresh.MapDrive('C', folder.path());
            int step = 0;
            fresh.SetFaultHook(
                [&](DiskStep) { return ++step == at ? action : FaultAction::kGoOn; });
            folder.Put("LIST.LST", old_bytes);
            const DiskStatus status = fresh.ReplaceWhole("LIST.LST", new_bytes);
            const std::string now = folder.Get("LIST.LST");
            EXPECT_TRUE(now == old_bytes || now == new_bytes) << now.size() << " bytes";
            if (!status) {
                EXPECT_EQ(now, old_bytes);
            }
            if (action == FaultAction::kFailFull && !status) {
                EXPECT_EQ(status.error(), DiskError::kFull);
            }
            // A dead program leaves its temporary file; one that lived cleans up.
            if (action != FaultAction::kKill) {
                EXPECT_EQ(Entries(), std::vector<std::string>{"LIST.LST"});
            }
            for (const std::string& name : Entries())
                if (name != "LIST.LST") std::filesystem::remove(folder.path() / name);
        }
    }
}

// Durable in order: the new bytes are on the disk before the rename makes them the file, and the
// rename is on the disk (the folder synced) before the replacement says it is done.
TEST_F(DiskReplaceTest, TheDataIsSyncedBeforeTheRenameAndTheFolderAfterIt) {
    folder.Put("LIST.LST", "old list\r\n");
    std::vector<DiskStep> steps;
    disk.SetFaultHook([&](DiskStep step) {
        steps.push_back(step);
        return FaultAction::kGoOn;
    });
    ASSERT_TRUE(disk.ReplaceWhole("LIST.LST", std::string(100000, 'w')));
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front(), DiskStep::kCreate);
    const auto last_write = std::find(steps.rbegin(), steps.rend(), DiskStep::kWrite);
    ASSERT_NE(last_write, steps.rend());
    const std::vector<DiskStep> after_writes(last_write.base(), steps.end());
    EXPECT_EQ(after_writes, (std::vector<DiskStep>{DiskStep::kSync, DiskStep::kClose,
                                                   DiskStep::kRename, DiskStep::kSync}));
}

// Many files replaced in one batch: each file fails on its own and says why, the others take
// their places, and the syncs come together: every new version is on the disk before the first
// rename, and the folder is synced once, after the last.
TEST_F(DiskReplaceTest, ABatchSyncsOnceForAllAndEachFileFailsOnItsOwn) {
    folder.Put("OLD.CFG", "old record");
    folder.MakeFolder("BUSY.CFG");
    // More files than the batch keeps open at once.
    constexpr int kFiles = 300;
    std::vector<DiskStep> steps;
    int creates = 0;
    disk.SetFaultHook([&](DiskStep step) {
        steps.push_back(step);
        // The 7th new file's temporary cannot be made, as on a full disk.
        if (step == DiskStep::kCreate && ++creates == 7) return FaultAction::kFailFull;
        return FaultAction::kGoOn;
    });
    std::vector<std::string> names = {"OLD.CFG", "BUSY.CFG"};
    for (int i = 0; names.size() < kFiles; ++i) names.push_back("P" + std::to_string(i) + ".INI");
    ReplacementBatch batch(disk);
    for (const std::string& name : names) batch.Add(name, "new " + name);
    const size_t renames_before = std::count(steps.begin(), steps.end(), DiskStep::kRename);
    EXPECT_EQ(renames_before, 0u) << "nothing takes its place before it is committed";
    std::vector<DiskError> errors;
    for (size_t n = 0; n < names.size(); ++n) errors.push_back(batch.Commit(n).error());
    const auto first_rename = std::find(steps.begin(), steps.end(), DiskStep::kRename);
    const size_t syncs_before = std::count(steps.begin(), first_rename, DiskStep::kSync);
    batch.Finish();

    EXPECT_EQ(errors[0], DiskError::kNone);
    EXPECT_EQ(errors[1], DiskError::kNotAFile) << "a folder of that name";
    for (size_t n = 2; n < names.size(); ++n) {
        SCOPED_TRACE(names[n]);
        EXPECT_EQ(errors[n], n == 7 ? DiskError::kFull : DiskError::kNone);
        EXPECT_EQ(folder.Has(names[n]), n != 7);
    }
    EXPECT_EQ(folder.Get("OLD.CFG"), "new OLD.CFG");
    EXPECT_EQ(folder.Get("P1.INI"), "new P1.INI");
    EXPECT_EQ(Entries().size(), names.size() - 1) << "no temporary file left";
    EXPECT_EQ(syncs_before, names.size() - 2) << "each written file synced before any rename";
    const std::vector<DiskStep> after_last_rename(
        std::find(steps.rbegin(), steps.rend(), DiskStep::kRename).base(), steps.end());
    EXPECT_EQ(after_last_rename, std::vector<DiskStep>{DiskStep::kSync}) << "the folder, once";
    EXPECT_EQ(batch.Commit(0).error(), DiskError::kHostError) << "a finished batch is empty";

    // What the batch made is found under any case without reading the folder again.
    const int listings = disk.folder_listings_read();
    EXPECT_TRUE(disk.Resolve("p12.ini"));
    EXPECT_FALSE(disk.Resolve("p5.ini")) << "the file that failed";
    EXPECT_EQ(disk.folder_listings_read(), listings);
}

// A fault at any step of a batch, or the program's end there: every file is its old version or
// its whole new one, a file whose commit failed is the old one, and a run that lives on leaves
// no temporary file.
TEST_F(DiskReplaceTest, AFaultAtAnyStepOfABatchLeavesEachFileOldOrWholeNew) {
    const std::vector<std::string> names = {"A.CFG", "A.INI", "B.CFG", "NEW.INI"};
    std::string big;
    for (int i = 0; i < 2000; ++i) big += "line" + std::to_string(i) + "\r\n";
    const auto old_bytes = [](const std::string& name) { return "old " + name; };
    const auto new_bytes = [&](const std::string& name) { return name == "B.CFG" ? big : name; };
    const auto lay_out = [&] {
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            std::filesystem::remove(entry.path());
        for (const std::string& name : names)
            if (name != "NEW.INI") folder.Put(name, old_bytes(name));
    };
    const auto run = [&](Disk& on) {
        ReplacementBatch batch(on);
        for (const std::string& name : names) batch.Add(name, new_bytes(name));
        std::vector<DiskStatus> statuses;
        for (size_t n = 0; n < names.size(); ++n) statuses.push_back(batch.Commit(n));
        return statuses;
    };
    int steps = 0;
    lay_out();
    disk.SetFaultHook([&](DiskStep) {
        ++steps;
        return FaultAction::kGoOn;
    });
    for (const DiskStatus& status : run(disk)) ASSERT_TRUE(status);

    for (const FaultAction action :
         {FaultAction::kKill, FaultAction::kFailFull, FaultAction::kFailHost}) {
        for (int at = 1; at <= steps; ++at) {
            SCOPED_TRACE("fault " + std::to_string(static_cast<int>(action)) + " at step " +
                         std::to_string(at));
            lay_out();
            Disk fresh;
            fresh.MapDrive('C', folder.path());
            int step = 0;
            fresh.SetFaultHook(
                [&](DiskStep) { return ++step == at ? action : FaultAction::kGoOn; });
            const std::vector<DiskStatus> statuses = run(fresh);
            for (size_t n = 0; n < names.size(); ++n) {
                SCOPED_TRACE(names[n]);
                const bool existed = names[n] != "NEW.INI";
                if (!statuses[n]) {
                    EXPECT_EQ(folder.Has(names[n]), existed);
                    if (existed) {
                        EXPECT_EQ(folder.Get(names[n]), old_bytes(names[n]));
                    }
                } else {
                    EXPECT_EQ(folder.Get(names[n]), new_bytes(names[n]));
                }
            }
            if (action != FaultAction::kKill) {
                for (const std::string& name : Entries()) EXPECT_NE(name.front(), '.') << name;
            }
        }
    }
}

TEST_F(DiskReplaceTest, FailuresSayWhatWentWrong) {
    folder.Put("Data/SPRING.LST", "x");
    folder.MakeFolder("Data/Old.Lst");
    struct Case {
        const char* name;
        DiskError expected;
    };
    const Case opens[] = {
        {"MISSING.LST", DiskError::kNotFound}, {"NOFOLDER\\A.LST", DiskError::kNotFound},
        {"Q:A.LST", DiskError::kNotFound},     {"DATA\\OLD.LST", DiskError::kNotAFile},
        {"DATA\\*.LST", DiskError::kBadName},  {"..\\A.LST", DiskError::kBadName},
        {"C:A:B.LST", DiskError::kBadName},
    };
    for (const Case& c : opens) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(disk.OpenRead(c.name).error(), c.expected);
    }
    const Case creates[] = {
        {"NOFOLDER\\A.LST", DiskError::kNotFound},
        {"DATA\\OLD.LST", DiskError::kNotAFile},
        {".LST", DiskError::kBadName},
        {"DATA\\", DiskError::kBadName},
    };
    for (const Case& c : creates) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(disk.Replace(c.name).error(), c.expected);
        EXPECT_EQ(disk.OpenWrite(c.name).error(), c.expected);
        EXPECT_EQ(disk.AppendWhole(c.name, "x").error(), c.expected);
    }
    EXPECT_EQ(disk.OpenRead("DATA\\SPRING.LST").error(), DiskError::kNone);
    EXPECT_EQ(DiskErrorText(DiskError::kReadOnly), "read only");
}

// A real disk that fills up, then one that is write-protected.
TEST_F(DiskReplaceTest, AFullOrReadOnlyDiskKeepsTheOldFileAndSaysWhy) {
    lexi_test::SmallMount small(folder.path(), 64 * 1024);
    if (!small.ok()) GTEST_SKIP() << small.why_not();
    folder.Put("LIST.LST", "old\r\n");
    EXPECT_EQ(disk.ReplaceWhole("LIST.LST", std::string(100 * 1024, 'n')).error(),
              DiskError::kFull);
    EXPECT_EQ(folder.Get("LIST.LST"), "old\r\n");
    EXPECT_EQ(Entries(), std::vector<std::string>{"LIST.LST"}) << "no piece of the new file left";

    ASSERT_TRUE(small.MakeReadOnly()) << small.why_not();
    EXPECT_EQ(disk.CanReplace("LIST.LST").error(), DiskError::kReadOnly);
    EXPECT_EQ(disk.ReplaceWhole("LIST.LST", "new").error(), DiskError::kReadOnly);
    EXPECT_EQ(disk.AppendWhole("LIST.LST", "more").error(), DiskError::kReadOnly);
    EXPECT_EQ(folder.Get("LIST.LST"), "old\r\n");
    EXPECT_EQ(disk.ReadWhole("list.lst").value_or(""), "old\r\n") << "reading still works";
}

TEST_F(DiskReplaceTest, AppendsAndRecordWritesOutliveAFault) {
    folder.Put("LOG.ERR", "old\r\n");
    folder.Put("SCORES.DAT", "aaaa");
    for (const FaultAction action : {FaultAction::kKill, FaultAction::kFailFull}) {
        Disk fresh;
        fresh.MapDrive('C', folder.path());
        auto records = fresh.OpenRecords("SCORES.DAT", 4);
        ASSERT_TRUE(records);
        fresh.SetFaultHook(
            [&](DiskStep step) { return step == DiskStep::kWrite ? action : FaultAction::kGoOn; });
        EXPECT_FALSE(fresh.AppendWhole("LOG.ERR", "more\r\n", /*sync=*/true));
        EXPECT_FALSE(records->Write(2, "bbbb", /*sync=*/true));
    }
    EXPECT_EQ(folder.Get("LOG.ERR"), "old\r\n");
    EXPECT_EQ(folder.Get("SCORES.DAT"), "aaaa");
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// The number of a process that has ended (and been waited for).
pid_t EndedProcess() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

// A child process that holds a write lock on `path` until the returned pipe is closed.
struct LockHolder {
    pid_t pid = -1;
    int release = -1;
    explicit LockHolder(const std::filesystem::path& path) {
        int ready[2], done[2];
        if (pipe(ready) != 0 || pipe(done) != 0) return;
        pid = fork();
        if (pid == 0) {
            close(done[1]);
            const int fd = open(path.c_str(), O_RDWR);
            struct flock lock {};
            lock.l_type = F_WRLCK;
            lock.l_whence = SEEK_SET;
            fcntl(fd, F_SETLK, &lock);
            char c = 1;
            (void)!write(ready[1], &c, 1);
            (void)!read(done[0], &c, 1);
            _exit(0);
        }
        char c = 0;
        (void)!read(ready[0], &c, 1);
        close(ready[0]);
        close(ready[1]);
        close(done[0]);
        release = done[1];
    }
    ~LockHolder() {
        if (release >= 0) close(release);
        if (pid > 0) waitpid(pid, nullptr, 0);
    }
};

TEST_F(DiskReplaceTest, LeftoversOfKilledWritesGoAndEverythingElseStays) {
    namespace fs = std::filesystem;
    const std::string dead = std::to_string(EndedProcess());
    const auto old = [&](const std::string& name) {
        fs::last_write_time(folder.path() / name,
                            fs::file_time_type::clock::now() - std::chrono::minutes(5));
    };
    folder.Put("ANN.CFG", "record");
    for (const std::string& name : std::vector<std::string>{
             ".ANN.CFG." + dead + ".1", ".LIST.LST." + dead + ".27",
             ".ANN.CFG." + std::to_string(getpid()) + ".3", ".ANN.CFG.1.4",
             ".ANN.CFG." + dead + ".x", ".ANN.CFG.12", "ANN.CFG." + dead + ".1", ".lexi.lock",
             ".LOCKED." + dead + ".1"}) {
        folder.Put(name, "part");
        old(name);
    }
    folder.Put(".NEW.CFG." + dead + ".1", "just written");
    folder.MakeFolder(".DIR." + dead + ".1");
    fs::create_symlink("ANN.CFG", folder.path() / (".LINK." + dead + ".1"));
    const LockHolder holder(folder.path() / (".LOCKED." + dead + ".1"));

    EXPECT_EQ(disk.RemoveLeftoverReplacements("C:\\"), 2);
    // Our own run's, process 1's (alive), names not of the pattern, a file written a moment ago
    // (perhaps by a run on another machine), one whose lock a run holds, a folder and a link.
    std::vector<std::string> staying = {".ANN.CFG." + dead + ".x",
                                        ".ANN.CFG.1.4",
                                        ".ANN.CFG.12",
                                        ".ANN.CFG." + std::to_string(getpid()) + ".3",
                                        ".DIR." + dead + ".1",
                                        ".LINK." + dead + ".1",
                                        ".LOCKED." + dead + ".1",
                                        ".NEW.CFG." + dead + ".1",
                                        ".lexi.lock",
                                        "ANN.CFG",
                                        "ANN.CFG." + dead + ".1"};
    std::sort(staying.begin(), staying.end());
    EXPECT_EQ(Entries(), staying);
}

TEST_F(DiskReplaceTest, AReplacementBeingWrittenHoldsItsLock) {
    auto replacement = disk.Replace("ANN.CFG");
    ASSERT_TRUE(replacement);
    std::string temporary;
    for (const std::string& name : Entries())
        if (name.rfind(".ANN.CFG.", 0) == 0) temporary = name;
    ASSERT_FALSE(temporary.empty());
    const pid_t child = fork();
    if (child == 0) {
        // Another process asks, as another run would.
        const int fd = open((folder.path() / temporary).c_str(), O_RDWR);
        struct flock probe {};
        probe.l_type = F_WRLCK;
        probe.l_whence = SEEK_SET;
        _exit(fd >= 0 && fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type == F_WRLCK ? 0 : 1);
    }
    int status = -1;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the lock is seen";
}

}  // namespace
}  // namespace platform
