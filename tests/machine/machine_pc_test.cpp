// The routines that reach the emulated PC: disk queries, clock waits, screen cells, keyboard.
#include <gtest/gtest.h>

#include "machine/machine.h"
#include "tests/machine/pc_fixture.h"
#include "tests/platform/disk_test_folder.h"

namespace machine {
namespace {

// Checks the routines that work through a Pc, using a headless one whose clock is virtual, so
// pauses and speed counts can be compared with exact or nearly exact figures. The fixture gives
// each test a new Pc with drive C mapped to a temporary folder; tests then set up files, free
// space, cells or keys directly and look at what the routine returned or changed. Display
// positions passed to the routines count from 1, while the cell array read back counts from 0, so
// row 3, column 79 is cells.at(2, 78). The midnight test builds its own Pc because it needs
// another starting time.
struct MachineTest : ::testing::Test {
    // The body runs once all the members exist, so the folder is ready to be mapped although it is
    // declared last.
    MachineTest() { pc.disk().MapDrive('C', folder.path()); }
    testing::HeadlessPc headless;
    // A shorthand for the Pc inside headless. It must be declared after headless, since members
    // are initialised in the order of their declaration.
    platform::Pc& pc = headless.pc;
    platform::testing::TestFolder folder;
};

// The answer is -1 for found and 0 for not found, so the tests compare with those numbers and not
// with true. A folder counts as not found, and a pattern counts as found when a file matches it.
TEST_F(MachineTest, FileExistsRules) {
    folder.Put("LISTS/SPRING.LST", "x");
    folder.MakeFolder("LISTS/OLD");
    // The same file named through 24 "." folders: 64 characters, 65 from the root.
    auto through_dots = [](int n) {
        // The length is 6 for the folder, 2 for each "." step and 10 for the file name: 6 + 24 × 2
        // + 10 = 64. A leading backslash makes the 65 that is refused.
        std::string path = "LISTS\\";
        for (int k = 0; k < n; ++k) path += ".\\";
        return path + "SPRING.LST";
    };
    struct Case {
        std::string input;
        int expected;
        const char* note;
    };
    const Case cases[] = {
        {"lists\\spring.lst", -1, "found"},
        {"LISTS\\*.LST", -1, "wildcard"},
        {"LISTS\\OLD", 0, "a folder"},
        {"", 0, "empty"},
        {"\\" + through_dots(24), 0, "65 characters, though it names the file"},
        {through_dots(24), -1, "exactly 64 characters"},
        {"Z:SPRING.LST", 0, "no such drive"},
    };
    // These two lines pick the length cases by position, so a row added above them in the table
    // means changing the indexes here.
    ASSERT_EQ(cases[5].input.size(), 64u);
    ASSERT_EQ(cases[4].input.size(), 65u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        EXPECT_EQ(FileExists(pc, c.input), c.expected);
    }
}

TEST_F(MachineTest, DiskFreeBytesDriveLetters) {
    // Fixed figures make the answers independent of the host's disk. The two drives differ, so an
    // answer for the wrong drive shows.
    pc.disk().FixFreeBytes('C', 123456);
    pc.disk().FixFreeBytes('A', 99);
    struct Case {
        std::string input;
        int32_t expected;
        const char* note;
    };
    // The drive number is the capital letter's code less 64: "C" is 67 and gives 3, "a" is raised
    // to 65 and gives 1. "@" gives 0, which means the current drive, as the empty string does. "1"
    // is 49 and falls below 0, so it answers 0 bytes like the other characters that name no drive.
    const Case cases[] = {
        {"C:\\DATA\\", 123456, "first character names the drive"},
        {"c", 123456, "lower case raised"},
        {"", 123456, "empty: the current drive"},
        {"@", 123456, "deliberate: 64 - 64 is drive 0, the current drive"},
        {"a:", 99, "drive A"},
        {"Q:", 0, "a drive that does not exist"},
        {"1:", 0, "not a letter"},
        {"{", 0, "drive 27"},
        {std::string(1, '\0'), 0, "NUL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        EXPECT_EQ(DiskFreeBytes(pc, c.input), c.expected);
    }
}

// The letter is put over the first character of the caller's string and the rest is left alone. An
// empty string has no character to replace and stays empty.
TEST_F(MachineTest, PutCurrentDrive) {
    std::string path = "d:";
    PutCurrentDrive(pc, path);
    EXPECT_EQ(path, "C:");
    std::string empty;
    PutCurrentDrive(pc, empty);
    EXPECT_EQ(empty, "");
}

TEST_F(MachineTest, SpeedFigureAndPauses) {
    // Each poll of the headless clock lets 1 µs pass, so one whole tick of 54,925 µs is
    // 54,924 passes of the loop after the one that saw the tick begin.
    const int32_t speed = MeasureSpeed(pc);
    EXPECT_EQ(speed, 54924);

    // The comparison can be exact because reading Elapsed does not itself move the clock on,
    // unlike the polls made in the loop.
    const double before = pc.clock().Elapsed();
    SpeedDelay(pc, 0, speed);
    EXPECT_EQ(pc.clock().Elapsed(), before) << "0 units: no pause at all";
    // The product, 44 × 2,000,000,000, is 88,000,000,000, which does not fit in 32 bits either.
    SpeedDelay(pc, 44, 2'000'000'000);  // far above what a 16-bit count per unit could hold
    EXPECT_NEAR(pc.clock().Elapsed() - before, 0.0549, 0.0002)
        << "44 units are one tick whatever the figure, without fault";
}

// The headless clock moves on by a microsecond at every read, so a whole tick holds about
// 55,000 passes: a limit below that is passed within the first part of a tick, one above it is
// answered by counting one whole tick.
TEST_F(MachineTest, SpeedFigureStopsOnceItsAnswerIsKnown) {
    const double tick_s = 1 / platform::kTicksPerSecond;
    const int32_t whole_tick = MeasureSpeed(pc);
    EXPECT_NEAR(whole_tick, tick_s * 1e6, 10);

    double before = pc.clock().Elapsed();
    // With a limit the result answers whether the machine is faster than that, so any count above
    // 4228 will do and the exact figure is left open.
    EXPECT_GT(MeasureSpeed(pc, 4228), 4228) << "fast";
    // About 4,228 passes take some 4.2 ms of virtual time; a fifth of a tick is about 11 ms, well
    // short of counting a whole one.
    EXPECT_LT(pc.clock().Elapsed() - before, tick_s / 5) << "stopped as soon as the count passed";

    before = pc.clock().Elapsed();
    const int32_t slow = MeasureSpeed(pc, 100'000);
    EXPECT_LE(slow, 100'000) << "slow";
    EXPECT_NEAR(slow, whole_tick, 10) << "a whole tick counted";
    // Up to one tick may go by before a new one begins, and then one whole tick is counted, hence
    // two ticks and a little over.
    EXPECT_LT(pc.clock().Elapsed() - before, 2 * tick_s + 0.001);
}

TEST_F(MachineTest, WaitTicks) {
    const uint32_t start = pc.Ticks();
    WaitTicks(pc, 0);
    WaitTicks(pc, -5);
    // A tick may begin between the two readings even without a wait, so a difference of 1 is
    // allowed.
    EXPECT_LE(pc.Ticks() - start, 1u) << "no wait for 0 or a negative count";
    WaitTicks(pc, 18);
    const uint32_t passed = pc.Ticks() - start;
    EXPECT_GE(passed, 18u);
    // The wait can start at any point within a tick, which allows one more than the 18 asked for.
    EXPECT_LE(passed, 19u);
}

TEST(WaitTicksAtMidnight, DoesNotStretch) {
    platform::HeadlessHost host{platform::PlatformOptions{}};
    // The clock starts half a second before midnight and 36 ticks last about 1.98 s, so the tick
    // count restarts during the wait. A PC's day has 1,573,040 ticks, which is 24 × 65,536 + 176;
    // a plain 16-bit difference across midnight would thus be 176 ticks out, nearly ten seconds.
    platform::Pc pc{host, platform::Clock(platform::CivilTime{2024, 3, 5, 23, 59, 59.5})};
    const double before = pc.clock().Elapsed();
    WaitTicks(pc, 36);
    EXPECT_LT(pc.clock().Elapsed() - before, 2.2)
        << "the count restarts from no multiple of 65,536";
}

TEST_F(MachineTest, WriteAtCursorWritesCellsAndKeepsTheCursor) {
    auto& display = pc.display();
    auto& cells = display.text_cells();
    display.Locate(3, 79);
    // Three characters from column 79 fill the last two columns of row 3 and the first of row 4.
    // Colours 14 on 1 make the attribute 0x1E.
    WriteAtCursor(pc, std::string("ab\x07", 3), MakeAttribute(14, 1));
    EXPECT_EQ(cells.at(2, 78).character, 'a');
    EXPECT_EQ(cells.at(2, 79).character, 'b');
    EXPECT_EQ(cells.at(3, 0).character, 7) << "runs on at the next row; bell stored as glyph";
    EXPECT_EQ(cells.at(3, 0).attribute, 0x1E);
    EXPECT_EQ(display.cursor_row(), 3);
    EXPECT_EQ(display.cursor_column(), 79);

    // A colour set by hand beforehand shows whether the -1 below leaves it as it was.
    cells.at(9, 0).attribute = 0x4F;
    display.Locate(10, 1);
    WriteAtCursor(pc, "x", -1);
    EXPECT_EQ(cells.at(9, 0).character, 'x');
    EXPECT_EQ(cells.at(9, 0).attribute, 0x4F) << "-1 keeps the colours";

    display.Locate(25, 80);
    WriteAtCursor(pc, "end of the screen", 0x07);  // must stop at the last cell
    EXPECT_EQ(cells.at(24, 79).character, 'e');
}

TEST_F(MachineTest, ClearToLineEndAndPaintAttributes) {
    auto& display = pc.display();
    auto& cells = display.text_cells();
    display.Locate(5, 1);
    // Exactly 80 characters fill row 5 and no more, which gives the clearing and painting below a
    // known text and colour to work on.
    WriteAtCursor(pc, std::string(80, 'z'), 0x4F);
    display.Locate(5, 71);
    ClearToLineEnd(pc, -1);
    EXPECT_EQ(cells.at(4, 69).character, 'z');
    EXPECT_EQ(cells.at(4, 70).character, ' ');
    EXPECT_EQ(cells.at(4, 79).character, ' ');
    EXPECT_EQ(cells.at(4, 79).attribute, 0x4F);
    EXPECT_EQ(cells.at(5, 0).character, ' ') << "stops at the row's end";

    // Both corners are included and count from 1: rows 5 to 6 and columns 2 to 3, which are cells
    // (4, 1) to (5, 2). Cell (4, 3) is the first one outside on the right.
    PaintAttributes(pc, 5, 2, 6, 3, 0x1E);
    EXPECT_EQ(cells.at(4, 1).attribute, 0x1E);
    EXPECT_EQ(cells.at(5, 2).attribute, 0x1E);
    EXPECT_EQ(cells.at(4, 3).attribute, 0x4F);
    EXPECT_EQ(cells.at(4, 1).character, 'z') << "characters untouched";

    PaintAttributes(pc, 6, 1, 5, 80, 0x70);     // reversed: nothing, rather than 256 rows
    PaintAttributes(pc, 24, 79, 30, 90, 0x70);  // off the screen: clipped
    EXPECT_EQ(cells.at(24, 79).attribute, 0x70);
    // This cell lies in the rows named by the reversed call, so its old colour shows that the call
    // painted nothing.
    EXPECT_EQ(cells.at(4, 5).attribute, 0x4F);
}

TEST_F(MachineTest, FlushKeyboardEmptiesTheBuffer) {
    for (auto style : {FlushStyle::ReadAndDiscard, FlushStyle::ResetBuffer}) {
        // One plain key and one extended key, since both kinds must be gone after either style of
        // flush.
        pc.keyboard().Push("a");
        pc.keyboard().Push(platform::ExtendedKey(platform::scan::kF1));
        FlushKeyboard(pc, style);
        EXPECT_FALSE(pc.keyboard().HasKey());
    }
    pc.SetCloseKeys({"x"});
    pc.RequestClose();
    FlushKeyboard(pc);  // a closing window types for ever; the flush still returns
    EXPECT_EQ(pc.InKey(), "x") << "and the close keys go on, so the program still leaves";
}

TEST(DetectVideo, ColourVga) {
    testing::HeadlessPc headless;
    EXPECT_EQ(DetectVideo(headless.pc), 8);
}

}  // namespace
}  // namespace machine
