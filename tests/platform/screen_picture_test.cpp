// The kept picture: whatever the programs write, the rectangles an update redraws leave exactly
// the picture a whole render makes, and they are the changed places, not the whole screen.
#include "platform/screen_picture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

namespace platform {
namespace {

using Rects = std::vector<std::tuple<int, int, int, int>>;

// Tuples compare and print in gtest without further help. The order is kept, so an expected list
// also fixes the order in which the rectangles come.
Rects AsTuples(const std::vector<PixelRect>& rects) {
    Rects out;
    for (const PixelRect& r : rects) out.emplace_back(r.x, r.y, r.w, r.h);
    return out;
}

struct Step {
    // A step is one change to the display followed by one update. A step whose write does nothing
    // changes at most the blink phase, which shows that the phase alone can make pixels stale.
    const char* note;
    std::function<void(Display&)> write;
    bool blink_on = true;
};

// Runs the steps, updating the picture after each, and compares it with a whole render.
void ExpectPictureFollows(Display& display, const std::vector<Step>& steps) {
    // One picture lives through all the steps. The update before the first step takes in the whole
    // screen, so each later one builds on pixels kept from earlier, and a change it misses stays
    // visible in the comparison.
    ScreenPicture picture;
    picture.Update(display, true);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.note);
        step.write(display);
        picture.Update(display, step.blink_on);
        // The whole render must get the same blink phase as the update, or blinking text and the
        // cursor would differ without any fault in the picture.
        const IndexedFrame whole = display.Render(step.blink_on);
        // The size is asserted first because steps may switch modes, from 320 by 200 to 640 by
        // 400, and pixels of different sizes say nothing when compared.
        ASSERT_EQ(picture.frame().width, whole.width);
        ASSERT_EQ(picture.frame().height, whole.height);
        // Comparing inside EXPECT_TRUE keeps a failure to this one message instead of a listing of
        // pixel values. Rectangles larger than needed pass here; OnlyTheChangedPlacesAreRedrawn
        // checks their extent.
        EXPECT_TRUE(picture.frame().pixels == whole.pixels) << "stale pixels left behind";
    }
}

TEST(ScreenPicture, GraphicsWritesRedrawnWhereTheyChangedLeaveTheWholePicture) {
    Display display;
    display.SetMode(ScreenMode::Graphics);
    // One step captures this image and a later one puts it again, both through a reference, so it
    // must outlive the steps, and the capture must stay ahead of the later put.
    GraphicsImage face;
    const std::vector<Step> steps = {
        {"a point", [](Display& d) { d.graphics().PSet(13, 7, 2); }},
        {"a line and a circle",
         [](Display& d) {
             d.graphics().Line(0, 199, 319, 0, 1);
             d.graphics().Circle(160, 100, 40, 3);
         }},
        {"a fill", [](Display& d) { d.graphics().Paint(160, 100, 2, 3); }},
        {"captured and put elsewhere, overlapping",
         [&face](Display& d) {
             // The image is over 50 pixels wide and 40 high, so the put three pixels to the right
             // overlaps its source, and the later put at 300, 180 runs over the right and the
             // lower edge.
             face = d.graphics().Get(120, 60, 175, 107);
             d.graphics().Put(123, 61, face);
         }},
        {"a glyph off the grid", [](Display& d) { d.graphics().DrawCell(3, 197, {0xFF}, 1, 2); }},
        {"text printed and scrolled",
         [](Display& d) {
             // Row 25 is the last one, so the line end after WORDS scrolls the screen and moves
             // pixels that the printing itself never touched.
             d.Locate(25, 1);
             d.Print("WORDS", true);
             d.Print("MORE");
         }},
        {"the palette", [](Display& d) { d.SetPalette(0); }},
        {"the background", [](Display& d) { d.SetBackground(9); }},
        {"a put partly off the screen", [&face](Display& d) { d.graphics().Put(300, 180, face); }},
        {"cleared", [](Display& d) { d.Clear(); }},
        {"to text mode", [](Display& d) { d.SetMode(ScreenMode::Text); }},
        {"and back", [](Display& d) { d.SetMode(ScreenMode::Graphics); }},
        {"a point after the mode's round trip", [](Display& d) { d.graphics().PSet(0, 0, 3); }},
    };
    ExpectPictureFollows(display, steps);
}

TEST(ScreenPicture, TextWritesBlinkAndCursorLeaveTheWholePicture) {
    Display display;
    const std::vector<Step> steps = {
        {"printing", [](Display& d) { d.Print("Hello", true); }},
        {"blinking text",
         [](Display& d) {
             // Adding 16 to a text colour from 0 to 15 asks for blinking, so this is colour 14,
             // blinking, on background 1.
             d.SetTextColours(14 + 16, 1);
             d.Print("Press a key");
         }},
        {"the blink's other phase", [](Display&) {}, false},
        {"and back", [](Display&) {}, true},
        {"the cursor shown", [](Display& d) { d.ShowCursor(true); }},
        {"moved", [](Display& d) { d.Locate(10, 40); }},
        {"reshaped", [](Display& d) { d.SetCursorShape(0, 15); }},
        {"hidden by the blink", [](Display&) {}, false},
        {"cells written directly",
         [](Display& d) {
             // Cells count from 0 while Locate counts from 1, so this is the last cell of the 25
             // by 80 screen. The value is written straight into the cell, not through a printing
             // method.
             d.text_cells().at(24, 79) = {'Z', 0x4E};
         }},
        {"the window scrolled",
         [](Display& d) {
             d.SetTextWindow(3, 20);
             // Thirty lines are more than the window from row 3 to row 20 can hold, so it scrolls
             // while the rows outside it stay.
             for (int i = 0; i < 30; ++i) d.Print("line", true);
         }},
    };
    ExpectPictureFollows(display, steps);
}

