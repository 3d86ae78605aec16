// The ways out: text-mode boxes, the message box, the quit question, the disk check and the
// return to the menu program with the record written back.
#include <string>

#include "machine/machine.h"
#include "shared/launch_block.h"
#include "tests/tutor/kit_fixture.h"

namespace tutor_test {
namespace {

// The boxes of style 3 have this character at both ends of every text row and of the top and
// bottom edges.
constexpr char kBlock = static_cast<char>(219);

// Fixture for the exit paths, with helpers that set known colours, draw a box and read the screen
// back cell by cell. Every test calls Start before using them, since they work through pc and
// tutor. RecordWithJunk overwrites the whole record, colours included, so settings a test needs
// must be made after it.
class Exits : public TutorTest {
  protected:
    void TextScreen() {
        pc->display().SetMode(platform::ScreenMode::Text);
        // Fill and box get colours that differ, so a cell's attribute tells which of the two drew
        // it: the box's 15 on 4 reads back as 0x4F.
        Set(shared::cfg::kFillCharacter, '.');
        Set(shared::cfg::kFillForeground, 7);
        Set(shared::cfg::kFillBackground, 1);
        Set(shared::cfg::kBoxForeground, 15);
        Set(shared::cfg::kBoxBackground, 4);
    }
    bool DrawBox(int count, bool shadow = true, int style = 3) {
        // The cursor row sets where the box begins, here with its top edge in row 2 and its first
        // text line in row 3.
        pc->display().Locate(2, 1);
        tutor->DrawTextBox(count, style, shadow, 7, 1, ".", 15, 4);
        // DrawTextBox can change shadow through its parameter, so the value returned is what the
        // box really got and not what was asked for.
        return shadow;
    }
    const platform::TextCell& Cell(int row, int column) const {
        // Tests count rows and columns from 1, the cell table from 0.
        return pc->display().text_cells().at(row - 1, column - 1);
    }
    std::string CellText(int row, int first, int last) const {
        std::string text;
        for (int c = first; c <= last; ++c) text += static_cast<char>(Cell(row, c).character);
        return text;
    }
    // A record with something in every unused byte, as a menu program may leave it.
    std::string RecordWithJunk() {
        std::string bytes(1024, '\0');
        // Byte 0 is 3, byte 1 is 10, and byte 37 wraps round to 6. As 7 is odd, every 256 bytes in
        // a row hold all values once, so a byte lost, moved or cleared on the way to the file
        // shows up.
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7 + 3) & 0xFF);
        for (size_t i = 0; i < bytes.size(); ++i)
            tutor->config.bytes()[i] = static_cast<uint8_t>(bytes[i]);
        rooms().start_up().config_file_name = "C:\\ANN.CFG";
        return bytes;
    }
};

// The longest line has 20 characters; a blank on each side makes 22 and the frame 24, which
// centred on 80 columns is 29 to 52. The 17-character line has 5 blanks to share, and the odd one
// goes to the right.
TEST_F(Exits, BoxWidthMarginAndPadding) {
    Start();
    TextScreen();
    tutor->ClearBoxLines();
    rooms().exits().box_lines[1] = std::string(20, 'a');
    rooms().exits().box_lines[2] = std::string(17, 'b');
    EXPECT_TRUE(DrawBox(2));
    EXPECT_EQ(CellText(2, 1, 28), std::string(28, '.'));
    EXPECT_EQ(CellText(2, 29, 52), kBlock + std::string(22, static_cast<char>(223)) + kBlock);
    EXPECT_EQ(CellText(3, 29, 52), kBlock + std::string(" ") + std::string(20, 'a') + " " + kBlock);
    EXPECT_EQ(CellText(4, 29, 52),
              kBlock + std::string("  ") + std::string(17, 'b') + "   " + kBlock);
    EXPECT_EQ(CellText(5, 29, 52), kBlock + std::string(22, static_cast<char>(220)) + kBlock);
    EXPECT_EQ(Cell(3, 29).attribute, 0x4F);
    EXPECT_EQ(Cell(3, 28).attribute, 0x08) << "the shadow along the left side";
    EXPECT_EQ(Cell(3, 27).attribute, 0x08);
    EXPECT_NE(Cell(2, 28).attribute, 0x08) << "the top row has none";
    // The shadow covers columns 27 to 50, the box's 29 to 52 moved two to the left.
    EXPECT_EQ(Cell(6, 27).attribute, 0x08) << "and under the box, two columns left";
    EXPECT_EQ(Cell(6, 50).attribute, 0x08);
    EXPECT_NE(Cell(6, 51).attribute, 0x08);
}

