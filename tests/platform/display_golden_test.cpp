// Golden screens: whole pictures of both modes compared by colour number with references in
// tests/platform/golden/. On a mismatch the picture is saved as <name>-actual.png beside the test
// binary for a person to look at; LEXI_UPDATE_GOLDEN=1 rewrites the references instead (look at
// them before committing).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/display.h"
#include "platform/png.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Draws one fixed screen in each mode, renders it to a frame of colour numbers and passes that to
// ExpectGolden, which compares it with a stored PNG or rewrites the PNG on request. The references
// are found from the source folder, the pictures of failed runs from the running binary. A last
// test checks WritePng and ReadPng by themselves, since the comparison rests on both.
fs::path GoldenPath(const std::string& name) {
    return fs::path(LEXI_SOURCE_DIR) / "tests" / "platform" / "golden" / (name + ".png");
}

// The link /proc/self/exe leads to the running binary whatever the working directory is; the
// working directory serves only when the link cannot be read.
fs::path ActualPath(const std::string& name) {
    std::error_code error;
    fs::path folder = fs::read_symlink("/proc/self/exe", error).parent_path();
    if (error) folder = fs::current_path();
    return folder / (name + "-actual.png");
}

void ExpectGolden(const std::string& name, const IndexedFrame& frame) {
    if (const char* update = std::getenv("LEXI_UPDATE_GOLDEN");
        update && std::string(update) == "1") {
        ASSERT_TRUE(WritePng(frame, GoldenPath(name).string()));
        return;
    }
    // Sizes are compared before pixels, so that one index means the same place in both frames. A
    // missing reference, another size and a differing pixel each get their own message below.
    const auto reference = ReadPng(GoldenPath(name).string());
    bool same = reference && reference->width == frame.width && reference->height == frame.height;
    int first_difference = -1;
    if (same) {
        for (size_t i = 0; i < frame.pixels.size() && first_difference < 0; ++i)
            if (frame.pixels[i] != reference->pixels[i]) first_difference = static_cast<int>(i);
        same = first_difference < 0;
    }
    if (same) return;
    const fs::path actual = ActualPath(name);
    WritePng(frame, actual.string());
    if (!reference) {
        ADD_FAILURE() << "no reference " << GoldenPath(name) << "; the screen is in " << actual;
    } else if (first_difference < 0) {
        ADD_FAILURE() << name << ": size " << frame.width << "x" << frame.height << ", reference "
                      << reference->width << "x" << reference->height << "; see " << actual;
    } else {
        // The index counts pixels row by row: 6500 in a frame 320 wide is x 6500 % 320 = 100, y
        // 6500 / 320 = 20.
        ADD_FAILURE() << name << ": first difference at (" << first_difference % frame.width << ", "
                      << first_difference / frame.width << "); see " << actual;
    }
}

// The end is exclusive, and bytes are appended one at a time so that code 0 is kept too.
std::string AllCharacters(int from, int to) {
    std::string s;
    for (int c = from; c < to; ++c) s += static_cast<char>(c);
    return s;
}

