// The adapter as the programs use it: colours, printing with the BASIC's deferred wrap, the
// text window, and the screen read back as text in both modes.
#include "platform/display.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"

namespace platform {
namespace {

// Drives a fresh Display in each test through its printing, window, colour and drawing calls, then
// checks the result by one of three routes: the screen read back as UTF-8 text, the cells with
// their attributes, or the rendered frame of colour numbers. Rows and columns on the screen count
// from 1, which is why Row subtracts one, while cells and pixels count from 0. Many expectations
// rest on the deferred wrap: a full row keeps the cursor in its last column until another byte or
// a new line comes.
std::string Row(const Display& d, int row) {
    return d.ScreenText()[row - 1];
}

TEST(Display, TextAttributeFromColours) {
    struct Case {
        int foreground, background;
        uint8_t attribute;
        const char* note;
    };
    // The attribute is blink * 128 + background * 16 + foreground. For 20 on 7, 20 is blink plus
    // 4, giving 0x80 + 0x70 + 0x04 = 0xF4. Foregrounds keep 5 bits and backgrounds 3, so 34
    // becomes 2 and 11 becomes 3.
    const Case cases[] = {
        {7, 0, 0x07, "grey on black"},
        {15, 1, 0x1F, "white on blue"},
        {20, 7, 0xF4, "16-31 blink"},
        {32 + 2, 8 + 3, 0x32, "out of range values are reduced"},
        {-1, -1, 0xFF, "as the adapter keeps the low bits"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        Display d;
        d.SetTextColours(c.foreground, c.background);
        EXPECT_EQ(d.text_attribute(), c.attribute);
    }
}

TEST(Display, PrintingWrapsOnlyWhenTheNextByteComes) {
    struct Case {
        ScreenMode mode;
        int count;
        bool newline;
        int row, column;
        const char* note;
    };
    const Case cases[] = {
        {ScreenMode::Text, 79, false, 1, 80, "one short of the row"},
        {ScreenMode::Text, 80, false, 1, 80, "a full row keeps the cursor in the last column"},
        {ScreenMode::Text, 80, true, 2, 1, "a full row and a new line move down one row only"},
        {ScreenMode::Text, 81, false, 2, 2, "the next byte wraps"},
        {ScreenMode::Graphics, 40, true, 2, 1, "the same at 40 columns"},
        {ScreenMode::Graphics, 41, false, 2, 2, "graphics wrap"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        Display d;
        d.SetMode(c.mode);
        // With 81 bytes in text mode, 80 fill row 1 and the last lands in row 2, column 1, leaving
        // the cursor in column 2.
        d.Print(std::string(c.count, 'x'), c.newline);
        EXPECT_EQ(d.cursor_row(), c.row);
        EXPECT_EQ(d.cursor_column(), c.column);
    }
}

TEST(Display, LocateClampsToTheScreenAndDropsAPendingWrap) {
    Display d;
    d.Locate(0, 200);
    EXPECT_EQ(d.cursor_row(), 1);
    EXPECT_EQ(d.cursor_column(), 80);
    // The first byte fills column 80 and leaves the wrap pending; the second one carries it out.
    d.Print("ab");
    EXPECT_EQ(Row(d, 1), std::string(79, ' ') + "a");
    EXPECT_EQ(Row(d, 2), "b");
    d.SetMode(ScreenMode::Graphics);
    d.Locate(30, 41);
    EXPECT_EQ(d.cursor_row(), 25);
    EXPECT_EQ(d.cursor_column(), 40);
}

TEST(Display, PrintNeverInterpretsControlBytes) {
    Display d;
    // The literal is split because b is a hex digit and would otherwise join the \x07 escape. The
    // three control bytes must show as their code page 437 glyphs and leave the cursor in row 1.
    d.Print(
        std::string("a\r\n\x07"
                    "b",
                    5));
    EXPECT_EQ(Row(d, 1), "a\u266A\u25D9\u2022b");
    EXPECT_EQ(d.cursor_row(), 1);
}

TEST(Display, TextWindowScrollsOnlyItsRows) {
    Display d;
    for (int row = 1; row <= 25; ++row) {
        d.Locate(row, 1);
        d.Print("row " + std::to_string(row));
    }
    d.SetTextWindow(6, 24);
    EXPECT_EQ(d.cursor_row(), 6);
    // Set before the scroll, because the row that comes in at the bottom takes the colours of that
    // moment.
    d.SetTextColours(14, 1);
    d.Locate(24, 1);
    d.Print("last", true);
    EXPECT_EQ(d.cursor_row(), 24);
    EXPECT_EQ(Row(d, 5), "row 5");
    EXPECT_EQ(Row(d, 6), "row 7");
    EXPECT_EQ(Row(d, 23), "last24") << "written over row 24, then scrolled";
    EXPECT_EQ(Row(d, 24), "");
    EXPECT_EQ(Row(d, 25), "row 25");
    // Cell row 23 is screen row 24, and 14 on 1 is 1 * 16 + 14 = 0x1E.
    EXPECT_EQ(d.text_cells().at(23, 0).attribute, 0x1E) << "the new row takes the colours";

    // Below the window (the status row) a new line goes on at the window's bottom.
    d.Locate(25, 1);
    // The window scrolls once more here, which moves "last24" from row 23 to row 22, while the
    // status row stays.
    d.NewLine();
    EXPECT_EQ(d.cursor_row(), 24);
    EXPECT_EQ(Row(d, 25), "row 25");
    EXPECT_EQ(Row(d, 22), "last24");
}

TEST(Display, TwentyNewLinesScrollTheWorkAreaBlank) {
    Display d;
    d.SetTextWindow(6, 24);
    for (int row = 6; row <= 24; ++row) {
        d.Locate(row, 1);
        d.Print("text");
    }
    d.Locate(24, 1);
    // Each new line at the window's bottom scrolls it by one. The window has 19 rows, so 19 new
    // lines already push out the text of row 24.
    for (int i = 0; i < 20; ++i) d.NewLine();
    for (int row = 6; row <= 24; ++row) EXPECT_EQ(Row(d, row), "") << row;
}

TEST(Display, InvalidTextWindowIsRefused) {
    Display d;
    // The top lies below the bottom, so the window stays the whole screen it was at the start.
    d.SetTextWindow(10, 5);
    EXPECT_EQ(d.window_top(), 1);
    EXPECT_EQ(d.window_bottom(), 25);
    d.SetTextWindow(-3, 99);
    EXPECT_EQ(d.window_top(), 1);
    EXPECT_EQ(d.window_bottom(), 25);
}

TEST(Display, GraphicsWindowScrollsItsPixelRows) {
    Display d;
    d.SetMode(ScreenMode::Graphics);
    d.graphics().Line(0, 15, 319, 15, 1);  // last pixel row of text row 2, above the window
    d.graphics().Line(0, 40, 319, 40, 2);  // first pixel row of text row 6, below it
    d.SetTextWindow(3, 5);
    // Setting the window put the cursor in row 3. The three lines fill rows 3 to 5, and the new
    // line after the third scrolls pixel rows 16 to 39 up by one text row, so "one" is lost.
    d.Print("one", true);
    d.Print("two", true);
    d.Print("three", true);
    EXPECT_EQ(Row(d, 3), "two");
    EXPECT_EQ(Row(d, 4), "three");
    EXPECT_EQ(Row(d, 5), "");
    EXPECT_EQ(d.graphics().Point(100, 15), 1);
    EXPECT_EQ(d.graphics().Point(100, 40), 2);
}

TEST(Display, ClearHomesTheCursorToTheWindowTop) {
    Display d;
    d.SetTextWindow(6, 24);
    d.Locate(20, 30);
    d.SetTextColours(2, 4);
    d.Clear();
    EXPECT_EQ(d.cursor_row(), 6);
    EXPECT_EQ(d.cursor_column(), 1);
    // This cell lies above the window, which shows that Clear is not limited to it: 4 * 16 + 2 =
    // 0x42.
    EXPECT_EQ(d.text_cells().at(0, 0).attribute, 0x42) << "the whole screen takes the colours";
    // Changing the mode also gives up the text window, so the cursor goes home to row 1 instead of
    // 6.
    d.SetMode(ScreenMode::Graphics);
    EXPECT_EQ(d.window_top(), 1);
    EXPECT_EQ(d.cursor_row(), 1);
}

TEST(Display, TextModeReadsBackCellsWithBlanksForNulAndFF) {
    Display d;
    // The explicit length keeps the zero byte from ending the string, and the split keeps C out of
    // the \xFF escape.
    d.Print(
        std::string("A\0B\xFF"
                    "C",
                    5));
    d.Locate(2, 1);
    d.Print("\xC9\xCD\xBB   ");
    EXPECT_EQ(Row(d, 1), "A B C");
    EXPECT_EQ(Row(d, 2), "\u2554\u2550\u2557") << "trailing blanks removed";
    EXPECT_EQ(d.ScreenText().size(), 25u);
}

TEST(Display, GraphicsModeReadsBackPrintedText) {
    Display d;
    d.SetMode(ScreenMode::Graphics);
    std::string all;
    for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
    d.Print(all);
    const std::vector<std::string> rows = d.ScreenText();
    // 256 characters at 40 to a row take seven rows, the last holding codes 240 to 255.
    for (int r = 0; r * 40 < 256; ++r) {
        std::string expected;
        for (int c = r * 40; c < std::min(256, r * 40 + 40); ++c) {
            // Blanks and the full block are one-colour cells, which read back as blanks.
            const bool blank = c == 0 || c == 0x20 || c == 0xFF || c == 0xDB;
            expected +=
                blank ? std::string(" ") : Cp437ToUtf8(std::string(1, static_cast<char>(c)));
        }
        // ScreenText drops trailing blanks, so the expected row must too: code 255 ends the last
        // row and reads as a blank. For a row of blanks alone, npos + 1 wraps to 0 and everything
        // is erased.
        expected.erase(expected.find_last_not_of(' ') + 1);
        EXPECT_EQ(rows[r], expected) << "row " << r + 1;
    }
}

TEST(Display, GraphicsCellsThatAreNoGlyph) {
    Display d;
    d.SetMode(ScreenMode::Graphics);
    d.Print("ABC");
    // Cells are 8 pixels wide: x 0 to 7 is the A, 8 to 15 the B, 16 to 23 the untouched C, and the
    // next two cells start at 24 and 32.
    d.graphics().Line(0, 3, 7, 3, 3);         // through the A, in its own colour
    d.graphics().PSet(12, 4, 1);              // a third colour in the B
    d.graphics().FilledBox(24, 0, 31, 7, 2);  // a one-colour cell
    d.graphics().Line(32, 0, 39, 7, 1);       // a diagonal: two colours, no glyph
    EXPECT_EQ(Row(d, 1), "\uFFFD\uFFFDC \uFFFD");
}

TEST(Display, GraphicsGlyphsReadBackInAnyTwoColours) {
    Display d;
    d.SetMode(ScreenMode::Graphics);
    // The first two glyphs are inverses of each other, and so are the next two. From the shape
    // alone such a cell could be read either way; the printing colours decide.
    d.Print(
        "\xDF\xDC\x07\x08"
        "Q");
    // The same cells redrawn in colours 1 on 2 and 2 on 1 still read as their glyphs or their
    // inverses; printed text (3 on 0) always reads as printed.
    EXPECT_EQ(Row(d, 1), "\u2580\u2584\u2022\u25D8Q");
    GraphicsImage q = d.graphics().Get(32, 0, 39, 7);
    // The Q, fifth on its row at x 32, gets glyph pixels of colour 1 on a ground of 2, and is put
    // down as the first cell of row 2.
    for (uint8_t& p : q.pixels) p = p ? 1 : 2;
    d.graphics().Put(0, 8, q);
    EXPECT_EQ(Row(d, 2), "Q");
}

TEST(Display, RenderGraphicsThroughPaletteAndBackground) {
    struct Case {
        int palette, background;
        std::array<uint8_t, 4> shown;
        const char* note;
    };
    const Case cases[] = {
        {0, 0, {0, 2, 4, 6}, "palette 0: green, red, brown"},
        {1, 1, {1, 3, 5, 7}, "palette 1: cyan, magenta, grey"},
        {3, 15, {15, 3, 5, 7}, "odd numbers select palette 1"},
        {-2, 17, {1, 2, 4, 6}, "even numbers palette 0; the background keeps 4 bits"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        Display d;
        d.SetMode(ScreenMode::Graphics);
        d.SetPalette(c.palette);
        d.SetBackground(c.background);
        // Pixel n of the top row gets colour n. Pixel 0 is left alone, so it shows the background.
        for (int colour = 1; colour < 4; ++colour) d.graphics().PSet(colour, 0, colour);
        const IndexedFrame frame = d.Render();
        ASSERT_EQ(frame.width, 320);
        ASSERT_EQ(frame.height, 200);
        for (int colour = 0; colour < 4; ++colour) EXPECT_EQ(frame.at(colour, 0), c.shown[colour]);
    }
}

TEST(Display, RenderTextWithBlinkAndCursor) {
    Display d;
    d.SetTextColours(4 + 16, 1);
    d.Print("\xDB");
    d.SetTextColours(14, 0);
    d.Print("_");
    d.ShowCursor(true);
    // The same screen is rendered in both blink phases, so only blinking parts may differ.
    const IndexedFrame on = d.Render(true);
    const IndexedFrame off = d.Render(false);
    // A cell is 640 / 80 = 8 pixels wide and 400 / 25 = 16 high, so x 3 lies in column 1 and x 19
    // in column 3.
    ASSERT_EQ(on.width, 640);
    ASSERT_EQ(on.height, 400);
    EXPECT_EQ(on.at(3, 8), 4) << "the block in its colour";
    EXPECT_EQ(off.at(3, 8), 1) << "a blinking cell shows its background in the off phase";
    // The cursor, in column 3, on scan lines 13 and 14 of the cell, in the cell's colour.
    EXPECT_EQ(on.at(16 + 3, 13), 7);
    EXPECT_EQ(on.at(16 + 3, 14), 7);
    EXPECT_EQ(on.at(16 + 3, 12), 0);
    d.SetCursorShape(0, 15);
    EXPECT_EQ(d.Render().at(16 + 3, 0), 7);
    d.ShowCursor(false);
    EXPECT_EQ(d.Render().at(16 + 3, 14), 0);
}

TEST(Display, GenerationMovesWithEveryVisibleChange) {
    Display d;
    d.SetMode(ScreenMode::Graphics);
    uint64_t last = d.generation();
    // Compares with the last generation seen and then remembers the new one, so each call answers
    // only for the step just before it. The mode change above came before the first reading and
    // does not count.
    auto changed = [&] {
        const uint64_t now = d.generation();
        const bool moved = now != last;
        last = now;
        return moved;
    };
    d.Print("a");
    EXPECT_TRUE(changed()) << "print";
    d.graphics().PSet(100, 100, 2);
    EXPECT_TRUE(changed()) << "pixel";
    d.SetPalette(0);
    EXPECT_TRUE(changed()) << "palette";
    d.SetBackground(4);
    EXPECT_TRUE(changed()) << "background";
    d.ShowCursor(true);
    EXPECT_TRUE(changed()) << "cursor";
    d.Locate(5, 5);
    EXPECT_TRUE(changed()) << "cursor position";
}

}  // namespace
}  // namespace platform