TEST_F(Exits, AStyleOutsideTheTableLeavesTheTextWithoutFrame) {
    Start();
    TextScreen();
    tutor->ClearBoxLines();
    rooms().exits().box_lines[1] = std::string(20, 'a');
    rooms().exits().box_lines[2] = std::string(17, 'b');
    DrawBox(2, false, 5);
    // With no side character the text starts one column earlier, at 30 instead of 31. The row is
    // still 24 wide, and its last two columns are blank rather than showing the '.' of the fill.
    EXPECT_EQ(CellText(3, 29, 52), std::string(" ") + std::string(20, 'a') + "   ");
    EXPECT_EQ(CellText(4, 29, 52), std::string("  ") + std::string(17, 'b') + "     ");
}

TEST_F(Exits, SeparatorLinesSpanTheBox) {
    Start();
    TextScreen();
    tutor->ClearBoxLines();
    rooms().exits().box_lines[1] = "a line of text";
    rooms().exits().box_lines[2] = std::string(1, static_cast<char>(205));
    DrawBox(2);
    // A line of this single character is stretched to the inner width and written back into
    // box_lines: 14 characters of text and two margins make 16.
    EXPECT_EQ(rooms().exits().box_lines[2], std::string(16, static_cast<char>(205)));
    EXPECT_EQ(CellText(4, 32, 49), kBlock + std::string(16, static_cast<char>(205)) + kBlock);
}

TEST_F(Exits, WideBoxesLoseTheirShadow) {
    struct Case {
        size_t length;
        bool shadow;
    };
    // A 72-character line makes a box of 76 columns, which leaves two on each side, just what the
    // shadow takes. At 73 the box has 77 and one side is too narrow.
    for (const Case& c : {Case{72, true}, Case{73, false}, Case{76, false}}) {
        SCOPED_TRACE(c.length);
        Start();
        TextScreen();
        tutor->ClearBoxLines();
        rooms().exits().box_lines[1] = std::string(c.length, 'w');
        EXPECT_EQ(DrawBox(1), c.shadow);
    }
}

TEST_F(Exits, MessageBoxWaitsForAnyKeyAndRestoresPlainMode) {
    Start("F10");
    // The mode is 0 before the box and must be 0 after it, so a box that switches it for its own
    // drawing has to put it back.
    Set(shared::cfg::kPlainMode, 0);
    Set(shared::cfg::kFillCharacter, 177);
    tutor->ShowMessageBox("Not enough words in file for complete set");
    EXPECT_EQ(tutor->config.Int(shared::cfg::kPlainMode), 0);
    EXPECT_EQ(pc->display().mode(), platform::ScreenMode::Text);
    EXPECT_NE(Row(3).find("The LEXIVANT! Rororeza Zeriz"), std::string::npos);
    EXPECT_NE(Row(12).find("\"LEXIVANT!\" MESSAGE:"), std::string::npos);
    EXPECT_NE(Row(13).find("Not enough words in file for complete set"), std::string::npos);
    EXPECT_NE(Row(22).find("(Press A Key)"), std::string::npos);
    EXPECT_FALSE(ScreenShows("Do you really")) << "F10 only ends the wait here";
}

TEST_F(Exits, BoxesStayReadableWhenTheRecordGivesTextTheBackgroundsColour) {
    // An all-zero record (no configuration file) asks for black on black.
    Start("x");
    Set(shared::cfg::kBoxForeground, 0);
    Set(shared::cfg::kBoxBackground, 0);
    tutor->ShowMessageBox("Can't find \"ANN.LST\"!");
    // Counted from 0, this is row 13, column 41, in the middle of the message. Black on black must
    // have been replaced by 15 on 1.
    const platform::TextCell cell = pc->display().text_cells().at(12, 40);
    EXPECT_EQ(cell.attribute, machine::MakeAttribute(15, 1));

    // Colours that can be read are used as configured.
    Start("x");
    Set(shared::cfg::kBoxForeground, 14);
    Set(shared::cfg::kBoxBackground, 4);
    tutor->ShowMessageBox("Can't find \"ANN.LST\"!");
    EXPECT_EQ(pc->display().text_cells().at(12, 40).attribute, machine::MakeAttribute(14, 4));
}

