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

constexpr const char* kWords = "cat\r\ndog\r\nsun\r\nhat\r\npen\r\n";

// One word of a Test-mode set: what is typed first, and the word when that was wrong.
struct Answer {
    std::string typed;
    std::string then;  // empty: the first answer was right
};

// From the learner's menu, `key` starts the tutor; one set of five in Test mode, then back.
std::string DrillScript(const std::string& key, const std::vector<Answer>& answers) {
    std::string keys = key + " " + Until("(Press A Key)") + "ENTER " + Until("Choose from") +
                       "WAIT 40 1 ENTER " + Until("ENTER=Accept") + "WAIT 10 ENTER ";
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
    return std::regex_replace(history, std::regex(",\\d\\d:\\d\\d:\\d\\d,"), ",TIME,");
}

std::string ReviewList(const std::string& date, const std::vector<std::string>& words) {
    std::string list = "'Words for Ann to review on " + date + "\r\n";
    for (const std::string& word : words) list += word + "\r\n";
    return list;
}

std::string TestModeRecord() {
    std::string record = DefaultRecord();
    PutInt(record, 2, -1);
    return record;
}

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
    EXPECT_FALSE(monday.snap(2).Shows("Review")) << "nothing is due on the day it was learnt";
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
    EXPECT_FALSE(tuesday.snap(2).Shows("Review"));
    EXPECT_EQ(folder.Read("ANN.REV"),
              ReviewList("03-03-2026", {"cat", "dog", "sun", "hat", "pen"}));

    // Wednesday: only dog is due; the words coming due soonest make the set whole.
    const Dumps wednesday =
        RunOn(folder, "2026-03-04",
              "ENTER " + Until("Hello, Ann!") + "SNAP " +
                  DrillScript("8", AllRight({"dog", "cat", "sun", "hat", "pen"})) + kLeave);
    EXPECT_TRUE(wednesday.snap(1).Shows("8  Review 1 word due today")) << wednesday.snap(1).Text();
    EXPECT_EQ(folder.Read("ANN.REV"),
              ReviewList("03-04-2026", {"dog", "cat", "sun", "hat", "pen"}));

    // Thursday nothing is due; Friday the four words right on Tuesday are, dog on Saturday.
    const Dumps thursday =
        RunOn(folder, "2026-03-05", "ENTER " + Until("Hello, Ann!") + "SNAP " + kLeave);
    EXPECT_FALSE(thursday.snap(1).Shows("Review")) << thursday.snap(1).Text();
    const Dumps friday =
        RunOn(folder, "2026-03-06",
              "ENTER " + Until("Hello, Ann!") + "SNAP 8 " + Until("(Press A Key)") + "ENTER " +
                  Until("Choose from") + "WAIT 40 F10 " + Until("Y/N") + "y " +
                  Until("Hello, Ann!") + kLeave);
    EXPECT_TRUE(friday.snap(1).Shows("8  Review 4 words due today")) << friday.snap(1).Text();
    EXPECT_EQ(folder.Read("ANN.REV"),
              ReviewList("03-06-2026", {"cat", "sun", "hat", "pen", "dog"}));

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

TEST(Review, ALearnerWithoutHistoryKeepsTodaysFilesAndScreens) {
    ProgramFolder folder("review-none");
    const std::string record = TestModeRecord();
    folder.Write("DEFAULT.CFG", record);
    folder.Write("WORDS.LST", kWords);
    folder.Write("BOB.CFG", record);
    for (const char* day : {"2026-03-02", "2026-03-03"}) {
        const Dumps run = RunOn(
            folder, day,
            "ENTER " + Until("Hello, Bob!") + "SNAP " +
                DrillScript("1",
                            {{"kat", "cat"}, {"dog", ""}, {"sun", ""}, {"hat", ""}, {"pen", ""}}) +
                "8 SNAP " + kLeave);
        for (size_t snap : {1u, 2u, 3u}) {
            SCOPED_TRACE(std::string(day) + " snap " + std::to_string(snap));
            EXPECT_TRUE(run.snap(snap).Shows("1-7=Choose  ESC=Back to the learners"))
                << run.snap(snap).Text();
            EXPECT_FALSE(run.snap(snap).Shows("Review"));
        }
    }
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder.drive()))
        files.insert(entry.path().filename().string());
    EXPECT_EQ(files, (std::set<std::string>{".lexi.lock", "BOB.CFG", "BOB.DAT", "BOB.ERR",
                                            "DEFAULT.CFG", "WORDS.LST"}));
}

}  // namespace
}  // namespace menu_e2e
