// Sessions of build/lexi days apart on the virtual clock: the tutor keeps the word history of a
// learner who has it on, the learner's menu offers the words due each day, and the review set
// the tutor drills moves each word on; a learner without the setting sees and keeps exactly what
// they always did.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "tests/menu_e2e/menu_records.h"
#include "tests/support/program_run.h"

namespace menu_e2e {
namespace {

using lexi_test::Dumps;
using lexi_test::ProgramFolder;
using lexi_test::Start;

// Five words make exactly one set, so every drill below covers the whole list.
constexpr const char* kWords = "cat\r\ndog\r\nsun\r\nhat\r\npen\r\n";

// One word of a Test-mode set: what is typed first, and the word when that was wrong.
struct Answer {
    std::string typed;
    std::string then;  // empty: the first answer was right
};

// From the learner's menu, `key` starts the tutor; one set of five in Test mode, then back.
std::string DrillScript(const std::string& key, const std::vector<Answer>& answers) {
    // Answers must be five, in the order the tutor asks for them, because the waits below look for
    // "of 5". The script begins on the learner's menu and ends there with one SNAP, so a caller
    // counts one snapshot more after it.
    std::string keys = key + " " + Until("(Press A Key)") + "ENTER " + Until("Choose from") +
                       "WAIT 40 1 ENTER " + Until("ENTER=Accept") + "WAIT 10 ENTER ";
    // One wrong first answer changes the screen after the grade: the tutor then shows the problem
    // words, otherwise a screen with "Any Other=Skip". Waiting for the wrong one of the two would
    // leave the script stuck.
    bool missed = false;
    for (size_t i = 0; i < answers.size(); ++i) {
        keys +=
            Until("#" + std::to_string(i + 1) + " of 5") + "\"" + answers[i].typed + "\" ENTER ";
        if (answers[i].then.empty()) continue;
        missed = true;
        keys += Until("Try to spell it again") + "\"" + answers[i].then + "\" ENTER ";
    }
    keys += Until("Your grade is") + "ENTER ";
    keys += missed ? Until("problem word") + "ESC " : Until("Any Other=Skip") + "ESC ";
    // Waits for the greeting without a name, so that the same script serves Ann and Bob.
    return keys + Until("Choose from") + "WAIT 40 F10 " + Until("Y/N") + "y " + Until("Hello, ") +
           "SNAP ";
}

std::vector<Answer> AllRight(const std::vector<std::string>& words) {
    std::vector<Answer> answers;
    for (const std::string& word : words) answers.push_back({word, ""});
    return answers;
}

// From the learner's menu out of the program.
constexpr const char* kLeave = "ESC ESC UNTIL \"Leave\" Y";

// Takes the day as year-month-day, while the program's files and screens have month-day-year:
// 2026-03-03 here is 03-03-2026 there. Each run is a new start of the program at 16:00 on that
// day, so only the files in the folder carry anything from one day to the next. The status is
// checked with EXPECT because ASSERT cannot be used in a function that returns a value.
Dumps RunOn(const ProgramFolder& folder, const std::string& day, const std::string& keys) {
    Start start;
    start.program = "lexi";
    start.clock = day + " 16:00:00";
    start.keys = keys;
    Dumps run = folder.Run(start);
    EXPECT_EQ(run.status, 0) << day << "\n" << run.end().Text();
    return run;
}

// The history with each line's time as "TIME": the clock runs on as the tutor waits.
std::string WithoutTimes(const std::string& history) {
    // The commas on both sides are part of the match and are put back, so only a whole time field
    // is replaced.
    return std::regex_replace(history, std::regex(",\\d\\d:\\d\\d:\\d\\d,"), ",TIME,");
}

// The order of the words counts, since callers compare the whole file with this text. The date is
// written month-day-year.
std::string ReviewList(const std::string& date, const std::vector<std::string>& words) {
    std::string list = "'Words for Ann to review on " + date + "\r\n";
    for (const std::string& word : words) list += word + "\r\n";
    return list;
}

// Checks every line even after one is missing, and prints the screen with each that is.
void ExpectShows(const lexi_test::Screen& screen, std::initializer_list<const char*> lines) {
    for (const char* line : lines) EXPECT_TRUE(screen.Shows(line)) << line << "\n" << screen.Text();
}

// The default record with -1 at position 2, which starts the learner in Test mode without a visit
// to the settings.
std::string TestModeRecord() {
    std::string record = DefaultRecord();
    PutInt(record, 2, -1);
    return record;
}

// The box number is the days until a word comes back. A right first answer on the due day moves it
// from box 1 to 3, 7 and 14; a wrong one puts it in box 1. So cat, wrong on Monday, is due on
// Tuesday, and right then, is due on Friday. The runs share one folder and must stay in this
// order, as each builds on the history left by the one before.
TEST(Review, WordsComeBackOnTheDaysTheyAreDue) {
    ProgramFolder folder("review");
    folder.Write("DEFAULT.CFG", TestModeRecord());
    folder.Write("WORDS.LST", kWords);

    // Monday: a new learner (history on) practises the list, cat wrong at the first go.
    const Dumps monday = RunOn(
        folder, "2026-03-02",
        "F2 \"Ann\" ENTER " + Until("1 learner") + "ENTER " + Until("Hello, Ann!") + "SNAP " +
            DrillScript("1", {{"kat", "cat"}, {"dog", ""}, {"sun", ""}, {"hat", ""}, {"pen", ""}}) +
            kLeave);
    EXPECT_TRUE(monday.snap(1).Shows("1-7=Choose")) << monday.snap(1).Text();
    // Even cat, answered wrong, is due only the next day, so the menu just after the drill has no
    // eighth entry.
    EXPECT_FALSE(monday.snap(2).Shows("Review")) << "nothing is due on the day it was learnt";
    // Kept from before the first review, to compare at the end: drilling ANN.REV must not make it
    // the learner's assigned list.
    const std::string record = folder.Read("ANN.CFG");

    // Tuesday: every word is due; the review drills them, dog wrong at the first go.
    const Dumps tuesday = RunOn(
        folder, "2026-03-03",
        "ENTER " + Until("Hello, Ann!") + "SNAP " +
            DrillScript("8", {{"cat", ""}, {"dgo", "dog"}, {"sun", ""}, {"hat", ""}, {"pen", ""}}) +
            kLeave);
    EXPECT_TRUE(tuesday.snap(1).Shows("8  Review 5 words due today")) << tuesday.snap(1).Text();
    EXPECT_TRUE(tuesday.snap(1).Shows("1-8=Choose"));
    EXPECT_TRUE(tuesday.snap(2).Shows("Hello, Ann!")) << tuesday.snap(2).Text();
    // The drill leaves nothing due on the same day: the four right words are due on Friday and dog
    // on Wednesday.
    EXPECT_FALSE(tuesday.snap(2).Shows("Review"));
    EXPECT_EQ(folder.Read("ANN.REV"),
              ReviewList("03-03-2026", {"cat", "dog", "sun", "hat", "pen"}));

    // Wednesday: only dog is due; the words coming due soonest make the set whole.
    const Dumps wednesday =
        RunOn(folder, "2026-03-04",
              "ENTER " + Until("Hello, Ann!") + "SNAP " +
                  DrillScript("8", AllRight({"dog", "cat", "sun", "hat", "pen"})) + kLeave);
    EXPECT_TRUE(wednesday.snap(1).Shows("8  Review 1 word due today")) << wednesday.snap(1).Text();
    // Dog leads because it is due; the other four, due on Friday, only fill the set up to five.
    // Their right answers come before the due day and do not move them, which is why Friday's
    // expectations below still hold.
    EXPECT_EQ(folder.Read("ANN.REV"),
              ReviewList("03-04-2026", {"dog", "cat", "sun", "hat", "pen"}));

    // Thursday nothing is due; Friday the four words right on Tuesday are, dog on Saturday.
    const Dumps thursday =
        RunOn(folder, "2026-03-05",
              "ENTER " + Until("Hello, Ann!") + "SNAP 5 " + Until("Ann's problem words") + "H " +
                  Until("Ann's words") + "SNAP ESC " + Until("problem words") + "SNAP ESC " +
                  Until("Hello, Ann!") + kLeave);
    EXPECT_FALSE(thursday.snap(1).Shows("Review")) << thursday.snap(1).Text();
    // Snapshot 3 is the problem words screen, taken on the way back from the screen of all words
    // in snapshot 2. "kat" for cat counts once against C, and "dgo" for dog once against G alone.
    ExpectShows(thursday.snap(3),
                {"5 learning, 0 mastered, 0 new in WORDS.LST; 0 due today",
                 "Mastered this month: none yet", "Letters most often wrong: C 1, G 1",
                 "cat                       1 time   03-02-2026", "H=Every word's progress"});
    // Cat was right on Wednesday too, yet is still due on 03-06, three days after Tuesday. Dog
    // moved up on Wednesday and is due on 03-07. The count of times at the end stands only with
    // words that were once wrong.
    ExpectShows(thursday.snap(2),
                {"cat                       box 3, due 03-06-2026         1 time",
                 "pen                       box 3, due 03-06-2026",
                 "dog                       box 3, due 03-07-2026         1 time"});
    const std::string words = thursday.snap(2).Text();
    EXPECT_LT(words.find("pen "), words.find("dog ")) << "soonest due first";
    // The tutor is started with the review and left again without a set. That is enough for
    // ANN.REV to be written, but adds nothing to the history.
    const Dumps friday =
        RunOn(folder, "2026-03-06",
              "ENTER " + Until("Hello, Ann!") + "SNAP 8 " + Until("(Press A Key)") + "ENTER " +
                  Until("Choose from") + "WAIT 40 F10 " + Until("Y/N") + "y " +
                  Until("Hello, Ann!") + kLeave);
    EXPECT_TRUE(friday.snap(1).Shows("8  Review 4 words due today")) << friday.snap(1).Text();
    // The other way round from Wednesday: four words are due, and dog, due on Saturday, fills the
    // last place.
    EXPECT_EQ(folder.Read("ANN.REV"),
              ReviewList("03-06-2026", {"cat", "sun", "hat", "pen", "dog"}));

    // One line for each word drilled, under one heading. A missed word has N and the wrong answer,
    // and the right answer typed afterwards gets no line of its own. The review sets name ANN.REV
    // as their list, and Friday, when no word was answered, is not there.
    EXPECT_EQ(WithoutTimes(folder.Read("ANN.HIS")),
              "date,time,list,set,mode,word,right_first_time,wrong_answers,refused_letters\r\n"
              "03-02-2026,TIME,WORDS.LST,1,Test,cat,N,kat,\r\n"
              "03-02-2026,TIME,WORDS.LST,1,Test,dog,Y,,\r\n"
              "03-02-2026,TIME,WORDS.LST,1,Test,sun,Y,,\r\n"
              "03-02-2026,TIME,WORDS.LST,1,Test,hat,Y,,\r\n"
              "03-02-2026,TIME,WORDS.LST,1,Test,pen,Y,,\r\n"
              "03-03-2026,TIME,C:\\Ann.REV,1,Test,cat,Y,,\r\n"
              "03-03-2026,TIME,C:\\Ann.REV,1,Test,dog,N,dgo,\r\n"
              "03-03-2026,TIME,C:\\Ann.REV,1,Test,sun,Y,,\r\n"
              "03-03-2026,TIME,C:\\Ann.REV,1,Test,hat,Y,,\r\n"
              "03-03-2026,TIME,C:\\Ann.REV,1,Test,pen,Y,,\r\n"
              "03-04-2026,TIME,C:\\Ann.REV,1,Test,dog,Y,,\r\n"
              "03-04-2026,TIME,C:\\Ann.REV,1,Test,cat,Y,,\r\n"
              "03-04-2026,TIME,C:\\Ann.REV,1,Test,sun,Y,,\r\n"
              "03-04-2026,TIME,C:\\Ann.REV,1,Test,hat,Y,,\r\n"
              "03-04-2026,TIME,C:\\Ann.REV,1,Test,pen,Y,,\r\n");
    EXPECT_EQ(folder.Read("ANN.CFG"), record) << "the review list is never the record's";
}

// Bob has a record but no settings file that turns history on, unlike a learner added with F2,
// whose history is on from the start.
TEST(Review, ALearnerWithoutHistoryKeepsTodaysFilesAndScreens) {
    ProgramFolder folder("review-none");
    const std::string record = TestModeRecord();
    folder.Write("DEFAULT.CFG", record);
    folder.Write("WORDS.LST", kWords);
    folder.Write("BOB.CFG", record);
    // The second day is the one that matters: with a history, Monday's words would be due on it
    // and the menu would offer the review.
    for (const char* day : {"2026-03-02", "2026-03-03"}) {
        const Dumps run = RunOn(
            folder, day,
            "ENTER " + Until("Hello, Bob!") + "SNAP " +
                DrillScript("1",
                            {{"kat", "cat"}, {"dog", ""}, {"sun", ""}, {"hat", ""}, {"pen", ""}}) +
                "8 SNAP " + kLeave);
        // The menu before the drill, after it, and after pressing 8, which must do nothing while
        // there is no such entry.
        for (size_t snap : {1u, 2u, 3u}) {
            SCOPED_TRACE(std::string(day) + " snap " + std::to_string(snap));
            EXPECT_TRUE(run.snap(snap).Shows("1-7=Choose  ESC=Back to the learners"))
                << run.snap(snap).Text();
            EXPECT_FALSE(run.snap(snap).Shows("Review"));
        }
    }
    // The whole set of names is compared, so any extra file, such as a BOB.HIS or BOB.REV, fails
    // the test as surely as a missing one.
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder.drive()))
        files.insert(entry.path().filename().string());
    // Bob's lock file is the only hidden one.
    EXPECT_EQ(files, (std::set<std::string>{".BOB.lock", "BOB.CFG", "BOB.DAT", "BOB.ERR",
                                            "DEFAULT.CFG", "WORDS.LST"}));
}

