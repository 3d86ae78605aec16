// The menu's writes when the data folder is not what it was: gone while the window was open, or
// holding links.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "menu/folder.h"
#include "tests/machine/pc_fixture.h"

namespace menu {
namespace {

namespace fs = std::filesystem;

class FolderSafetyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "lexi-folder-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        top_ = pattern;
        folder_ = top_ / "data";
        fs::create_directories(folder_ / "SUB");
        machine_.pc.disk().MapDrive('C', folder_);
    }
    void TearDown() override { fs::remove_all(top_); }
    fs::path top_, folder_;
    machine::testing::HeadlessPc machine_;
};

TEST_F(FolderSafetyTest, AFolderThatWentAwayIsSaidToBeMissingNotFull) {
    fs::remove_all(folder_ / "SUB");
    EXPECT_EQ(ReplaceFile(machine_.pc, "C:\\SUB\\ANN.CFG", "x"), "the folder C:\\SUB is missing");
    fs::remove_all(folder_);
    EXPECT_EQ(ReplaceFile(machine_.pc, "C:\\ANN.CFG", "x"),
              "the data folder is missing (was it moved or unplugged?)");
    EXPECT_EQ(MoveIntoSubFolder(machine_.pc, "C:\\ANN.CFG", "REMOVED"),
              "the data folder is missing (was it moved or unplugged?)");
}

TEST_F(FolderSafetyTest, ALinkInsideTheFolderIsWrittenThroughAndOneOutIsNot) {
    std::ofstream(folder_ / "SUB" / "REAL.TXT") << "old";
    std::ofstream(top_ / "OUT.TXT") << "old";
    fs::create_symlink("SUB/REAL.TXT", folder_ / "IN.TXT");
    fs::create_symlink("../OUT.TXT", folder_ / "OUT.TXT");
    EXPECT_EQ(ReplaceFile(machine_.pc, "C:\\IN.TXT", "new"), "");
    EXPECT_TRUE(fs::is_symlink(folder_ / "IN.TXT"));
    EXPECT_EQ(fs::file_size(folder_ / "SUB" / "REAL.TXT"), 3u);
    EXPECT_EQ(ReplaceFile(machine_.pc, "C:\\OUT.TXT", "new!"),
              "it is a link out of the data folder, so it was left alone");
    EXPECT_EQ(fs::file_size(top_ / "OUT.TXT"), 3u);
    EXPECT_EQ(RemoveFile(machine_.pc, "C:\\OUT.TXT"), "not a plain file, so it was left alone");
    EXPECT_TRUE(fs::is_symlink(folder_ / "OUT.TXT"));
}

}  // namespace
}  // namespace menu
