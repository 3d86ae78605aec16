// Links in a drive's folder: a link whose file is in the folder is written through as before,
// but no write, append, record or replacement follows a link out of the folder, or to nothing.
// A shared folder is writable by everyone in a class; a link planted there must not turn the
// tutor's next score record into a write over somebody's file elsewhere.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/disk.h"
#include "tests/platform/disk_test_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using testing::TestFolder;

struct DiskLinksTest : ::testing::Test {
    DiskLinksTest() {
        folder.MakeFolder("C");
        folder.MakeFolder("OUT");
        folder.Put("OUT/VICTIM.TXT", "theirs");
        folder.Put("C/REAL.DAT", "ours");
        const fs::path c = folder.path() / "C";
        fs::create_symlink(folder.path() / "OUT/VICTIM.TXT", c / "ANN.CFG");
        fs::create_symlink(folder.path() / "OUT/NEW.TXT", c / "NEW.DAT");
        fs::create_directory_symlink(folder.path() / "OUT", c / "SUB");
        fs::create_symlink("REAL.DAT", c / "INSIDE.DAT");
        disk.MapDrive('C', c);
    }
    TestFolder folder;
    Disk disk;
};

TEST_F(DiskLinksTest, NoWriteFollowsALinkOutOfTheDrive) {
    using Write = std::function<bool(const Disk&, const std::string&)>;
    const std::vector<std::pair<const char*, Write>> writes = {
        {"replace",
         [](const Disk& d, const std::string& n) { return bool(d.ReplaceWhole(n, "x")); }},
        {"append", [](const Disk& d, const std::string& n) { return bool(d.AppendWhole(n, "x")); }},
        {"open for writing",
         [](const Disk& d, const std::string& n) { return bool(d.OpenWrite(n)); }},
        {"open to append",
         [](const Disk& d, const std::string& n) { return bool(d.OpenAppend(n)); }},
        {"records", [](const Disk& d, const std::string& n) { return bool(d.OpenRecords(n, 4)); }},
        {"can replace", [](const Disk& d, const std::string& n) { return bool(d.CanReplace(n)); }},
    };
    for (const auto& [what, write] : writes) {
        for (const char* name :
             {"C:\\ANN.CFG", "C:\\NEW.DAT", "C:\\SUB\\VICTIM.TXT", "C:\\SUB\\OTHER.TXT"}) {
            SCOPED_TRACE(std::string(what) + " " + name);
            EXPECT_FALSE(write(disk, name));
        }
    }
    EXPECT_EQ(folder.Get("OUT/VICTIM.TXT"), "theirs");
    EXPECT_FALSE(folder.Has("OUT/NEW.TXT"));
    EXPECT_FALSE(folder.Has("OUT/OTHER.TXT"));
    EXPECT_TRUE(fs::is_symlink(folder.path() / "C/ANN.CFG"));
    const DiskStatus refused = disk.ReplaceWhole("C:\\ANN.CFG", "x");
    EXPECT_EQ(refused.error(), DiskError::kReadOnly);  // as DOS says it: access denied
    EXPECT_FALSE(disk.MakeFolder("C:\\SUB\\AVA"));
    EXPECT_FALSE(folder.Has("OUT/AVA"));
}

TEST_F(DiskLinksTest, ALinkToAFileOfTheDriveIsWrittenThroughAndKept) {
    ASSERT_TRUE(disk.ReplaceWhole("C:\\INSIDE.DAT", "new"));
    EXPECT_EQ(folder.Get("C/REAL.DAT"), "new");
    EXPECT_TRUE(fs::is_symlink(folder.path() / "C/INSIDE.DAT"));
    ASSERT_TRUE(disk.AppendWhole("C:\\INSIDE.DAT", "er"));
    EXPECT_EQ(folder.Get("C/REAL.DAT"), "newer");
    // Reading through a link out stays as it was: a list may be kept elsewhere.
    const DiskResult<std::string> read = disk.ReadWhole("C:\\ANN.CFG");
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, "theirs");
}

TEST_F(DiskLinksTest, ADriveWhoseOwnFolderIsALinkIsNoLinkOut) {
    const fs::path alias = folder.path() / "ALIAS";
    fs::create_directory_symlink(folder.path() / "C", alias);
    Disk aliased;
    aliased.MapDrive('C', alias);
    ASSERT_TRUE(aliased.ReplaceWhole("C:\\BEN.CFG", "ben"));
    EXPECT_EQ(folder.Get("C/BEN.CFG"), "ben");
    EXPECT_FALSE(aliased.ReplaceWhole("C:\\ANN.CFG", "x"));
}

}  // namespace
}  // namespace platform