// Right first time on the days that take a word through every box to mastered.
std::string MasteredLines(const std::string& word) {
    std::string lines;
    // The gaps are 1, 3, 7 and 14 days, the boxes in turn: right on 03-01, due and right on 03-02,
    // then on 03-05, 03-12 and 03-26. The fifth right answer makes the word mastered. Another date
    // here could fall before the due day and leave the word short of that.
    for (const char* day : {"03-01-2026", "03-02-2026", "03-05-2026", "03-12-2026", "03-26-2026"})
        lines += std::string(day) + ",10:00:00,WORDS.LST,1,Test," + word + ",Y,,\r\n";
    return lines;
}

TEST(Review, ADamagedHistoryIsReadAroundItsBadLinesAndATeacherCanClearIt) {
    ProgramFolder folder("review-damaged");
    const std::string record = TestModeRecord();
    folder.Write("WORDS.LST", kWords);
    folder.Write("CY.CFG", record);
    folder.Write("CY.INI", "history=on\r\n");
    // Good and bad lines are mixed, so reading has to go on after each bad one. Three are bad: the
    // garbage, "not,a,line" and the last, cut off in its time. The garbage is given its length of
    // 13 because it holds a zero byte, at which a plain C string would end.
    const std::string history =
        "date,time,list,set,mode,word,right_first_time,wrong_answers,refused_letters\r\n" +
        MasteredLines("cat") + std::string("\x01\xff\x00garbage\xfe\r\n", 13) +
        "03-30-2026,10:00:00,WORDS.LST,1,Tutor,friend,N,,3:e;4:x\r\n"
        "not,a,line\r\n"
        "03-30-2026,10:00:00,WORDS.LST,1,Test,dog,N,dgo;dgo,\r\n"
        "03-30-2026,10:0";  // torn
    folder.Write("CY.HIS", history);

    // Snapshots 1 to 3 are Cy's menu, problem words and all words. Then the teacher's screen
    // clears the history: 4 is the choice of learner, 5 the question and 6 the message. Snapshot 7
    // is the problem words screen again, now without a history.
    const Dumps run =
        RunOn(folder, "2026-03-31",
              "ENTER " + Until("Hello, Cy!") + "SNAP 5 " + Until("Cy's problem words") + "SNAP H " +
                  Until("Cy's words") + "SNAP ESC " + Until("problem words") + "ESC " +
                  Until("Hello, Cy!") + "ESC " + Until("1 learner") + "F3 " + Until("Teacher") +
                  "4 " + Until("Whose word history") + "SNAP ENTER " + Until("Y/N") + "SNAP Y " +
                  Until("(Press A Key)") + "SNAP ENTER ESC " + Until("1 learner") + "ENTER " +
                  Until("Hello, Cy!") + "5 " + Until("problem words") + "SNAP ESC " +
                  Until("Hello, Cy!") + kLeave);
    // Friend and dog, both wrong on 03-30, are in box 1 and due the next day, 03-31; cat is
    // mastered and no longer comes up.
    EXPECT_TRUE(run.snap(1).Shows("8  Review 2 words due today")) << run.snap(1).Text();
    // Sun, hat and pen are the 3 new words; friend counts as learning though it is not in
    // WORDS.LST. Dog was answered "dgo" twice, which makes G 2. Friend was right in the end but
    // had letters refused at places 3 and 4, its i and e, so those count once each.
    ExpectShows(run.snap(2), {"2 learning, 1 mastered, 3 new in WORDS.LST; 2 due today",
                              "Mastered this month: cat", "Letters most often wrong: G 2, E 1, I 1",
                              "CY.HIS is damaged: 3 lines were skipped; the rest is used."});
    ExpectShows(run.snap(3), {"friend                    box 1, due 03-31-2026         1 time",
                              "cat                       mastered 03-26-2026"});
    EXPECT_TRUE(run.snap(4).Shows("Cy")) << run.snap(4).Text();
    EXPECT_TRUE(run.snap(5).Shows("Clear Cy's word history? Y/N")) << run.snap(5).Text();
    EXPECT_TRUE(run.snap(6).Shows("CY.HIS is in the REMOVED folder.")) << run.snap(6).Text();
    EXPECT_TRUE(run.snap(7).Shows("M=Make them a word list  ESC=Back")) << run.snap(7).Text();
    EXPECT_FALSE(run.snap(7).Shows("learning")) << "no history: the problem words alone";
    EXPECT_FALSE(folder.Exists("CY.HIS"));
    // The comparison takes in the bad lines and the torn end: clearing moves the file as it was,
    // not what could be read of it.
    EXPECT_EQ(folder.Read("REMOVED/CY.HIS"), history) << "moved, every byte kept";
    EXPECT_EQ(folder.Read("CY.CFG"), record);
}

