// Whole-program runs of the drill in Tutor mode: the preview, a refused letter, the word flashed
// by the space bar, a word holding a blank, ENTER before the word is complete, the praise and
// the miss message with the face, the results and the review of the problem words.
#include <regex>

#include "tests/tutor_e2e/drill_harness.h"

namespace drill_e2e {
namespace {

const std::vector<std::string> kFiveWords = {"cat", "dog", "ice^cream", "sun", "hat"};

TEST_F(DrillTest, TutorModeFiveWordsWithFace) {
    Learner ann;
    Prepare(ann, kFiveWords);
    const std::string cfg_before = ReadFile(File("ANN.CFG"));

    const std::string keys =
        StartScript() +
        // cat: the preview, then a refused b before the right letters.
        R"k(UNTIL "(Press A Key)" SNAP ENTER )k" + Counter(1, 5) + "b WAIT 12 " + Typed("cat") +
        R"k(ENTER UNTIL "that one," SNAP ENTER )k" +
        // dog, right at the first go.
        R"k(UNTIL "(Press A Key)" ENTER )k" + Counter(2, 5) + Typed("dog") +
        R"k(ENTER UNTIL "that's one" SNAP ENTER )k" +
        // ice cream: the space bar where no blank is flashes the word; at the blank it types one.
        R"k(UNTIL "(Press A Key)" ENTER )k" + Counter(3, 5) + "SPACE WAIT 30 " +
        Typed("ice cream") + R"k(ENTER UNTIL "Two right," ENTER )k" +
        // sun: ENTER before the word is complete is judged wrong.
        R"k(UNTIL "(Press A Key)" ENTER )k" + Counter(4, 5) + Typed("su") +
        R"k(ENTER UNTIL "Incorrect" SNAP UNTIL "Try to spell it again" )k" + Typed("sun") +
        R"k(ENTER UNTIL "that one," ENTER )k" +
        // hat.
        R"k(UNTIL "(Press A Key)" ENTER )k" + Counter(5, 5) + Typed("hat") +
        R"k(ENTER UNTIL "Three right" ENTER )k" +
        R"k(UNTIL "Your grade is" SNAP ENTER UNTIL "problem words." SNAP ESC )k" + QuitScript();
    const TutorRun run = Run(keys);
    ASSERT_EQ(run.status, 0) << run.end().Text();
    ASSERT_EQ(run.screens.size(), 7u) << run.end().Text();

    const Screen& preview = run.screens[0];
    EXPECT_EQ(preview.Columns(13, 2, 39), CentredRow("cat").substr(1, 38)) << preview.Text();
    // The hint sits in a black box between the stripes of the foot of the screen.
    EXPECT_EQ(preview.Columns(24, 14, 27), " (Press A Key)");

    const Screen& missed = run.screens[1];
    for (auto [row, text] : {std::pair{10, "We need to"},
                             {12, "work on"},
                             {14, "that one,"},
                             {16, "Ann!"},
                             {23, " (Press A Key)"}}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(missed.Columns(row, 13, 28), MiddleOf(text)) << missed.Text();
    }

    const Screen& praised = run.screens[2];
    for (auto [row, text] : {std::pair{10, "Correct,"},
                             {12, "that's one"},
                             {14, "right,"},
                             {16, "Ann!"},
                             {23, " (Press A Key)"}}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(praised.Columns(row, 13, 28), MiddleOf(text)) << praised.Text();
    }

    const Screen& incorrect = run.screens[3];
    EXPECT_EQ(incorrect.Columns(13, 2, 39), CentredRow("Incorrect Ann, try again").substr(1, 38))
        << incorrect.Text();

    const Screen& results = run.screens[4];
    for (auto [row, text] : {std::pair{5, "You have completed"},
                             {7, "this set, Ann."},
                             {9, "You scored \"60%\" correct"},
                             {11, "spelling \"5\" words."},
                             {19, "Press Any Key"},
                             {21, "To Review Problem Words."}}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(results.Columns(row, 2, 39), CentredRow(text).substr(1, 38)) << results.Text();
    }
    EXPECT_EQ(results.Columns(15, 11, 29), "Your grade is a \"C\"");

    const Screen& review = run.screens[5];
    EXPECT_EQ(review.Columns(2, 2, 39), CentredRow("Ann's problem words.").substr(1, 38))
        << review.Text();
    EXPECT_EQ(review.Columns(24, 2, 39), CentredRow("ANN.ERR has been updated.").substr(1, 38));
    // Five list rows (5, 9, 13, 17, 21); the two problem words in the middle ones.
    for (auto [row, text] : {std::pair{5, ""}, {9, "cat"}, {13, "sun"}, {17, ""}, {21, ""}}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(review.Columns(row, 13, 28), MiddleOf(text)) << review.Text();
    }

    // A refused letter sounds 390 then 116 Hz; the early ENTER 390 then 166 Hz.
    const int refused = run.FindSound("tone 390 2");
    ASSERT_GE(refused, 0);
    EXPECT_EQ(run.sounds.at(refused + 1), "tone 116 4");
    const int wrong = run.FindSound("tone 390 2", refused + 1);
    ASSERT_GE(wrong, 0);
    EXPECT_EQ(run.sounds.at(wrong + 1), "tone 166 4");
    EXPECT_EQ(run.CountSound("tone 390 2"), 2);
    // The first drill screen chirps at the chirp variable's start value.
    EXPECT_GE(run.FindSound("tone 500 2"), 0);
    // The space bar's rising sweep before the word is flashed.
    const int sweep = run.FindSound("tone 1000 0.1");
    ASSERT_GE(sweep, 0);
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(run.sounds.at(sweep + i), "tone " + std::to_string(1000 + 150 * i) + " 0.1");
    // Two missed words, two low tones; a C is no poor grade and gets the fanfare.
    EXPECT_EQ(run.CountSound("tone 113 15"), 2);
    EXPECT_EQ(run.CountSound("play bg \"l16n44n0n44n0n41n0n44n0l2n49\""), 1);

    const std::string err = ReadFile(File("ANN.ERR"));
    const std::regex block(
        "========================\r\n03-15-1991  10:4[2-9] A\\.M\\.\r\n"
        "========================\r\ncat\r\nsun\r\n\r\n");
    EXPECT_TRUE(std::regex_match(err, block)) << err;
    EXPECT_FALSE(fs::exists(File("ANN.DAT"))) << "Tutor mode keeps no score";
    EXPECT_EQ(ReadFile(File("ANN.CFG")), cfg_before);
}

TEST_F(DrillTest, TutorModePlainVerdictsWithCaretWordInFile) {
    Learner bo;
    bo.name = "Bo";
    bo.plain_mode = -1;
    bo.words_per_set = 5;
    Prepare(bo, kFiveWords);

    std::string keys = StartScript();
    keys += R"k(UNTIL "(Press A Key)" ENTER )k" + Counter(1, 5) + Typed("cat") +
            R"k(ENTER UNTIL "That's Correct, Bo!" SNAP )k";
    keys += R"k(UNTIL "(Press A Key)" ENTER )k" + Counter(2, 5) + Typed("dog") + "ENTER ";
    // A wrong letter at the blank's place is refused like any other.
    keys += R"k(UNTIL "(Press A Key)" ENTER )k" + Counter(3, 5) + Typed("ice") + "x WAIT 12 " +
            Typed(" cream") + R"k(ENTER UNTIL "We need work on that one, Bo" SNAP )k";
    keys += R"k(UNTIL "(Press A Key)" ENTER )k" + Counter(4, 5) + Typed("sun") + "ENTER ";
    keys += R"k(UNTIL "(Press A Key)" ENTER )k" + Counter(5, 5) + Typed("hat") + "ENTER ";
    keys += R"k(UNTIL "Your grade is" ENTER UNTIL "problem word." SNAP ENTER )k" + QuitScript();
    const TutorRun run = Run(keys);
    ASSERT_EQ(run.status, 0) << run.end().Text();
    ASSERT_EQ(run.screens.size(), 4u);

    EXPECT_EQ(run.screens[0].Columns(13, 2, 39), CentredRow("That's Correct, Bo!").substr(1, 38));
    EXPECT_EQ(run.screens[1].Columns(13, 2, 39),
              CentredRow("We need work on that one, Bo").substr(1, 38));
    // One problem word in a 5-word set stands on the middle row, shown with its blank.
    const Screen& review = run.screens[2];
    EXPECT_EQ(review.Columns(2, 2, 39), CentredRow("Bo's problem word.").substr(1, 38));
    for (auto [row, text] : {std::pair{5, ""}, {9, ""}, {13, "ice cream"}, {17, ""}, {21, ""}}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(review.Columns(row, 2, 39), CentredRow(text).substr(1, 38)) << review.Text();
    }
    EXPECT_EQ(review.Columns(24, 2, 39), CentredRow("BO.ERR has been updated.").substr(1, 38));

    const std::string err = ReadFile(File("BO.ERR"));
    EXPECT_NE(err.find("========================\r\nice^cream\r\n\r\n"), std::string::npos) << err;
}

}  // namespace
}  // namespace drill_e2e
