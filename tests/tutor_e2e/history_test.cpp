// Whole-program runs of the drill with the learner's history setting: one line per word attempt
// in <user>.HIS, and, without the setting, exactly the run of a learner who never had one.
#include <regex>

#include "tests/tutor_e2e/drill_harness.h"

namespace drill_e2e {
namespace {

// The caret stands for the blank: the script types "ice cream", while the history line keeps the
// stored form ice^cream.
const std::vector<std::string> kFiveWords = {"cat", "dog", "ice^cream", "sun", "hat"};
constexpr const char* kHeader =
    "date,time,list,set,mode,word,right_first_time,wrong_answers,refused_letters\r\n";

// The file with each line's time (which follows the virtual clock) as "TIME".
std::string WithoutTimes(const std::string& history) {
    // Only times behind 03-15-1991 are masked, so an earlier line dated 03-14-1991 is still
    // compared with its own time. A time not shaped as two digits, colon, two digits, colon, two
    // digits stays in the text and fails the comparison.
    return std::regex_replace(history, std::regex("(03-15-1991),\\d\\d:\\d\\d:\\d\\d,"),
                              "$1,TIME,");
}

// A Tutor-mode set: a refused b in cat, a wrong ENTER in sun, the flash in ice cream.
std::string TutorSetScript() {
    // The praises waited for count the words right first time: dog is one, ice cream two, hat
    // three. The missed cat and sun both wait for "that one," instead, so a wrong verdict leaves
    // the script waiting for text that doesn't come.
    return StartScript() + R"k(UNTIL "(Press A Key)" ENTER )k" + Counter(1, 5) + "b WAIT 12 " +
           Typed("cat") + R"k(ENTER UNTIL "that one," ENTER )k" +
           R"k(UNTIL "(Press A Key)" ENTER )k" + Counter(2, 5) + Typed("dog") +
           R"k(ENTER UNTIL "that's one" ENTER )k" + R"k(UNTIL "(Press A Key)" ENTER )k" +
           Counter(3, 5) + "SPACE WAIT 30 " + Typed("ice cream") +
           R"k(ENTER UNTIL "Two right," ENTER )k" + R"k(UNTIL "(Press A Key)" ENTER )k" +
           Counter(4, 5) + Typed("su") + R"k(ENTER UNTIL "Try to spell it again" )k" +
           Typed("sun") + R"k(ENTER UNTIL "that one," ENTER )k" +
           R"k(UNTIL "(Press A Key)" ENTER )k" + Counter(5, 5) + Typed("hat") +
           R"k(ENTER UNTIL "Three right" ENTER )k" +
           R"k(UNTIL "Your grade is" ENTER UNTIL "problem words." ESC )k" + QuitScript();
}

TEST_F(DrillTest, HistoryHasALinePerAttemptAndChangesNothingElse) {
    Learner ann;
    Prepare(ann, kFiveWords);
    // The run without the setting goes first, before ANN.INI exists, and is the baseline for the
    // second run of the same keys.
    const TutorRun plain = Run(TutorSetScript());
    ASSERT_EQ(plain.status, 0) << plain.end().Text();
    EXPECT_FALSE(fs::exists(File("ANN.HIS"))) << "no setting, no history";
    const std::string err_without = ReadFile(File("ANN.ERR"));
    // Removed so that the second run starts without it and the last comparison sees only what that
    // run wrote.
    fs::remove(File("ANN.ERR"));

    WriteFile(File("ANN.INI"), "history=on\r\n");
    const TutorRun kept = Run(TutorSetScript());
    ASSERT_EQ(kept.status, 0) << kept.end().Text();
    // The b refused at the first letter of cat gives 1:b and the early ENTER in sun gives su; both
    // words get N. Flashing ice cream leaves no mark, so it stays Y.
    EXPECT_EQ(WithoutTimes(ReadFile(File("ANN.HIS"))),
              std::string(kHeader) +
                  "03-15-1991,TIME,WORDS.TXT,1,Tutor,cat,N,,1:b\r\n"
                  "03-15-1991,TIME,WORDS.TXT,1,Tutor,dog,Y,,\r\n"
                  "03-15-1991,TIME,WORDS.TXT,1,Tutor,ice^cream,Y,,\r\n"
                  "03-15-1991,TIME,WORDS.TXT,1,Tutor,sun,N,su,\r\n"
                  "03-15-1991,TIME,WORDS.TXT,1,Tutor,hat,Y,,\r\n");

    // Everything the learner sees, hears and keeps is as without the setting.
    ASSERT_EQ(kept.screens.size(), plain.screens.size());
    for (size_t i = 0; i < kept.screens.size(); ++i)
        EXPECT_EQ(kept.screens[i].Text(), plain.screens[i].Text());
    EXPECT_EQ(kept.sound_log, plain.sound_log);
    EXPECT_EQ(ReadFile(File("ANN.ERR")), err_without);
}

TEST_F(DrillTest, HistoryOfATestSetGoesAfterWhatTheFileHolds) {
    Learner ann;
    ann.test_mode = -1;
    ann.plain_mode = -1;
    ann.words_per_set = 3;
    Prepare(ann, {"cat", "dog", "sun"});
    WriteFile(File("ANN.INI"), "name=Ann Lee\r\nhistory=on\r\n");
    // The file already has its header and a line from the day before; both must survive, and the
    // header must not be written a second time.
    const std::string earlier =
        std::string(kHeader) + "03-14-1991,09:00:00,WORDS.TXT,1,Test,cat,N,kat,\r\n";
    WriteFile(File("ANN.HIS"), earlier);

    // Test mode takes wrong letters, so dgo and d,g are judged at ENTER. Waiting for "Incorrect"
    // after the second one keeps the script from matching a retry prompt left from the first.
    const std::string keys =
        StartScript() + Counter(1, 3) + Typed("cat") + "ENTER " + Counter(2, 3) + Typed("dgo") +
        R"k(ENTER UNTIL "Try to spell it again" )k" + Typed("d,g") +
        R"k(ENTER UNTIL "Incorrect" WAIT 30 UNTIL "Try to spell it again" )k" + Typed("dog") +
        "ENTER " + Counter(3, 3) + Typed("sun") + "ENTER " +
        R"k(UNTIL "Your grade is" ENTER UNTIL "problem word." ESC )k" + QuitScript();
    const TutorRun run = Run(keys);
    ASSERT_EQ(run.status, 0) << run.end().Text();
    // Three tries at dog make one line: the wrong answers are joined by a semicolon in typing
    // order, and the comma inside d,g makes the field quoted.
    EXPECT_EQ(WithoutTimes(ReadFile(File("ANN.HIS"))),
              earlier +
                  "03-15-1991,TIME,WORDS.TXT,1,Test,cat,Y,,\r\n"
                  "03-15-1991,TIME,WORDS.TXT,1,Test,dog,N,\"dgo;d,g\",\r\n"
                  "03-15-1991,TIME,WORDS.TXT,1,Test,sun,Y,,\r\n");
}

TEST_F(DrillTest, HistoryThatCannotBeWrittenIsSaidAndTheSetStillScored) {
    Learner ann;
    ann.test_mode = -1;
    ann.plain_mode = -1;
    ann.words_per_set = 3;
    Prepare(ann, {"cat", "dog", "sun"});
    WriteFile(File("ANN.INI"), "history=on\r\n");
    fs::create_directory(File("ANN.HIS"));  // in the file's place: no append can succeed

    std::string keys = StartScript();
    int k = 0;
    for (const char* word : {"cat", "dog", "sun"}) keys += Counter(++k, 3) + Typed(word) + "ENTER ";
    // The failure message comes before the results and needs its own ENTER.
    keys +=
        R"k(UNTIL "could not be saved" SNAP ENTER UNTIL "Your grade is" ENTER )k" + QuitScript();
    const TutorRun run = Run(keys);
    ASSERT_EQ(run.status, 0) << run.end().Text();
    EXPECT_TRUE(run.snap(1).Shows("The word history")) << run.snap(1).Text();
    // 105 bytes is exactly one score record.
    EXPECT_EQ(ReadFile(File("ANN.DAT")).size(), 105u) << "the set is scored as ever";
    EXPECT_TRUE(fs::is_directory(File("ANN.HIS")));
}

}  // namespace
}  // namespace drill_e2e