TEST(Review, AHistoryTooLargeToReadIsSaidAndNothingElseChanges) {
    ProgramFolder folder("review-huge");
    folder.Write("WORDS.LST", kWords);
    folder.Write("CY.CFG", TestModeRecord());
    folder.Write("CY.INI", "history=on\r\n");
    // Past the limit of 256 MB by its size alone: the rest of the file is a hole, no disk used.
    folder.Write("CY.HIS", MasteredLines("cat"));
    // One byte past the limit: 256 shifted left by 20 is 268435456, and this is 268435457.
    const uintmax_t huge = (uintmax_t{256} << 20) + 1;
    // Growing the file keeps the lines already written and fills the rest with zero bytes. The
    // start is thus a good history of cat, so it is the size that keeps it from being used.
    std::filesystem::resize_file(folder.File("CY.HIS"), huge);
    const Dumps run = RunOn(folder, "2026-03-31",
                            "ENTER " + Until("Hello, Cy!") + "SNAP 5 " + Until("problem words") +
                                "SNAP ESC " + Until("Hello, Cy!") + kLeave);
    // A history that cannot be read offers no review, but the menu still opens with its usual
    // seven entries.
    EXPECT_TRUE(run.snap(1).Shows("1-7=Choose")) << run.snap(1).Text();
    EXPECT_TRUE(run.snap(2).Shows("CY.HIS is too large to read")) << run.snap(2).Text();
    // The same size after the run shows that the program neither cut the file short nor added to
    // it.
    EXPECT_EQ(std::filesystem::file_size(folder.File("CY.HIS")), huge);
}

}  // namespace
}  // namespace menu_e2e
