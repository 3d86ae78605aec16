// The lists the menu picks from, through build/lexi: the learner picker's moves, letter jumps and
// ENTER, and the word lists with their counts and first words.
#include <gtest/gtest.h>

#include "tests/support/program_run.h"

namespace menu_e2e {
namespace {

TEST(MenuPicker, KeysMoveAndJumpAndEnterOpensTheChosenLearner) {
    lexi_test::ProgramFolder folder("menu-picker");
    for (const char* name : {"CY.CFG", "BOB.CFG", "ANN.CFG", "BEN.CFG"})
        folder.Write(name, std::string(1024, '\0'));
    struct Case {
        const char* keys;
        const char* opened;
    };
    const Case cases[] = {
        {"ENTER", "Hello, Ann!"},           {"b ENTER", "Hello, Ben!"},
        {"B B ENTER", "Hello, Bob!"},       {"B B B ENTER", "Hello, Ben!"},
        {"END ENTER", "Hello, Cy!"},        {"DOWN DOWN UP ENTER", "Hello, Ben!"},
        {"PGDN HOME ENTER", "Hello, Ann!"}, {"UP ENTER", "Hello, Ann!"},
        {"c DOWN ENTER", "Hello, Cy!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        lexi_test::Start start;
        start.program = "lexi";
        start.keys = std::string("UNTIL \"4 learners\" ") + c.keys +
                     " UNTIL \"Hello\" SNAP ESC ESC UNTIL \"Leave\" Y";
        const lexi_test::Dumps run = folder.Run(start);
        ASSERT_EQ(run.status, 0) << run.end().Text();
        EXPECT_TRUE(run.snap(1).Shows(c.opened)) << run.snap(1).Text();
    }
}

}  // namespace
}  // namespace menu_e2e

namespace menu_e2e {
namespace {

TEST(MenuWordLists, EveryListTheTutorCanOpenWithItsCountAndFirstWords) {
    lexi_test::ProgramFolder folder("menu-lists");
    folder.Write("ANN.CFG", std::string(1024, '\0'));
    folder.Write("ANIMALS.LST", "'Animals\r\ncat dog\r\nhen, owl; ice^cream\r\nfox\r\n");
    folder.Write("EMPTY.LST", "");
    folder.Write("Summer holidays.lst", "sun sea sand\r\n");
    lexi_test::Start start;
    start.program = "lexi";
    start.keys =
        "ENTER UNTIL \"Hello, Ann!\" 2 UNTIL \"Choose Ann\" SNAP ESC ESC ESC UNTIL \"Leave\" Y";
    const lexi_test::Dumps run = folder.Run(start);
    ASSERT_EQ(run.status, 0) << run.end().Text();
    const lexi_test::Screen& lists = run.snap(1);
    EXPECT_TRUE(lists.Shows("ANIMALS.LST  6 words    cat, dog, hen, owl, ice cream"))
        << lists.Text();
    EXPECT_TRUE(lists.Shows("EMPTY.LST    0 words")) << lists.Text();
    EXPECT_FALSE(lists.Shows("Summer")) << "a name the record cannot hold";
}

}  // namespace
}  // namespace menu_e2e
