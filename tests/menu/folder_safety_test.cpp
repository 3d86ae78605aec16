// The menu's writes when the data folder is not what it was: gone while the window was open, or
// holding links.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "menu/folder.h"
#include "tests/machine/drive_fixture.h"

namespace menu {
namespace {

namespace fs = std::filesystem;

// What a person is told, empty when it worked.
std::string Said(const FileStatus& status) {
    return status ? std::string() : status.message();
}

class FolderSafetyTest : public machine::testing::DriveTest {
  protected:
    void SetUp() override {
        DriveTest::SetUp();
        if (HasFatalFailure()) return;
        fs::create_directories(folder_ / "SUB");
    }
};

TEST_F(FolderSafetyTest, AFolderThatWentAwayIsSaidToBeMissingNotFull) {
    fs::remove_all(folder_ / "SUB");
    const FileStatus in_sub = ReplaceFile(machine_.pc, "C:\\SUB\\ANN.CFG", "x");
    EXPECT_EQ(Said(in_sub), "the folder C:\\SUB is missing");
    EXPECT_EQ(in_sub.cause(), FileError::kMissingFolder);
    fs::remove_all(folder_);
    EXPECT_EQ(Said(ReplaceFile(machine_.pc, "C:\\ANN.CFG", "x")),
              "the data folder is missing (was it moved or unplugged?)");
    const FileStatus moved = MoveIntoSubFolder(machine_.pc, "C:\\ANN.CFG", "REMOVED");
    EXPECT_EQ(Said(moved), "the data folder is missing (was it moved or unplugged?)");
    EXPECT_EQ(moved.cause(), FileError::kMissingFolder);
}

TEST_F(FolderSafetyTest, ALinkInsideTheFolderIsWrittenThroughAndOneOutIsNot) {
    std::ofstream(folder_ / "SUB" / "REAL.TXT") << "old";
    std::ofstream(top_ / "OUT.TXT") << "old";
    fs::create_symlink("SUB/REAL.TXT", folder_ / "IN.TXT");
    fs::create_symlink("../OUT.TXT", folder_ / "OUT.TXT");
    EXPECT_TRUE(ReplaceFile(machine_.pc, "C:\\IN.TXT", "new"));
    EXPECT_TRUE(fs::is_symlink(folder_ / "IN.TXT"));
    EXPECT_EQ(fs::file_size(folder_ / "SUB" / "REAL.TXT"), 3u);
    const FileStatus out = ReplaceFile(machine_.pc, "C:\\OUT.TXT", "new!");
    EXPECT_EQ(Said(out), "it is a link out of the data folder, so it was left alone");
    EXPECT_EQ(out.cause(), FileError::kLeftAlone);
    EXPECT_EQ(fs::file_size(top_ / "OUT.TXT"), 3u);
    EXPECT_EQ(Said(RemoveFile(machine_.pc, "C:\\OUT.TXT")),
              "not a plain file, so it was left alone");
    EXPECT_TRUE(fs::is_symlink(folder_ / "OUT.TXT"));
}

// Another run moves a file of the same name into the folder between this one's choice of a name
// and its move: neither file replaces the other.
TEST_F(FolderSafetyTest, TwoRunsMovingFilesOfOneNameAwayKeepBoth) {
    Write("ANN.DAT", "ours");
    fs::create_directories(folder_ / "REMOVED");
    Write("REMOVED/ANN.DAT.1", "older");
    int renames = 0;
    machine_.pc.disk().SetFaultHook([&](platform::DiskStep step) {
        if (step == platform::DiskStep::kRename && ++renames == 1)
            Write("REMOVED/ANN.DAT", "theirs");
        return platform::FaultAction::kGoOn;
    });
    EXPECT_EQ(Said(MoveIntoSubFolder(machine_.pc, "C:\\ANN.DAT", "REMOVED")), "");
    EXPECT_FALSE(fs::exists(folder_ / "ANN.DAT"));
    EXPECT_EQ(Read("REMOVED/ANN.DAT"), "theirs");
    EXPECT_EQ(Read("REMOVED/ANN.DAT.1"), "older");
    EXPECT_EQ(Read("REMOVED/ANN.DAT.2"), "ours");
}

}  // namespace
}  // namespace menu
