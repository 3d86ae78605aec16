// The settings screen through build/lexi: a value out of range is refused where it is typed,
// nothing is written before "Save changes? Y/N" is answered Y, and then the record changes in its
// field only and the extra settings in their line only.
#include <gtest/gtest.h>

#include "tests/menu_e2e/menu_records.h"
#include "tests/support/program_run.h"

namespace menu_e2e {
namespace {

using lexi_test::Dumps;
using lexi_test::ProgramFolder;
using lexi_test::Start;

TEST(MenuSettings, RefusedWhereTypedAndKeptOnlyAfterYes) {
    ProgramFolder folder("menu-settings");
    std::string record(1024, '\0');
    for (size_t i = 0; i < record.size(); ++i) record[i] = static_cast<char>((i * 11 + 5) & 0xFF);
    PutInt(record, 128, 10);  // words per set
    PutInt(record, 86, 2);
    PutInt(record, 88, 12);
    folder.Write("ANN.CFG", record);
    const std::string ini = "name=Ann\r\n; the teacher's note\r\nspeech=on\r\n";
    folder.Write("ANN.INI", ini);

    // Words per set: 25 is refused, 12 taken; Speech (the fourth line from Words per set that
    // starts with S) turned off. N keeps nothing.
    const std::string edit =
        "ENTER " + Until("Hello, Ann!") + "7 " + Until("Settings for Ann") + "DOWN ENTER " +
        Until("Words per set:") + "BKSP BKSP \"25\" ENTER " + Until("must be 1 to 20") +
        "SNAP ENTER " + Until("Settings for Ann") + "ENTER " + Until("Words per set:") +
        "BKSP BKSP \"12\" ENTER " + Until("Settings for Ann") + "S S S S RIGHT SNAP ESC " +
        Until("Save changes") + "%s " + Until("Hello, Ann!") + "ESC ESC " + Until("Leave") + "Y";
    auto script = [&](const char* answer) {
        std::string keys = edit;
        keys.replace(keys.find("%s"), 2, answer);
        return keys;
    };
    Start start;
    start.program = "lexi";
    start.keys = script("N");
    const Dumps no = folder.Run(start);
    ASSERT_EQ(no.status, 0) << no.end().Text();
    EXPECT_TRUE(no.snap(1).Shows("Words per set must be 1 to 20.")) << no.snap(1).Text();
    EXPECT_TRUE(no.snap(2).Shows("Speech                Off")) << no.snap(2).Text();
    EXPECT_EQ(folder.Read("ANN.CFG"), record);
    EXPECT_EQ(folder.Read("ANN.INI"), ini);

    start.keys = script("Y");
    const Dumps yes = folder.Run(start);
    ASSERT_EQ(yes.status, 0) << yes.end().Text();
    PutInt(record, 128, 12);
    EXPECT_EQ(folder.Read("ANN.CFG"), record) << "every other byte as it was";
    EXPECT_EQ(folder.Read("ANN.INI"), "name=Ann\r\n; the teacher's note\r\nspeech=off\r\n");
}

TEST(MenuSettings, AnUnreadableSettingsFileIsNamedAndNeverWrittenOver) {
    ProgramFolder folder("menu-settings-ini");
    folder.Write("ANN.CFG", std::string(1024, '\0'));
    lexi_test::fs::create_directories(folder.File("ANN.INI"));
    Start start;
    start.program = "lexi";
    start.keys = "ENTER " + Until("Hello, Ann!") + "7 " + Until("cannot be read") + "SNAP ENTER " +
                 Until("Settings for Ann") + "RIGHT ESC " + Until("Save changes") + "Y " +
                 Until("Hello, Ann!") + "ESC ESC " + Until("Leave") + "Y";
    const Dumps run = folder.Run(start);
    ASSERT_EQ(run.status, 0) << run.end().Text();
    EXPECT_TRUE(run.snap(1).Shows("ANN.INI cannot be read: a folder, not a file."))
        << run.snap(1).Text();
    EXPECT_TRUE(lexi_test::fs::is_directory(folder.File("ANN.INI")));
    EXPECT_EQ(folder.Read("ANN.CFG").substr(2, 2), std::string("\xFF\xFF"))
        << "the record is saved: Test mode";
}

// Every field a number is typed into, at the largest and then the smallest value it allows: each
// is taken as typed, shown whole and saved in its own two bytes.
TEST(MenuSettings, EveryTypedFieldTakesItsLargestAndSmallestValue) {
    struct Typed {
        int row;  // from the top of the list
        const char* label;
        size_t offset;
        int largest;
        int smallest;
    };
    // The longest word comes before the shortest, so that the shortest may reach 36 (and the
    // longest come down to 1 after it).
    const Typed fields[] = {
        {1, "Words per set", 128, 20, 1},      {3, "Longest word", 88, 36, 1},
        {2, "Shortest word", 86, 36, 1},       {4, "Flash time", 90, 182, 1},
        {9, "Graphics background", 94, 15, 0}, {10, "Box text", 96, 31, 0},
        {11, "Box background", 98, 7, 0},      {12, "Bar text", 100, 31, 0},
        {13, "Bar background", 102, 7, 0},     {14, "Text", 104, 31, 0},
        {15, "Text background", 106, 7, 0},    {16, "Fill pattern", 108, 31, 0},
        {17, "Fill background", 110, 7, 0},    {18, "Header text", 112, 31, 0},
        {19, "Header background", 114, 7, 0},  {20, "Fill character", 126, 255, 0},
    };
    for (const bool largest : {true, false}) {
        SCOPED_TRACE(largest ? "largest" : "smallest");
        ProgramFolder folder("menu-settings-limits");
        std::string record(1024, '\0');
        PutInt(record, 128, 10);
        PutInt(record, 86, 2);
        PutInt(record, 88, 12);
        PutInt(record, 90, 18);
        folder.Write("ANN.CFG", record);
        std::string keys = "ENTER " + Until("Hello, Ann!") + "7 " + Until("Settings for Ann");
        std::vector<const Typed*> order;
        for (const Typed& f : fields) order.push_back(&f);
        // Coming down, the shortest word goes first, so that the longest may reach 1.
        if (!largest) std::swap(order[1], order[2]);
        for (const Typed* f : order) {
            keys += "HOME ";
            for (int i = 0; i < f->row; ++i) keys += "DOWN ";
            keys += "ENTER " + Until(std::string(f->label) + ":") + "BKSP BKSP BKSP \"" +
                    std::to_string(largest ? f->largest : f->smallest) + "\" ENTER WAIT 2 SNAP ";
        }
        keys += "ESC " + Until("Save changes") + "Y " + Until("Hello, Ann!") + "ESC ESC " +
                Until("Leave") + "Y";
        Start start;
        start.program = "lexi";
        start.keys = keys;
        const Dumps run = folder.Run(start);
        ASSERT_EQ(run.status, 0) << run.end().Text();
        const std::string saved = folder.Read("ANN.CFG");
        ASSERT_EQ(saved.size(), 1024u);
        for (size_t i = 0; i < order.size(); ++i) {
            const Typed& f = *order[i];
            SCOPED_TRACE(f.label);
            const int value = largest ? f.largest : f.smallest;
            PutInt(record, f.offset, static_cast<int16_t>(value));
            EXPECT_EQ(static_cast<uint8_t>(saved[f.offset]) |
                          static_cast<uint8_t>(saved[f.offset + 1]) << 8,
                      value);
            // In the value column, right after the label's, on the screen after it was typed.
            const std::string label = f.label;
            const std::string shown =
                "║ " + label + std::string(22 - label.size(), ' ') + std::to_string(value) + " ";
            EXPECT_TRUE(run.snap(i + 1).Shows(shown)) << run.snap(i + 1).Text();
        }
        EXPECT_EQ(saved, record) << "nothing but the typed fields changed";
    }
}

TEST(MenuSettings, ValuesOutsideTheirRangeAreMarkedAndKeepToTheirColumn) {
    ProgramFolder folder("menu-settings-wide");
    std::string record(1024, '\0');
    PutInt(record, 128, 10);
    PutInt(record, 86, 2);
    PutInt(record, 88, 12);
    PutInt(record, 90, 30000);    // flash time
    PutInt(record, 0, -12345);    // the face: no choice of the field
    PutInt(record, 100, 9753);    // bar text
    PutInt(record, 102, -32768);  // bar background
    folder.Write("ANN.CFG", record);
    Start start;
    start.program = "lexi";
    start.keys = "ENTER " + Until("Hello, Ann!") + "7 " + Until("Settings for Ann") + "SNAP ESC " +
                 Until("Hello, Ann!") + "ESC ESC " + Until("Leave") + "Y";
    const Dumps run = folder.Run(start);
    ASSERT_EQ(run.status, 0) << run.end().Text();
    const lexi_test::Screen& screen = run.snap(1);
    const struct {
        const char* label;
        const char* value;  // the value column, 20 characters
    } rows[] = {
        {"Flash time", "30000 (above 182)   "},
        {"Animated face", "-12345 (not a choi\u00bb "},
        {"Bar text", "9753 (above 31)     "},
        {"Bar background", "-32768 (below 0)    "},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        bool found = false;
        for (int r = 1; r <= 25; ++r) {
            const std::string label = lexi_test::CellColumns(screen.Row(r), 5, 26);
            if (label.rfind(std::string(row.label) + "  ", 0) != 0) continue;
            found = true;
            EXPECT_EQ(lexi_test::CellColumns(screen.Row(r), 27, 46), row.value) << screen.Text();
        }
        EXPECT_TRUE(found) << screen.Text();
    }
}

}  // namespace
}  // namespace menu_e2e
