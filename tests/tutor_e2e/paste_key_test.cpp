// Ctrl+V in the tutor: the key it always was, whatever the clipboard holds. Only the menu
// program pastes; a run whose clipboard holds a set number shows and sounds exactly as one
// with an empty clipboard.
#include <string>

#include "tests/tutor_e2e/startup_harness.h"

namespace startup_e2e {
namespace {

class TutorCtrlV : public TutorProgram {};

TEST_F(TutorCtrlV, IsTheSameKeyWithOrWithoutAClipboard) {
    Learner(Record(), WordLines(30, "ant"));
    auto run = [&](const std::string& ctrl_v) {
        return Start(kToPrompt + ctrl_v + " SNAP \"1\" ENTER UNTIL \"1\\\\3\" SNAP" + kQuit);
    };
    const ProgramRun empty = run("CTRL-V");
    const ProgramRun pasted = run("PASTE \"2\r\n\"");
    ASSERT_EQ(empty.status, 0) << empty.end().Text();
    ASSERT_EQ(pasted.status, 0) << pasted.end().Text();
    EXPECT_EQ(pasted.snap(1).Text(), empty.snap(1).Text());
    EXPECT_EQ(pasted.snap(2).Text(), empty.snap(2).Text());
    EXPECT_EQ(pasted.sound_log, empty.sound_log);
    EXPECT_TRUE(empty.snap(2).Shows("1\\3")) << empty.snap(2).Text();
}

}  // namespace
}  // namespace startup_e2e