TEST(DisplayGolden, GraphicsScreen) {
    Display d;
    d.SetMode(ScreenMode::Graphics);
    d.SetBackground(1);
    d.SetPalette(1);
    Graphics& g = d.graphics();
    for (int i = 0; i <= 5; ++i) g.Box(i, i, 319 - i, 199 - i, 1);
    for (int y = 122; y <= 126; ++y) g.Line(0, y, 319, y, 1);
    for (int i = 1; i <= 4; ++i) {
        g.Line(25 + i, 16, 25 + i, 122, 1);
        g.Line(293 - i, 16, 293 - i, 122, 1);
        g.Line(30, 15 + i, 288, 15 + i, 1);
    }
    // Both fills start in areas closed off by the lines above, so the lines must be drawn first or
    // the tiles would spread further.
    g.PaintTile(10, 12, {0xFF, 0x3F, 0x3F, 0x03}, 1);
    g.PaintTile(10, 129, {0x00, 0x00, 0xAA, 0xAA}, 1);
    for (int row = 0; row < 8; ++row) {
        d.Locate(4 + row, 5);
        // 32 characters from column 5 end in column 36, pixels 32 to 287, just inside the inner
        // frame at 29 and 289.
        d.Print(AllCharacters(row * 32, row * 32 + 32));
    }
    g.Box(87, 132, 232, 193, 1);
    g.FilledBox(88, 133, 231, 192, 0);
    // Each disc is outlined and then filled up to its own outline. The larger one comes first, as
    // the smaller ones are drawn over it.
    g.Circle(159, 156, 25, 2);
    g.Paint(159, 156, 2, 2);
    g.Circle(159, 156, 12, 3);
    g.Paint(159, 156, 3, 3);
    g.Circle(152, 141, 2, 3);
    g.Paint(152, 141, 3, 3);
    g.Circle(166, 141, 2, 3);
    g.Paint(166, 141, 3, 3);
    g.Arc(159, 156, 7, 0, 3.6, 5.8);
    g.Draw("c0 BM 153,153 r3 BM 165,153 l3 c2 BM 157,163 R4");
    d.Locate(13, 13);
    d.Print("\"LEXIVANT!\"");
    ExpectGolden("graphics-screen", d.Render());
}

TEST(DisplayGolden, TextScreen) {
    Display d;
    d.SetTextColours(15, 1);
    d.Clear();
    d.SetTextColours(14, 4);
    d.Locate(2, 20);
    d.Print("\xC9" + std::string(38, '\xCD') + "\xBB");
    d.Locate(3, 20);
    d.Print("\xBA   The quick brown fox, 0123456789    \xBA");
    d.Locate(4, 20);
    d.Print("\xC8" + std::string(38, '\xCD') + "\xBC");
    d.SetTextColours(7, 0);
    d.Locate(7, 1);
    // 256 characters at 80 to a row fill rows 7 to 9 and the first 16 cells of row 10.
    d.Print(AllCharacters(0, 256));
    d.SetTextColours(16 + 10, 2);
    d.Locate(12, 30);
    d.Print(" Blinking \xB0\xB1\xB2\xDB ");
    d.SetTextColours(0, 7);
    d.Locate(25, 1);
    // Filling the last row leaves its wrap pending and Locate drops it, so the screen does not
    // scroll.
    d.Print(std::string(80, ' '));
    d.Locate(14, 5);
    d.ShowCursor(true);
    ExpectGolden("text-screen", d.Render(true));
}

TEST(Png, RoundTripsColourNumbersAndFailsCleanly) {
    IndexedFrame frame;
    frame.width = 16;
    frame.height = 3;
    for (int i = 0; i < 48; ++i) frame.pixels.push_back(static_cast<uint8_t>(i % 16));
    // Of this process alone: the plain and the sanitizer builds run this test at the same time.
    const fs::path path =
        fs::temp_directory_path() / ("lexi-png-round-trip-" + std::to_string(getpid()) + ".png");
    ASSERT_TRUE(WritePng(frame, path.string()));
    const auto back = ReadPng(path.string());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 16);
    EXPECT_EQ(back->height, 3);
    EXPECT_EQ(back->pixels, frame.pixels);
    // Removed now so that the last check can tell whether the refused write made a file under this
    // name.
    fs::remove(path);

    EXPECT_FALSE(ReadPng((fs::temp_directory_path() / "lexi-no-such.png").string()));
    const fs::path nowhere = fs::temp_directory_path() / "lexi-no-such-folder" / "x.png";
    EXPECT_FALSE(WritePng(frame, nowhere.string()));
    IndexedFrame broken = frame;
    // 47 pixels no longer match 16 x 3, which WritePng must refuse before it creates the file.
    broken.pixels.pop_back();
    EXPECT_FALSE(WritePng(broken, path.string()));
    EXPECT_FALSE(fs::exists(path)) << "nothing written half";
}

}  // namespace
}  // namespace platform
