// The progress scale and the bar that follows the read position: which cells take the bar's
// colours at a given position.
#include <gtest/gtest.h>

#include "listproc/screen.h"
#include "machine/machine.h"
#include "test_machine.h"

namespace listproc {
namespace {

using testing::TestMachine;

// Both are 1-based screen positions. The numbers stand on this row and the tick line on the row
// below; the bar can colour columns 17 to 67 of the tick line.
constexpr int kRow = 11;
constexpr int kColumn = 15;

TEST(ShowProgress, BarFollowsTheReadPosition) {
    struct Case {
        // Each line is a single byte, so lines read equal bytes read, and the position counts one
        // further: 49 lines give 50 percent.
        int lines_read;  // of a file of 100 one-byte lines
        // A cell stands for two percent: 50 percent ends at 17 + 25 = 42, and 100 percent would
        // end at 17 + 50 = 67, which is also the limit for 101.
        int last_bar_column;
        const char* note;
    } cases[] = {
        {0, 17, "1 percent colours the first cell only, the one holding the tick line's start"},
        {49, 42, "50 percent runs from column 17 to column 42"},
        {100, 67, "the end of the file is 101 percent; the bar stops at the scale's end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        TestMachine machine;
        // The colours come from this record: box 15 on 1 for the scale, bar 14 on 4. The two
        // attributes expected below must change along with it.
        machine.WriteConfig(10);
        machine.WriteFile("P.TXT", std::string(100, '\n'));
        RunState state(machine.pc(), RunSettings{});
        state.record = shared::ReadConfigRecord(machine.pc(), "C:\\ANN.CFG");
        auto file = machine.pc().disk().OpenRead("C:\\P.TXT");
        ASSERT_TRUE(file);
        std::string line;
        // Only the read position matters here, so the text is thrown away; ShowProgress takes the
        // position from the file itself.
        for (int i = 0; i < c.lines_read; ++i) file->ReadLine(line);

        ShowProgress(state, kRow, kColumn, file->size(), *file);

        const auto& cells = machine.pc().display().text_cells();
        const int bar = machine::MakeAttribute(14, 4);
        const int scale = machine::MakeAttribute(15, 1);
        // All 55 columns are looked at, so the two cells on either side of the bar's range, 15 and
        // 16, 68 and 69, are shown to keep the scale's colours even when the bar is full.
        for (int column = kColumn; column < kColumn + 55; ++column) {
            SCOPED_TRACE(column);
            const bool in_bar = column >= kColumn + 2 && column <= c.last_bar_column;
            EXPECT_EQ(cells.at(kRow, column - 1).attribute, in_bar ? bar : scale);
        }
        // The cell grid counts rows and columns from 0, so row index 11 is the twelfth row, below
        // the numbers. These are the scale's left and right end pieces in code page 437, in
        // columns 17 and 67.
        EXPECT_EQ(cells.at(kRow, kColumn + 1).character, 0xC3);
        EXPECT_EQ(cells.at(kRow, kColumn + 51).character, 0xB4);
        EXPECT_EQ(machine.Row(kRow),
                  std::string(14, ' ') + "  0    10   20   30   40   50   60   70   80   90   100");
    }
}

// With a size of 0 there is nothing to take a percentage of, so the routine has to manage without
// dividing by it and leave all 55 cells in the scale's colours.
TEST(ShowProgress, EmptyFileDrawsTheScaleButNoBar) {
    TestMachine machine;
    machine.WriteConfig(10);
    machine.WriteFile("E.TXT", "");
    RunState state(machine.pc(), RunSettings{});
    state.record = shared::ReadConfigRecord(machine.pc(), "C:\\ANN.CFG");
    auto file = machine.pc().disk().OpenRead("C:\\E.TXT");
    ASSERT_TRUE(file);
    ShowProgress(state, kRow, kColumn, file->size(), *file);
    const auto& cells = machine.pc().display().text_cells();
    for (int column = kColumn; column < kColumn + 55; ++column)
        EXPECT_EQ(cells.at(kRow, column - 1).attribute, machine::MakeAttribute(15, 1)) << column;
}

}  // namespace
}  // namespace listproc
