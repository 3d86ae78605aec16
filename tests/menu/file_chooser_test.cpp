// A file from the host's own folders, as the host chooser reads it: whole, or not at all.
#include "menu/file_chooser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/platform/disk_test_folder.h"

namespace menu {
namespace {

namespace fs = std::filesystem;

TEST(ReadHostFile, AFileIsTakenOnlyWhenItWasReadToItsEnd) {
    platform::testing::TestFolder folder;
    ASSERT_FALSE(folder.path().empty());
    const std::string story = "Once upon a time.\r\n" + std::string(200000, 'a') + "\r\n";
    folder.Put("Story one.txt", story);
    // The kernel's file of our own memory fails the first read (nothing is mapped at 0), as a
    // stick pulled out fails part way.
    fs::create_symlink("/proc/self/mem", folder.path() / "broken.txt");
    folder.MakeFolder("folder.txt");
    const struct {
        fs::path path;
        bool read;
        const char* problem;
    } cases[] = {
        {folder.path() / "Story one.txt", true, ""},
        {folder.path() / "broken.txt", false, "it could not be read to its end"},
        {folder.path() / "folder.txt", false, "it cannot be read"},
        {folder.path() / "absent.txt", false, "it cannot be read"},
        // Says a size of 0 and holds text all the same.
        {"/proc/self/status", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        const ChosenFile file = ReadHostFile(c.path);
        EXPECT_EQ(file.bytes.has_value(), c.read);
        EXPECT_EQ(file.problem, c.problem);
    }
    const ChosenFile file = ReadHostFile(folder.path() / "Story one.txt");
    EXPECT_EQ(file.bytes, story);
    EXPECT_EQ(file.short_name, "STORYONE.TXT");
    EXPECT_NE(ReadHostFile("/proc/self/status").bytes->find("Name:"), std::string::npos);
}

}  // namespace
}  // namespace menu