TEST_F(Exits, DeclinedQuitLeavesNothingBehind) {
    for (const char* answer : {"n", "x", "ESC"}) {
        SCOPED_TRACE(answer);
        Start(answer);
        GraphicsScreen();
        auto& g = pc->display().graphics();
        // The circle and the cursor position give the question something to disturb; on an empty
        // screen a missing restore could go unseen.
        g.Circle(160, 100, 50, 3);
        const auto before = g.pixels();
        pc->display().Locate(20, 4);
        // Here -1 stands for a call that came back, against the 0 expected where the tutor ends.
        EXPECT_EQ(Ends([&] { tutor->ConfirmQuit(); }), -1);
        // Comparing inside EXPECT_TRUE keeps a failure from printing every pixel.
        EXPECT_TRUE(g.pixels() == before);
        EXPECT_EQ(pc->display().cursor_row(), 20);
        EXPECT_EQ(pc->display().cursor_column(), 4);
    }
}

TEST_F(Exits, QuitQuestion) {
    // The y is held back until the question is on the screen.
    Start("UNTIL \"Y/N\" y");
    GraphicsScreen();
    RecordWithJunk();
    EXPECT_EQ(Ends([&] { tutor->ConfirmQuit(); }), 0);
    ASSERT_TRUE(pc->next_program().has_value());
    EXPECT_EQ(pc->next_program()->dos_name, "C:\\LEXI");
}

TEST_F(Exits, DiskSpaceCheckAtTheLimitGoesOn) {
    struct Case {
        const char* path;
        const char* note;
    } cases[] = {
        {"C:\\", "the data directory's drive"},
        {"DA", "\"DATA\\\" is a folder of the current drive; its first two letters name no drive"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        Start();
        // 1700 free bytes are just enough; the next test takes one byte less and gets the
        // full-disk ending.
        pc->disk().FixFreeBytes('C', 1700);
        EXPECT_EQ(Ends([&] { tutor->CheckDiskSpace(c.path); }), -1);
        EXPECT_FALSE(rooms().exits().disk_full);
    }
}

TEST_F(Exits, FullDiskLeavesTheRecordAlone) {
    Start("UNTIL \"Disk Is Full!\" ENTER");
    GraphicsScreen();
    pc->disk().FixFreeBytes('C', 1699);
    // The file differs from the record in memory, so any write to it would be noticed.
    const std::string on_disk(1024, 'k');
    WriteFile("ANN.CFG", on_disk);
    RecordWithJunk();
    EXPECT_EQ(Ends([&] { tutor->CheckDiskSpace("C:\\"); }), 0);
    EXPECT_TRUE(rooms().exits().disk_full);
    EXPECT_EQ(ReadFile("ANN.CFG"), on_disk);
    EXPECT_NE(Row(12).find("Disk is Full!  Returning to Main Menu..."), std::string::npos);
    ASSERT_TRUE(pc->next_program().has_value());
}

TEST_F(Exits, ReturnToMenuWritesTheRecordByteForByte) {
    Start();
    const std::string bytes = RecordWithJunk();
    // The name is set so that the launch block compared at the end carries something of this user.
    tutor->launch.user_name = "Ann";
    EXPECT_EQ(Ends([&] { tutor->ReturnToMenu(); }), 0);
    EXPECT_EQ(ReadFile("ANN.CFG"), bytes);
    EXPECT_NE(Row(3).find("The LEXIVANT! Rororeza Zeriz"), std::string::npos);
    EXPECT_NE(Row(12).find("Returning to Main Menu..."), std::string::npos);
    // The full-disk ending shows the same sentence behind "Disk is Full!", so finding the sentence
    // alone would not tell the two apart.
    EXPECT_EQ(Row(12).find("Disk is Full!"), std::string::npos);
    ASSERT_TRUE(pc->next_program().has_value());
    EXPECT_EQ(pc->next_program()->dos_name, "C:\\LEXI");
    EXPECT_EQ(pc->next_program()->arguments, shared::LaunchBlockArguments(tutor->launch));
}

TEST_F(Exits, NoRecordNameWritesNothing) {
    Start();
    // With no file name the return still ends in the normal way, and the drive must stay empty.
    rooms().start_up().config_file_name.clear();
    EXPECT_EQ(Ends([&] { tutor->ReturnToMenu(); }), 0);
    EXPECT_TRUE(fs::is_empty(drive));
}

}  // namespace
}  // namespace tutor_test
