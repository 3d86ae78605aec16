// Whole-program runs of the drill in Test mode: the hidden word judged after ENTER (letter case
// counts), the praise sequence of a perfect set, the grade, the score record and the problem
// words file, in face and plain mode.
#include <regex>

#include "tests/tutor_e2e/drill_harness.h"

namespace drill_e2e {
namespace {

// The praise of a 10-word set spelled without a miss, word by word.
const std::vector<std::vector<std::string>> kTenPraises = {
    {"Correct,", "that's one", "right,"},
    {"Correct!", "Two right,"},
    {"Good job!", "Three right", "so far,"},
    {"Terrific!", "You're up", "to four,"},
    {"Excellent!", "Five right", "now,"},
    {"Wonderful!", "You've gotten", "six right,"},
    {"Marvelous!", "That's seven", "now,"},
    {"Alright!", "Eight, not", "bad,"},
    {"Wow,", "nine", "so far,"},
    {"You got", "them all,"},
};

const std::vector<std::string> kTwentyWords = {"cat", "dog", "sun", "hat", "pen", "cup", "map",
                                               "bed", "box", "fox", "jam", "log", "mud", "net",
                                               "owl", "pig", "rug", "tub", "van", "web"};

// The record the tutor appends, for a run on the 15th of March 1991 by Ann with WORDS.TXT.
std::string ExpectedRecord(const std::string& time_text, const std::string& percent,
                           const std::string& letters, const std::string& words_per_set) {
    auto fixed = [](std::string text, size_t width) {
        text.resize(width, ' ');
        return text;
    };
    return fixed("Ann", 25) + fixed("WORDS.TXT", 24) + fixed("2 to 12", 8) + fixed("1", 3) +
           time_text + "03-15-1991" + fixed(percent, 3) + fixed(letters, 2) +
           fixed(words_per_set, 5) + std::string(15, '\0');
}

// The time text of a record, once it is known to look like one.
std::string TimeTextOf(const std::string& record) {
    const std::string time = record.substr(60, 10);
    EXPECT_TRUE(std::regex_match(time, std::regex("10:4[2-9] A\\.M\\."))) << time;
    return time;
}

TEST_F(DrillTest, TestModePerfectTenWordSetPraisesEveryWord) {
    Learner ann;
    ann.test_mode = -1;
    ann.words_per_set = 10;
    Prepare(ann, std::vector<std::string>(kTwentyWords.begin(), kTwentyWords.begin() + 10));

    std::string keys = StartScript();
    for (int k = 1; k <= 10; ++k) {
        keys += Counter(k, 10) + Typed(kTwentyWords[k - 1]) + "ENTER UNTIL \"" +
                kTenPraises[k - 1][1] + "\" SNAP ENTER ";
    }
    keys += R"k(UNTIL "Your grade is" SNAP ENTER )k" + QuitScript();
    const TutorRun run = Run(keys);
    ASSERT_EQ(run.status, 0) << run.end().Text();
    ASSERT_EQ(run.screens.size(), 12u);

    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE("correct word " + std::to_string(k));
        const Screen& screen = run.screens[k - 1];
        std::vector<std::string> lines = kTenPraises[k - 1];
        lines.push_back("Ann!");
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(screen.Columns(10 + 2 * static_cast<int>(i), 13, 28), MiddleOf(lines[i]))
                << screen.Text();
    }

    const Screen& results = run.screens[10];
    for (auto [row, text] : {std::pair{9, "You scored \"100%\" correct"},
                             {11, "spelling \"10\" words."},
                             {19, "No Problem Words In"},
                             {21, "This Set! Congratulations!"}}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(results.Columns(row, 2, 39), CentredRow(text).substr(1, 38)) << results.Text();
    }
    EXPECT_EQ(results.Columns(15, 11, 31), "Your grade is an \"A+\"");

    EXPECT_EQ(run.CountSound("play bg \"l16n44n0n44n0n41n0n44n0l2n49\""), 1);
    EXPECT_EQ(run.CountSound("tone 113 15"), 0) << "no miss, no poor grade: no low tone";
    EXPECT_EQ(run.CountSound("tone 390 2"), 0);

