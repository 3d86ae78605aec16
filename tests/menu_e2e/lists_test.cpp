// The lists the menu picks from, through build/lexi: the learner picker's moves, letter jumps and
// ENTER, and the word lists with their counts and first words.
#include <gtest/gtest.h>

#include "tests/support/program_run.h"

namespace menu_e2e {
namespace {

// The files are created out of order on purpose: the picker shows Ann, Ben, Bob, Cy and starts on
// Ann.
TEST(MenuPicker, KeysMoveAndJumpAndEnterOpensTheChosenLearner) {
    lexi_test::ProgramFolder folder("menu-picker");
    for (const char* name : {"CY.CFG", "BOB.CFG", "ANN.CFG", "BEN.CFG"})
        folder.Write(name, std::string(1024, '\0'));
    struct Case {
        const char* keys;
        const char* opened;
    };
    // A letter goes to the next name that begins with it and wraps round: from Ann, B gives Ben,
    // then Bob, then Ben again. Small and capital letters work alike. UP on the first name and
    // DOWN on the last stay put.
    const Case cases[] = {
        {"ENTER", "Hello, Ann!"},           {"b ENTER", "Hello, Ben!"},
        {"B B ENTER", "Hello, Bob!"},       {"B B B ENTER", "Hello, Ben!"},
        {"END ENTER", "Hello, Cy!"},        {"DOWN DOWN UP ENTER", "Hello, Ben!"},
        {"PGDN HOME ENTER", "Hello, Ann!"}, {"UP ENTER", "Hello, Ann!"},
        {"c DOWN ENTER", "Hello, Cy!"},
    };
    // The cases share one folder but run the program anew, so the choice starts from the first
    // learner each time.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        lexi_test::Start start;
        start.program = "lexi";
        // The wait for "4 learners" makes sure the list is drawn before the keys under test
        // arrive.
        start.keys = std::string("UNTIL \"4 learners\" ") + c.keys +
                     " UNTIL \"Hello\" SNAP ESC ESC UNTIL \"Leave\" Y";
        const lexi_test::Dumps run = folder.Run(start);
        ASSERT_EQ(run.status, 0) << run.end().Text();
        EXPECT_TRUE(run.snap(1).Shows(c.opened)) << run.snap(1).Text();
    }
}

TEST(MenuWordLists, TheLearnersMenuSaysHowManyWordsNoSetHolds) {
    lexi_test::ProgramFolder folder("menu-left-over");
    std::string record(1024, '\0');
    // Numbers in the record are 16 bits, low byte first. Setting the low byte is enough for small
    // values, as the fill has already put 0 in the high one.
    record[128] = 5;  // sets of 5 of words of 2 to 12 letters
    record[86] = 2;
    record[88] = 12;
    record.replace(60, 7, "ANN.LST");
    folder.Write("ANN.CFG", record);
    // The title line is not counted, and the seven words are three letters long, within the 2 to
    // 12 allowed. Seven words in sets of 5 make 1 set and leave 2 over.
    folder.Write("ANN.LST", "'Seven words\r\nant\r\nbee\r\ncow\r\ndog\r\nelk\r\nfox\r\ngnu\r\n");
    lexi_test::Start start;
    start.program = "lexi";
    start.keys = "ENTER UNTIL \"Hello, Ann!\" SNAP ESC UNTIL \"F10=Quit\" ESC UNTIL \"Leave\" Y";
    const lexi_test::Dumps run = folder.Run(start);
    ASSERT_EQ(run.status, 0) << run.end().Text();
    EXPECT_TRUE(run.snap(1).Shows("Word list: ANN.LST (7 words, 1 set of 5, 2 in no set)"))
        << run.snap(1).Text();
}

}  // namespace
}  // namespace menu_e2e

