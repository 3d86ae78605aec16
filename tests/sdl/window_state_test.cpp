// The window's size and full screen kept between runs.
#include "platform/backends/sdl/window_state.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace platform {
namespace {

namespace fs = std::filesystem;

// Checks that the window's width, height and full-screen flag survive in a small text file.
// WriteWindowState replaces the file, ReadWindowState gives the state or nothing, and
// WindowStateFile works out the path from the environment. The process id in the temporary names
// keeps test processes running at the same time apart.
TEST(WindowState, WrittenWholeAndReadBack) {
    const fs::path dir = fs::temp_directory_path() / ("lexi-window-" + std::to_string(::getpid()));
    const fs::path file = dir / "lexivant" / "window";
    // Nothing has made the directories yet, so the write has to create them.
    ASSERT_TRUE(WriteWindowState(file, {800, 600, true}));
    ASSERT_TRUE(WriteWindowState(file, {1024, 768, false}));  // over the old one
    const auto state = ReadWindowState(file);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->width, 1024);
    EXPECT_EQ(state->height, 768);
    EXPECT_FALSE(state->fullscreen);
    // Nothing of the temporary file stays behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()),
              1);
    fs::remove_all(dir);
}

TEST(WindowState, FilesThatMakeNoSenseAreIgnored) {
    const fs::path file =
        fs::temp_directory_path() / ("lexi-window-bad-" + std::to_string(::getpid()));
    for (const char* text :
         {"", "width=800\n", "width=0\nheight=600\n", "width=99999\nheight=600\n", "garbage"}) {
        SCOPED_TRACE(text);
        // The unnamed stream is closed at the end of this statement, so the text is in the file
        // before it is read.
        std::ofstream(file, std::ios::trunc) << text;
        EXPECT_FALSE(ReadWindowState(file));
    }
    fs::remove(file);
    EXPECT_FALSE(ReadWindowState(file));
}

TEST(WindowState, TheFileFollowsTheXdgRules) {
    ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(WindowStateFile(), fs::path("/cfg/lexivant/window"));
    ::setenv("XDG_CONFIG_HOME", "relative", 1);  // not absolute: ignored, as the rules say
    ::setenv("HOME", "/home/ann", 1);
    // With XDG_CONFIG_HOME rejected, the path falls back to .config under HOME.
    EXPECT_EQ(WindowStateFile(), fs::path("/home/ann/.config/lexivant/window"));
}

}  // namespace
}  // namespace platform