TEST(ScreenPicture, OnlyTheChangedPlacesAreRedrawn) {
    Display display;
    display.SetMode(ScreenMode::Graphics);
    ScreenPicture picture;
    EXPECT_EQ(AsTuples(picture.Update(display, true)), (Rects{{0, 0, 320, 200}})) << "first";
    EXPECT_TRUE(picture.Update(display, true).empty()) << "nothing changed";
    display.graphics().PSet(13, 7, 2);
    display.graphics().FilledBox(300, 150, 309, 160, 1);
    // Columns widen to whole groups of eight pixels while rows stay exact: x 13 lies in 8 to 15,
    // and the box from 300 to 309 widens to 296 to 311, 16 pixels, with rows 150 to 160 making 11.
    EXPECT_EQ(AsTuples(picture.Update(display, true)), (Rects{{8, 7, 8, 1}, {296, 150, 16, 11}}))
        << "two places far apart, to the row";
    // The point already has colour 2, so what counts is whether a pixel differs, not whether it
    // was written.
    display.graphics().PSet(13, 7, 2);
    EXPECT_TRUE(picture.Update(display, true).empty()) << "a write that changed nothing";
    display.SetPalette(0);
    EXPECT_EQ(AsTuples(picture.Update(display, true)), (Rects{{0, 0, 320, 200}})) << "palette";
    picture.Invalidate();
    EXPECT_EQ(AsTuples(picture.Update(display, true)), (Rects{{0, 0, 320, 200}})) << "invalidated";

    display.SetMode(ScreenMode::Text);
    EXPECT_EQ(AsTuples(picture.Update(display, true)), (Rects{{0, 0, 640, 400}})) << "new mode";
    // A text cell is 8 by 16 pixels: row 2, column 3 starts at x 3 * 8 = 24 and y 2 * 16 = 32.
    display.text_cells().at(2, 3) = {'A', 0x07};
    EXPECT_EQ(AsTuples(picture.Update(display, true)), (Rects{{24, 32, 8, 16}})) << "one cell";
}

// Rows are taken in bands, and the marks of a band are seen together as runs of columns. With a
// band of 2, "#..." over ".#.." is one run two cells wide, while "...." over "..#." is cut down to
// its lower row.
TEST(ScreenPicture, MarkedCellsBecomeFewPiecesCloseToThem) {
    struct Case {
        std::vector<std::string> grid;
        int band;
        Rects expected;
        const char* note;
    };
    const Case cases[] = {
        {{"....", "...."}, 1, {}, "nothing marked"},
        {{"#...", "...#"}, 1, {{0, 0, 1, 1}, {3, 1, 1, 1}}, "apart"},
        {{"#..#", "#..#", "####"},
         1,
         {{0, 0, 1, 2}, {3, 0, 1, 2}, {0, 2, 4, 1}},
         "runs go on downwards while their columns stay"},
        {{"#...", ".#..", "....", "..#."},
         2,
         {{0, 0, 2, 2}, {2, 3, 1, 1}},
         "a band's runs, cut to the rows that hold marks"},
        {{"#.", "#.", "#.", "#."}, 2, {{0, 0, 1, 4}}, "from band to band"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        const int across = static_cast<int>(c.grid[0].size());
        std::vector<uint8_t> marks;
        for (const std::string& row : c.grid)
            for (char m : row) marks.push_back(m == '#');
        // Cells of 1 by 1 pixel let the expected rectangles be written in grid cells.
        EXPECT_EQ(AsTuples(RectsOfMarkedCells(marks.data(), across, static_cast<int>(c.grid.size()),
                                              1, 1, c.band)),
                  c.expected);
    }
    // Too many pieces: the boxes of marks that touch, here all of them through their corners;
    // too many boxes as well (marks that do not touch): the one box of them all.
    const int across = 2 * static_cast<int>(kMaxPictureRects) + 2;
    std::vector<uint8_t> checkered(2 * static_cast<size_t>(across), 0);
    // Each column gets one mark, in the upper row when even and the lower when odd, so no two
    // marks share a side and there are 2 * kMaxPictureRects + 2 separate pieces.
    for (int c = 0; c < across; ++c) checkered[static_cast<size_t>((c % 2) * across + c)] = 1;
    EXPECT_EQ(AsTuples(RectsOfMarkedCells(checkered.data(), across, 2, 8, 16, 1)),
              (Rects{{0, 0, 8 * across, 32}}));
    std::vector<uint8_t> sparse(static_cast<size_t>(across), 0);
    // The empty column between marks keeps them from touching even at corners, which leaves
    // kMaxPictureRects + 1 boxes, one too many. The last mark is in column across - 2, so the
    // common box is across - 1 cells wide.
    for (int c = 0; c < across; c += 2) sparse[static_cast<size_t>(c)] = 1;
    EXPECT_EQ(AsTuples(RectsOfMarkedCells(sparse.data(), across, 1, 8, 16, 1)),
              (Rects{{0, 0, 8 * (across - 1), 16}}));
}

}  // namespace
}  // namespace platform
