// A whole session of build/lexi, headless, with one key script: a new learner, Test mode in the
// settings, a set practised in the tutor (in the same process) and back, the score in the scores
// table and chart, a word list made from a text by the processor and assigned, the problem words
// made a list, another list chosen, and the learner removed into REMOVED. Then every file, byte
// for byte.
#include <gtest/gtest.h>

#include "tests/menu_e2e/menu_records.h"
#include "tests/support/program_run.h"

namespace menu_e2e {
namespace {

using lexi_test::Dumps;
using lexi_test::ProgramFolder;
using lexi_test::Start;

TEST(MenuSession, FromANewLearnerToTheirRemoval) {
    ProgramFolder folder("menu-session");
    const std::string default_record = DefaultRecord();
    folder.Write("DEFAULT.CFG", default_record);
    folder.Write("WORDS.LST",
                 "cat\r\ndog\r\nsun\r\nhat\r\npen\r\ncup\r\nmap\r\nbed\r\nbox\r\nfox\r\n");
    folder.Write("STORY.TXT",
                 "The cat sat on the mat. A dog ran to the sun and the hat fell in the pen.\r\n");

    std::string keys;
    keys += "F2 \"Ann\" ENTER " + Until("1 learner") + "SNAP ";  // 1 picker
    keys += "ENTER " + Until("Hello, Ann!") + "SNAP ";           // 2 menu
    keys +=
        "7 " + Until("Settings for Ann") + "RIGHT SNAP ESC " + Until("Save changes") + "Y ";  // 3
    keys += Until("Hello, Ann!") + "SNAP ";  // 4 Test mode
    // The tutor: one set of five in Test mode, the first word wrong at the first go.
    keys += "1 " + Until("(Press A Key)") + "ENTER " + Until("Choose from") + "WAIT 40 1 ENTER " +
            Until("ENTER=Accept") + "WAIT 10 ENTER ";
    keys += Until("#1 of 5") + "\"Cat\" ENTER " + Until("Try to spell it again") + "\"cat\" ENTER ";
    const char* const rest[] = {"dog", "sun", "hat", "pen"};
    for (int k = 0; k < 4; ++k)
        keys += Until("#" + std::to_string(k + 2) + " of 5") + "\"" + rest[k] + "\" ENTER ";
    keys += Until("Your grade is") + "ENTER " + Until("problem word.") + "ESC " +
            Until("Choose from") + "WAIT 40 F10 " + Until("Y/N") + "y ";
    keys += Until("Hello, Ann!") + "SNAP ";  // 5 back
    keys += "4 " + Until("newest first") + "SNAP TAB " + Until("percent per set") +
            "SNAP ESC ";  // 6, 7
    // A word list from the story, in story order, made by the processor and assigned there.
    keys += Until("Hello, Ann!") + "3 " + Until("from which text") + "ENTER " +
            Until("name of the new word list") + "ENTER " + Until("In which order") + "ENTER " +
            Until("Y/N") + "Y " + Until("(Press A Key)") + "SPACE ";
    keys += Until("Hello, Ann!") + "SNAP ";  // 8
    keys += "5 " + Until("problem words") + "SNAP M " + Until("(Press A Key)") +
            "SNAP ENTER ESC ";  // 9, 10
    keys += "2 " + Until("Choose Ann") + "W ENTER " + Until("(Press A Key)") + "ENTER ";
    keys += Until("Hello, Ann!") + "SNAP ESC ";  // 11
    keys += Until("1 learner") + "DEL " + Until("Remove Ann") + "Y " + Until("0 learners") +
            "SNAP ";  // 12
    keys += "ESC " + Until("Leave") + "Y";

    Start start;
    start.program = "lexi";
    start.keys = keys;
    const Dumps run = folder.Run(start);
    ASSERT_EQ(run.status, 0) << run.end().Text();
    ASSERT_EQ(run.screens.size(), 13u) << run.end().Text();

    EXPECT_TRUE(run.snap(1).Shows("Ann                  WORDS.LST      no sets yet"))
        << run.snap(1).Text();
    EXPECT_TRUE(run.snap(1).Shows("ENTER=Start  F2=New Learner  DEL=Remove  F3=Teacher  F10=Quit"));
    EXPECT_TRUE(run.snap(2).Shows("Word list: WORDS.LST (10 words, 2 sets of 5)"))
        << run.snap(2).Text();
    EXPECT_TRUE(run.snap(2).Shows("Mode: Tutor      Last set: no sets yet"));
    EXPECT_TRUE(run.snap(3).Shows("Mode                  Test")) << run.snap(3).Text();
    EXPECT_TRUE(run.snap(4).Shows("Mode: Test "));
    EXPECT_TRUE(run.snap(5).Shows("Last set: 01-05-2026, 80% \"B\"")) << run.snap(5).Text();
    EXPECT_TRUE(run.snap(5).Shows("5  Problem words (1)"));
    EXPECT_TRUE(run.snap(6).Shows("01-05-2026  10:0")) << run.snap(6).Text();
    EXPECT_TRUE(run.snap(6).Shows("    1      5      4      80%  B"));
    EXPECT_EQ(run.snap(7).lines.size(), 25u);
    EXPECT_TRUE(run.snap(7).Shows("Ann's percent per set")) << run.snap(7).Text();
    EXPECT_LE(run.snap(7).Row(1).size(), 40u) << "the chart is on the graphics screen";
    EXPECT_TRUE(run.snap(8).Shows("Word list: STORY.LST (14 words, 2 sets of 5, 4 in no set)"))
        << run.snap(8).Text();
    EXPECT_TRUE(run.snap(9).Shows("cat                       1 time   01-05-2026"))
        << run.snap(9).Text();
    EXPECT_TRUE(run.snap(10).Shows("ANN.LST holds the 1 problem words.")) << run.snap(10).Text();
    EXPECT_TRUE(run.snap(11).Shows("Word list: WORDS.LST (10 words, 2 sets of 5)"))
        << run.snap(11).Text();
    EXPECT_TRUE(run.snap(12).Shows("There are no learners yet.")) << run.snap(12).Text();

    // The record: the DEFAULT user's, every unused byte kept, Test mode from the settings and
    // the list chosen last.
    std::string record = default_record;
    PutInt(record, 2, -1);
    PutText(record, 60, 12, "WORDS.LST");
    EXPECT_EQ(folder.Read("REMOVED/ANN.CFG"), record);
    EXPECT_EQ(folder.Read("REMOVED/ANN.INI"),
              "name=Ann\r\nspeech=on\r\nsay_sentence=on\r\npuzzle_pdf=on\r\nhistory=on\r\n");
    const std::string dat = folder.Read("REMOVED/ANN.DAT");
    ASSERT_EQ(dat.size(), 105u);
    EXPECT_EQ(dat.substr(0, 60),
              "Ann" + std::string(22, ' ') + "WORDS.LST" + std::string(15, ' ') + "2 to 12 1  ");
    EXPECT_EQ(dat.substr(70), "01-05-202680 B 5    " + std::string(15, '\0'));
    EXPECT_EQ(folder.Read("REMOVED/ANN.ERR"), "========================\r\n01-05-2026  " +
                                                  dat.substr(60, 10) +
                                                  "\r\n========================\r\ncat\r\n\r\n");
    EXPECT_EQ(folder.Read("ANN.LST"), "'Problem words of Ann\r\ncat\r\n");
    EXPECT_TRUE(folder.Exists("STORY.LST"));
    EXPECT_EQ(folder.Read("DEFAULT.CFG"), default_record) << "the DEFAULT user is never written";
    for (const char* gone : {"ANN.CFG", "ANN.DAT", "ANN.ERR", "ANN.INI"}) {
        SCOPED_TRACE(gone);
        EXPECT_FALSE(folder.Exists(gone));
    }
}

}  // namespace
}  // namespace menu_e2e
