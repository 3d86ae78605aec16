// DOS names on the host: look-up under any case, new names in 8.3 capitals, wildcards, drives
// and free space.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/disk.h"
#include "tests/platform/disk_test_folder.h"

namespace platform {
namespace {

using testing::TestFolder;

// Sets the folder's modification time `seconds` from now (before it, when negative), as a folder
// changed that long ago, or a file server whose clock is apart from ours, leaves it.
void SetFolderTime(const std::filesystem::path& folder, int64_t seconds) {
    struct timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    const struct timespec times[2] = {{0, UTIME_OMIT}, {now.tv_sec + seconds, now.tv_nsec}};
    ASSERT_EQ(utimensat(AT_FDCWD, folder.c_str(), times, 0), 0);
}

struct DiskTest : ::testing::Test {
    DiskTest() { disk.MapDrive('C', folder.path()); }
    TestFolder folder;
    Disk disk;
};

TEST(DosNames, ShortNameAndWildcards) {
    struct Case {
        const char* input;
        const char* expected;
        const char* note;
    };
    const Case short_names[] = {
        {"holidays1.words", "HOLIDAYS.WOR", "both parts cut"},
        {"readme", "README", "no extension"},
        {"Jonathanson.CFG", "JONATHAN.CFG", "the processor's whole user name"},
        {"a.b.c", "A.B", "DOS stops at the second dot"},
        {"\x82t\x82.txt", "\x82T\x82.TXT", "only a-z are raised"},
    };
    for (const Case& c : short_names) {
        SCOPED_TRACE(c.note);
        EXPECT_EQ(DosShortName(c.input), c.expected);
    }

    struct Match {
        const char* pattern;
        const char* name;
        bool expected;
        const char* note;
    };
    const Match matches[] = {
        {"*.*", "WORDS.TXT", true, "everything"},
        {"*.*", "README", true, "no extension"},
        {"*", "README", true, "star alone, no extension"},
        {"*", "WORDS.TXT", false, "star alone keeps to names without extension"},
        {"w?rds.t*", "Words.TXT", true, "case ignored"},
        {"WORD?.TXT", "WORD.TXT", true, "? also matches the end of a part"},
        {"WOR?.TXT", "WORDS.TXT", false, "? is one character"},
        {"*.WOR", "holidays1.words", false, "a long host name is not cut to match"},
        {"HOLIDAYSXYZ.*", "HOLIDAYS.TXT", true, "the pattern is cut to 8.3"},
        {"A*B.TXT", "AXYZ.TXT", true, "DOS ignores what follows a star"},
    };
    for (const Match& m : matches) {
        SCOPED_TRACE(m.note);
        EXPECT_EQ(DosWildcardMatch(m.pattern, m.name), m.expected);
    }
}

TEST_F(DiskTest, FindsAnExistingFileUnderAnyCase) {
    folder.Put("Words/Spring.Txt", "x");
    const char* names[] = {"WORDS\\SPRING.TXT", "words/spring.txt", "C:\\Words\\Spring.Txt",
                           "c:words\\SPRING.txt", "\\WORDS\\.\\SPRING.TXT"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        auto found = disk.Resolve(name);
        ASSERT_TRUE(found);
        EXPECT_EQ(*found, folder.path() / "Words" / "Spring.Txt");
        EXPECT_EQ(disk.ResolveForCreate(name), found) << "written to, not made beside it";
    }
}

TEST_F(DiskTest, ALongNameReachesItsShortFile) {
    folder.Put("JONATHAN.CFG", "x");
    EXPECT_EQ(disk.Resolve("Jonathanson.cfg"), folder.path() / "JONATHAN.CFG");
    EXPECT_EQ(disk.ResolveForCreate("jonathanson.cfg"), folder.path() / "JONATHAN.CFG");
}

TEST(DiskChoice, NamesThatDifferOnlyInCaseAndShortNames) {
    // Host names that DOS sees as one file: the exact spelling wins, then the first in byte
    // order (capitals sort first); a name under any case wins over its 8.3 form.
    struct Case {
        std::vector<std::string> host_files;
        const char* dos_name;
        const char* found;
    } cases[] = {
        {{"spring.TXT", "Spring.txt", "SPRING.TXT"}, "Spring.txt", "Spring.txt"},
        {{"spring.TXT", "Spring.txt", "SPRING.TXT"}, "spring.txt", "SPRING.TXT"},
        {{"spring.TXT", "Spring.txt"}, "SPRING.txt", "Spring.txt"},
        {{"HOLIDAYS.WOR", "holidays1.words"}, "HOLIDAYS1.WORDS", "holidays1.words"},
        {{"HOLIDAYS.WOR", "holidays1.words"}, "holidays.wor", "HOLIDAYS.WOR"},
        {{"holidays.wor", "Holidays.Wor"}, "HOLIDAYS1.WORDS", "Holidays.Wor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dos_name);
        TestFolder folder;
        for (const std::string& name : c.host_files) folder.Put(name, name);
        Disk disk;
        disk.MapDrive('C', folder.path());
        EXPECT_EQ(disk.Resolve(c.dos_name), folder.path() / c.found);
        EXPECT_EQ(disk.ResolveForCreate(c.dos_name), folder.path() / c.found);
    }
}

TEST_F(DiskTest, NewFilesGetShortCapitalNames) {
    folder.MakeFolder("Data");
    EXPECT_EQ(disk.ResolveForCreate("data\\holidays1.words"),
              folder.path() / "Data" / "HOLIDAYS.WOR");
    EXPECT_EQ(disk.ResolveForCreate("jo.cfg"), folder.path() / "JO.CFG");
}

TEST_F(DiskTest, RefusesWhatCannotBeAFileOrLeavesTheDrive) {
    folder.MakeFolder("Data");
    const char* bad[] = {
        "",
        "NOFOLDER\\A.TXT",
        "..\\outside.txt",
        "DATA\\..\\..\\x.txt",
        "DATA",
        "DATA\\",
        "*.TXT",
        "C:",
        "1:A.TXT",
        "Q:A.TXT",
        ".CFG",
        "C:A:B.TXT",
    };
    for (const char* name : bad) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(disk.ResolveForCreate(name));
    }
    EXPECT_FALSE(disk.ResolveForCreate(std::string("A\0B.TXT", 7)));
    EXPECT_FALSE(folder.Has("../outside.txt"));
}

TEST_F(DiskTest, FileExistsMatchesFilesOnly) {
    folder.Put("Lists/Spring.lst", "x");
    folder.Put("Lists/.hidden", "x");
    folder.MakeFolder("Lists/Archive.lst");
    folder.MakeFolder("Empty");
    struct Case {
        const char* input;
        bool expected;
        const char* note;
    };
    const Case cases[] = {
        {"LISTS\\SPRING.LST", true, "plain name, other case"},
        {"lists\\*.LST", true, "wildcard"},
        {"LISTS\\S?RING.*", true, "question mark"},
        {"LISTS\\ARCHIVE.LST", false, "a folder is never a file"},
        {"LISTS", false, "nor is a folder named without wildcards"},
        {"EMPTY\\*.*", false, "a folder holding only nothing"},
        {"LISTS\\.HIDDEN", true, "hidden files count"},
        {"NOWHERE\\*.*", false, "missing folder"},
        {"D:SPRING.LST", false, "missing drive"},
        {"LISTS\\", false, "no name"},
        {"..\\*.*", false, "above the root"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        EXPECT_EQ(disk.FileExists(c.input), c.expected);
    }
}

TEST_F(DiskTest, DrivesMapAndFreeSpaceIsCapped) {
    TestFolder other;
    other.Put("ON_D.TXT", "x");
    disk.MapDrive('d', other.path());
    EXPECT_TRUE(disk.FileExists("d:on_d.txt"));
    EXPECT_FALSE(disk.FileExists("ON_D.TXT")) << "C stays the current drive";

    const int64_t free = disk.FreeBytes('C');
    EXPECT_GT(free, 0);
    EXPECT_LE(free, kMaxReportedFreeBytes);
    EXPECT_EQ(disk.FreeBytes(0), free) << "0 is the current drive";
    EXPECT_EQ(disk.FreeBytes('Q'), 0) << "no such drive";

    disk.FixFreeBytes('c', 1000);
    EXPECT_EQ(disk.FreeBytes('C'), 1000);
    EXPECT_EQ(disk.FreeBytes(0), 1000);
    disk.FixFreeBytes('D', 5'000'000'000);
    EXPECT_EQ(disk.FreeBytes('d'), kMaxReportedFreeBytes);
}

// A folder of many learners, most without a score file: each absent file costs a look-up, not a
// reading of the whole folder, and the disk's own new files keep what it read true.
TEST_F(DiskTest, AbsentFilesCostNoListingEachAndTheDisksOwnFilesKeepTheListingTrue) {
    for (int i = 0; i < 200; ++i) folder.Put("Pupil" + std::to_string(i) + ".cfg", "x");
    SetFolderTime(folder.path(), -3600);  // filled before the run began
    for (int i = 0; i < 200; ++i) {
        const std::string stem = "C:\\Pupil" + std::to_string(i);
        EXPECT_FALSE(disk.Resolve(stem + ".DAT"));
        EXPECT_TRUE(disk.Resolve(stem + ".CFG")) << "found under another case";
    }
    EXPECT_EQ(disk.folder_listings_read(), 1);

    for (int i = 0; i < 50; ++i) {
        const std::string stem = "C:\\Pupil" + std::to_string(i);
        ASSERT_TRUE(disk.ReplaceWhole(stem + ".DAT", "scores"));
        ASSERT_TRUE(disk.AppendWhole(stem + ".HIS", "line\r\n"));
        EXPECT_EQ(disk.Resolve(stem + ".dat"),
                  DiskResult<std::filesystem::path>(folder.path() /
                                                    ("PUPIL" + std::to_string(i) + ".DAT")));
        EXPECT_FALSE(disk.Resolve(stem + ".ERR"));
    }
    EXPECT_EQ(disk.folder_listings_read(), 1);
}

// Another machine sharing the folder changes it: the folder's time moves on, and the next look-up
// reads it again, finding new files under any case and no longer finding removed ones.
TEST_F(DiskTest, ChangesMadeElsewhereAreSeenByTheFoldersTime) {
    folder.Put("ANN.CFG", "x");
    folder.Put("old.dat", "x");
    SetFolderTime(folder.path(), -7200);
    EXPECT_FALSE(disk.Resolve("C:\\ann.dat"));
    EXPECT_TRUE(disk.Resolve("C:\\OLD.DAT"));

    // Made and removed behind the disk's back; the folder's time set apart from the one read,
    // as a file server's clock sets it.
    folder.Put("Ann.Dat", "scores");
    std::filesystem::remove(folder.path() / "old.dat");
    SetFolderTime(folder.path(), -3600);

    EXPECT_EQ(disk.Resolve("C:\\ann.dat"),
              DiskResult<std::filesystem::path>(folder.path() / "Ann.Dat"));
    EXPECT_FALSE(disk.Resolve("C:\\OLD.DAT"));
    EXPECT_EQ(disk.folder_listings_read(), 2);
}

// A file made elsewhere within the same step of the file system's clock as the folder's last
// change leaves the folder's time as it was. A listing read while that time was recent is not
// kept; one read when it was a step old is, and any later change moves the time.
TEST_F(DiskTest, AFileMadeElsewhereUnderTheSameFolderTimeIsFound) {
    struct Case {
        int64_t folder_time;  // seconds from now, when the folder is first read
        bool kept;            // the first listing answers the second look-up
        const char* note;
    } cases[] = {
        {30, false, "changed within a step of the reading (a server's clock ahead): read again"},
        {-3600, true, "an hour old: kept, as no change can leave that time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        TestFolder folder;
        folder.Put("ANN.CFG", "x");
        Disk disk;
        disk.MapDrive('C', folder.path());
        SetFolderTime(folder.path(), c.folder_time);
        struct stat before {};
        ASSERT_EQ(stat(folder.path().c_str(), &before), 0);
        EXPECT_FALSE(disk.Resolve("C:\\ann.dat"));

        // Another program's file, in the same step as the folder's last change.
        folder.Put("Ann.Dat", "scores");
        const struct timespec same[2] = {{0, UTIME_OMIT}, before.st_mtim};
        ASSERT_EQ(utimensat(AT_FDCWD, folder.path().c_str(), same, 0), 0);

        const DiskResult<std::filesystem::path> found = disk.Resolve("C:\\ann.dat");
        if (c.kept) {
            EXPECT_EQ(disk.folder_listings_read(), 1);
        } else {
            EXPECT_EQ(found, DiskResult<std::filesystem::path>(folder.path() / "Ann.Dat"));
        }
    }
}

// The disk's own new file under the same folder time as someone else's: the listing it kept up
// to date is read again once its own changes pause.
TEST_F(DiskTest, AFileMadeElsewhereBesideTheDisksOwnIsFoundOnceTheyPause) {
    folder.Put("ANN.CFG", "x");
    SetFolderTime(folder.path(), -3600);
    EXPECT_FALSE(disk.Resolve("C:\\ann.dat"));
    ASSERT_TRUE(disk.ReplaceWhole("C:\\BOB.CFG", "y"));
    struct stat after_own {};
    ASSERT_EQ(stat(folder.path().c_str(), &after_own), 0);
    folder.Put("Ann.Dat", "scores");
    const struct timespec same[2] = {{0, UTIME_OMIT}, after_own.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, folder.path().c_str(), same, 0), 0);
    EXPECT_EQ(disk.folder_listings_read(), 1);

    // The listing's trust after the disk's own last change runs out within seconds.
    DiskResult<std::filesystem::path> found = disk.Resolve("C:\\ann.dat");
    for (int i = 0; i < 300 && !found; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        found = disk.Resolve("C:\\ann.dat");
    }
    EXPECT_EQ(found, DiskResult<std::filesystem::path>(folder.path() / "Ann.Dat"));
}

}  // namespace
}  // namespace platform
