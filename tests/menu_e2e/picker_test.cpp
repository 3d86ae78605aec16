// The learner picker's keys through build/lexi: moving, a letter jumping to the next learner
// with it, and ENTER opening the one chosen.
#include <gtest/gtest.h>

#include "tests/support/program_run.h"

namespace menu_e2e {
namespace {

TEST(MenuPicker, KeysMoveAndJumpAndEnterOpensTheChosenLearner) {
    lexi_test::ProgramFolder folder("menu-picker");
    // Written out of alphabetical order, while the cases below count on the picker showing Ann,
    // Ben, Bob, Cy with Ann chosen at the start.
    for (const char* name : {"CY.CFG", "BOB.CFG", "ANN.CFG", "BEN.CFG"})
        folder.Write(name, std::string(1024, '\0'));
    struct Case {
        const char* keys;
        const char* opened;
    };
    // A letter goes on from the chosen learner and wraps: B gives Ben, B B gives Bob, B B B gives
    // Ben again. The arrows stop at the ends, so UP on Ann stays on Ann and DOWN on Cy stays on
    // Cy.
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
        // The waits keep the case's keys from arriving before the picker is drawn, and the
        // snapshot from being taken before the learner's menu is.
        start.keys = std::string("UNTIL \"4 learners\" ") + c.keys +
                     " UNTIL \"Hello\" SNAP ESC ESC UNTIL \"Leave\" Y";
        const lexi_test::Dumps run = folder.Run(start);
        ASSERT_EQ(run.status, 0) << run.end().Text();
        EXPECT_TRUE(run.snap(1).Shows(c.opened)) << run.snap(1).Text();
    }
}

}  // namespace
}  // namespace menu_e2e
