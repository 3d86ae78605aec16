// Making folders on the DOS disk: new folders in 8.3 capitals, a folder already there kept, and
// no folder made over a file or a link of the same name.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/disk.h"
#include "tests/platform/disk_test_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using testing::TestFolder;

// Checks MakeFolder by its result and by what the host folder then holds. The fixture maps drive C
// to a test folder, and host calls look at the outcome directly, since asking the disk alone would
// not show a second folder or something made through a link. Refusals are told apart by their
// error, and a fault hook stands in for a full disk.
struct MakeFolderTest : ::testing::Test {
    MakeFolderTest() { disk.MapDrive('C', folder.path()); }
    TestFolder folder;
    Disk disk;
};

TEST_F(MakeFolderTest, MakesAShortCapitalFolderThatFilesCanThenGoInto) {
    // The name has nine characters, so the "1" is cut and the folder becomes BENJAMIN.
    ASSERT_TRUE(disk.MakeFolder("c:\\Benjamin1"));
    EXPECT_TRUE(fs::is_directory(folder.path() / "BENJAMIN"));
    ASSERT_TRUE(disk.ReplaceWhole("BENJAMIN\\WORDS1.PDF", "pdf"));
    EXPECT_EQ(folder.Get("BENJAMIN/WORDS1.PDF"), "pdf");
    // Again, under another case: the folder and what it holds stay.
    EXPECT_TRUE(disk.MakeFolder("benjamin"));
    EXPECT_EQ(folder.Get("BENJAMIN/WORDS1.PDF"), "pdf");
}

TEST_F(MakeFolderTest, AFolderAlreadyThereUnderAnyCaseIsNoFailure) {
    folder.MakeFolder("Ava");
    EXPECT_TRUE(disk.MakeFolder("AVA"));
    int entries = 0;
    // The host may hold names that differ only in case, so the entries are counted: an added AVA
    // beside Ava would make two.
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        EXPECT_EQ(entry.path().filename(), "Ava");
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST_F(MakeFolderTest, RefusesNamesThatAreTakenOrNoFolderName) {
    folder.Put("ZED", "a file");
    folder.MakeFolder("elsewhere");
    fs::create_directory_symlink(folder.path() / "elsewhere", folder.path() / "LINKED");
    // The target is never made. A host check that follows links reports such a name as absent,
    // although the link itself takes it.
    fs::create_symlink(folder.path() / "nowhere", folder.path() / "DANGLING");
    struct Case {
        const char* path;
        DiskError expected;
        const char* note;
    };
    // kReadOnly means the name is taken, kBadName that it cannot name a new folder, and kNotFound
    // that the drive or a folder on the way is missing.
    const Case cases[] = {
        {"ZED", DiskError::kReadOnly, "a file has the name"},
        {"LINKED", DiskError::kReadOnly, "a link to a folder is not written through"},
        {"DANGLING", DiskError::kReadOnly, "a link to nothing takes the name too"},
        {"A*", DiskError::kBadName, "a wildcard"},
        {"..", DiskError::kBadName, "above the drive's root"},
        {"C:\\", DiskError::kBadName, "no name"},
        {".HIDDEN", DiskError::kBadName, "no characters before the dot"},
        {"MISSING\\AVA", DiskError::kNotFound, "the folder on the way is not there"},
        {"Q:\\AVA", DiskError::kNotFound, "no such drive"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        EXPECT_EQ(disk.MakeFolder(c.path).error(), c.expected);
    }
    // An error alone does not prove that nothing was touched, so the file and both link targets
    // are looked at too.
    EXPECT_EQ(folder.Get("ZED"), "a file");
    EXPECT_TRUE(fs::is_empty(folder.path() / "elsewhere"));
    EXPECT_FALSE(fs::exists(folder.path() / "nowhere"));
}

TEST_F(MakeFolderTest, AFailedHostStepMakesNothing) {
    // Only the creating step fails, as on a full disk; the other steps go on, so the error must
    // come from that one.
    disk.SetFaultHook([](DiskStep step) {
        return step == DiskStep::kCreate ? FaultAction::kFailFull : FaultAction::kGoOn;
    });
    EXPECT_EQ(disk.MakeFolder("AVA").error(), DiskError::kFull);
    EXPECT_FALSE(fs::exists(folder.path() / "AVA"));
}

}  // namespace
}  // namespace platform