namespace menu_e2e {
namespace {

TEST(MenuWordLists, EveryListTheTutorCanOpenWithItsCountAndTitleOrFirstWords) {
    lexi_test::ProgramFolder folder("menu-lists");
    folder.Write("ANN.CFG", std::string(1024, '\0'));
    // Spaces, commas, semicolons and line ends part words, while ^ joins two into one entry: cat,
    // dog, hen, owl, ice^cream and fox make 6.
    folder.Write("ANIMALS.LST", "'Animals\r\ncat dog\r\nhen, owl; ice^cream\r\nfox\r\n");
    folder.Write("EMPTY.LST", "");
    folder.Write("PLAIN.LST", "\r\n'\r\ncat dog\r\nhen, owl; ice^cream\r\nfox\r\n");
    // The name is 19 characters long; the record's field for it holds 12.
    folder.Write("Summer holidays.lst", "sun sea sand\r\n");
    lexi_test::Start start;
    start.program = "lexi";
    start.keys =
        "ENTER UNTIL \"Hello, Ann!\" 2 UNTIL \"Choose Ann\" SNAP ESC ESC ESC UNTIL \"Leave\" Y";
    const lexi_test::Dumps run = folder.Run(start);
    ASSERT_EQ(run.status, 0) << run.end().Text();
    const lexi_test::Screen& lists = run.snap(1);
    // The spaces are part of the check: counts line up two columns past the longest name shown,
    // the 11 characters of ANIMALS.LST.
    EXPECT_TRUE(lists.Shows("ANIMALS.LST  6 words    Animals")) << lists.Text();
    EXPECT_TRUE(lists.Shows("PLAIN.LST    6 words    cat, dog, hen, owl, ice cream"))
        << "an empty comment is no title: " << lists.Text();
    EXPECT_TRUE(lists.Shows("EMPTY.LST    0 words")) << lists.Text();
    EXPECT_FALSE(lists.Shows("Summer")) << "a name the record cannot hold";
}

TEST(MenuWordLists, ProblemWordsMostMissedFirstBecomeTheLearnersList) {
    lexi_test::ProgramFolder folder("menu-problems");
    std::string record(1024, '\0');
    record[128] = 5;  // sets of 5 of words of 2 to 12 letters
    record[86] = 2;
    record[88] = 12;
    folder.Write("ANN.CFG", record);
    const std::string rule(24, '=');
    // One dated entry of the error file: a rule, the date and time, a rule, then the missed words
    // one to a line.
    auto block = [&](const std::string& date, const std::string& words) {
        return rule + "\r\n" + date + "  10:42 A.M.\r\n" + rule + "\r\n" + words + "\r\n";
    };
    // Over the three entries dog is missed 3 times, cat twice, the others once. Equal counts go by
    // the later date, so ice cream comes last; sun and hat share a date too and keep the order of
    // the file.
    folder.Write("ANN.ERR", block("03-14-2026", "cat\r\nice^cream\r\ndog\r\n") +
                                block("03-15-2026", "dog\r\nsun\r\nhat\r\n") +
                                block("03-16-2026", "dog\r\ncat\r\n"));
    // The learner already has a list of this name. Its word "old" must be gone after the Y, as the
    // list is replaced and not added to.
    folder.Write("ANN.LST", "'Problem words of Ann\r\nold\r\n");
    lexi_test::Start start;
    start.program = "lexi";
    start.keys =
        "ENTER UNTIL \"Problem words (5)\" 5 UNTIL \"Last missed\" SNAP M UNTIL \"Y/N\" SNAP Y "
        "UNTIL \"(Press A Key)\" ENTER UNTIL \"Hello, Ann!\" SNAP ESC ESC UNTIL \"Leave\" Y";
    const lexi_test::Dumps run = folder.Run(start);
    ASSERT_EQ(run.status, 0) << run.end().Text();
    const lexi_test::Screen& words = run.snap(1);
    const char* const rows[] = {"dog                       3 times  03-16-2026",
                                "cat                       2 times  03-16-2026",
                                "sun                       1 time   03-15-2026",
                                "hat                       1 time   03-15-2026",
                                "ice cream                 1 time   03-14-2026"};
    // Each row must stand below the one before it. A row that is missing leaves found at 0, which
    // is never greater than last_row, so it fails the same check.
    int last_row = 0;
    for (const char* row : rows) {
        SCOPED_TRACE(row);
        int found = 0;
        for (int r = 1; r <= 25 && !found; ++r)
            if (words.Row(r).find(row) != std::string::npos) found = r;
        EXPECT_GT(found, last_row) << words.Text();
        last_row = found;
    }
    EXPECT_TRUE(run.snap(2).Shows("Make it Ann's word list? Y/N")) << run.snap(2).Text();
    // The screen shows "ice cream", but the file needs the ^ back, or the entry would be read as
    // two words.
    EXPECT_EQ(folder.Read("ANN.LST"),
              "'Problem words of Ann\r\ndog\r\ncat\r\nsun\r\nhat\r\nice^cream\r\n");
    // The new list is also made the learner's choice: its 7 characters are padded with 5 spaces to
    // fill the field of 12 at offset 60.
    EXPECT_EQ(folder.Read("ANN.CFG").substr(60, 12), "ANN.LST     ");
    // Five words fill one set of 5 exactly, so the part about words in no set is left out.
    EXPECT_TRUE(run.snap(3).Shows("Word list: ANN.LST (5 words, 1 set of 5)"))
        << run.snap(3).Text();
}

}  // namespace
}  // namespace menu_e2e