    const std::string dat = ReadFile(File("ANN.DAT"));
    ASSERT_EQ(dat.size(), 105u);
    EXPECT_EQ(dat, ExpectedRecord(TimeTextOf(dat), "100", "A+", "10"));
    EXPECT_FALSE(fs::exists(File("ANN.ERR")));
}

TEST_F(DrillTest, TestModePlainTwentyWordsCaseCountsAndEnterTooEarly) {
    Learner ann;
    ann.test_mode = -1;
    ann.plain_mode = -1;
    ann.words_per_set = 20;
    Prepare(ann, kTwentyWords);

    std::string keys = StartScript();
    // Cat with a capital C is not cat.
    keys += Counter(1, 20) + Typed("Cat") + R"k(ENTER UNTIL "Incorrect" SNAP )k" +
            R"k(UNTIL "Try to spell it again" )k" + Typed("cat") +
            R"k(ENTER UNTIL "We need work on that one, Ann" SNAP )k";
    // ENTER after two letters leaves a fill dot in the answer.
    keys += Counter(2, 20) + Typed("do") + R"k(ENTER UNTIL "Try to spell it again" )k" +
            Typed("dog") + "ENTER ";
    keys += Counter(3, 20) + Typed("sun") + R"k(ENTER UNTIL "That's Correct, Ann!" SNAP )k";
    for (int k = 4; k <= 20; ++k) keys += Counter(k, 20) + Typed(kTwentyWords[k - 1]) + "ENTER ";
    keys += R"k(UNTIL "Your grade is" SNAP ENTER UNTIL "problem words." SNAP ESC )k" + QuitScript();
    const TutorRun run = Run(keys);
    ASSERT_EQ(run.status, 0) << run.end().Text();
    ASSERT_EQ(run.screens.size(), 6u);

    EXPECT_EQ(run.screens[0].Columns(13, 2, 39),
              CentredRow("Incorrect Ann, try again").substr(1, 38));
    EXPECT_EQ(run.screens[1].Columns(13, 2, 39),
              CentredRow("We need work on that one, Ann").substr(1, 38));
    EXPECT_EQ(run.screens[2].Columns(13, 2, 39), CentredRow("That's Correct, Ann!").substr(1, 38));
    // The status panel of the third word counts the two problem words so far.
    EXPECT_EQ(run.screens[2].Columns(22, 2, 39).substr(0, 9), " #3 of 20");
    EXPECT_NE(run.screens[2].Row(22).find("2 Errors"), std::string::npos);
    EXPECT_NE(run.screens[2].Row(22).find("0 Correct"), std::string::npos);

    const Screen& results = run.screens[3];
    EXPECT_EQ(results.Columns(9, 2, 39), CentredRow("You scored \"90%\" correct").substr(1, 38));
    EXPECT_EQ(results.Columns(15, 11, 30), "Your grade is an \"A\"");

    // 20 rows from row 4; two problem words stand on rows 13 and 14 (row 23 is crossed by the
    // line at y 179).
    const Screen& review = run.screens[4];
    for (int row = 4; row <= 22; ++row) {
        SCOPED_TRACE(row);
        const std::string text = row == 13 ? "cat" : row == 14 ? "dog" : "";
        EXPECT_EQ(review.Columns(row, 13, 28), MiddleOf(text)) << review.Text();
    }

    EXPECT_EQ(run.CountSound("tone 390 2"), 2);
    EXPECT_EQ(run.CountSound("tone 166 4"), 2);
    EXPECT_EQ(run.CountSound("tone 116 4"), 0) << "Test mode refuses no letter";
    EXPECT_EQ(run.CountSound("tone 113 15"), 0) << "plain mode has no miss message";

    const std::string dat = ReadFile(File("ANN.DAT"));
    ASSERT_EQ(dat.size(), 105u);
    const std::string time_text = TimeTextOf(dat);
    EXPECT_EQ(dat, ExpectedRecord(time_text, "90", "A", "20"));
    // The problem words block carries the same time as the score record.
    EXPECT_EQ(ReadFile(File("ANN.ERR")), "========================\r\n03-15-1991  " + time_text +
                                             "\r\n========================\r\ncat\r\ndog\r\n\r\n");
}

}  // namespace
}  // namespace drill_e2e
