// Whole-program runs of the help screen: its text, the three display choices shown at once and
// written back with the record, the screen below put back exactly (also over the entry field),
// and the choices not kept when the disk was found full.
#include "platform/cp437.h"
#include "tests/tutor_e2e/puzzle_harness.h"

namespace puzzle_e2e {
namespace {

using HelpTest = PuzzleTest;

const std::vector<std::string> kWords = {"apple",  "bread",  "chair",  "dragon", "eagle",
                                         "forest", "garden", "hammer", "island", "jacket"};

std::string Glyph(uint8_t c) {
    return platform::Cp437ToUtf8(std::string(1, static_cast<char>(c)));
}

TEST_F(HelpTest, HelpKeysShowAtOnceAndAreWrittenBackWithTheRecord) {
    Learner ann;
    ann.plain_mode = -1;
    ann.palette = 1;
    ann.background = 1;
    PrepareLearner(ann, kWords, 2);  // word search character 249
    const TutorRun run =
        Run(ToSelection() +
            R"k(SNAP F1 UNTIL "HELP SCREEN" SNAP SPACE SPACE LEFT RIGHT RIGHT RIGHT SNAP )k"
            R"k(ENTER SNAP F10 UNTIL "Y/N" y)k");
    ASSERT_EQ(run.status, 0) << run.end().Text();
    ASSERT_EQ(run.screens.size(), 5u);

    const Screen& help = run.screens[1];
    for (auto [row, text] : {std::pair{2, "ROROREZA ZERIZ HELP SCREEN"},
                             {4, "TUTOR SCREEN KEYS"},
                             {10, "WORD SET SELECTION SCREEN KEYS"},
                             {18, "KEYS EFFECTIVE NOW"}}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(help.Columns(row, 2, 39), CentredRow(text).substr(1, 38)) << help.Text();
    }
    for (auto [row, text] : {std::pair{6, std::string("SPACE = Flash Word Briefly")},
                             {8, std::string("  F10 = Return to Main Menu")},
                             {12, "  " + Glyph(24) + "," + Glyph(25) + " = Scroll Sets"},
                             {14, std::string("SPACE = Shuffle the Current Set")},
                             {16, std::string("  F10 = Return To Main Menu")},
                             {20, "    " + Glyph(27) + " = Toggle Palette Colors"},
                             {22, "    " + Glyph(26) + " = Cycle Background Colors"},
                             {24, std::string("SPACE = Cycle Word Search Char:")}}) {
        SCOPED_TRACE(row);
        const std::string shown = help.Columns(row, 5, 4 + static_cast<int>(Cells(text).size()));
        EXPECT_EQ(shown, text);
    }
    EXPECT_EQ(help.Columns(24, 37, 37), Glyph(249));
    // Two blanks on: 249, 250, 254.
    EXPECT_EQ(run.screens[2].Columns(24, 37, 37), Glyph(254));

    // The selection screen comes back exactly as it was.
    EXPECT_EQ(run.screens[3].Text(), run.screens[0].Text());

    std::string expected = record_before_;
    PutInt(expected, cfg::kPalette, 0);
    PutInt(expected, cfg::kBackground, 4);
    expected[cfg::kWordSearchCharacter] = static_cast<char>(254);
    EXPECT_EQ(ReadFile(CfgFile()), expected);
}

TEST_F(HelpTest, HelpOverTheEntryFieldPutsTheFieldBack) {
    Learner ann;
    ann.plain_mode = -1;
    PrepareLearner(ann, kWords, 2);
    const TutorRun run =
        Run(R"k(UNTIL "(Press A Key)" ENTER UNTIL "Choose from" WAIT 40 SNAP )k"
            R"k(F1 UNTIL "HELP SCREEN" ESC SNAP 2 UNTIL "Choose from 1 to 2: 2" ENTER )k"
            R"k(UNTIL "ENTER=Accept" WAIT 10 )k"
            R"k(SNAP F10 UNTIL "Y/N" y)k");
    ASSERT_EQ(run.status, 0) << run.end().Text();
    ASSERT_EQ(run.screens.size(), 4u);
    // Row 24 holds the blinking field cursor; every other row is as it was.
    for (int row = 1; row <= 25; ++row) {
        if (row == 24) continue;
        EXPECT_EQ(run.screens[1].Row(row), run.screens[0].Row(row)) << "row " << row;
    }
    // Typing went on in the field's place (the run waited for the 2 to show there), and the ESC
    // that closed the help did not reach the field: set 2 is on the selection screen.
    EXPECT_TRUE(run.screens[2].Shows("2\\2")) << run.screens[2].Text();
}

TEST_F(HelpTest, HelpChoicesAreNotKeptWhenTheDiskWasFoundFull) {
    Learner ann;
    ann.plain_mode = -1;
    PrepareLearner(ann, kWords, 2);
    const TutorRun run = Run(ToSelection() + R"k(F1 UNTIL "HELP SCREEN" LEFT RIGHT SPACE ENTER )k"
                                             R"k(F5 UNTIL "Disk Is Full!" x)k",
                             {"--disk-free", "C=1000"});
    ASSERT_EQ(run.status, 0) << run.end().Text();
    EXPECT_TRUE(run.end().Shows("Disk is Full!")) << run.end().Text();
    EXPECT_EQ(ReadFile(CfgFile()), record_before_);
    EXPECT_FALSE(fs::exists(File("WORDS.1")));
}

}  // namespace
}  // namespace puzzle_e2e
