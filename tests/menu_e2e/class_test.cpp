// build/lexi headless, the teacher's screens over the whole class: the class at a glance, one
// setting given to several learners, and the word list editor; and Tutor-mode sets, known from
// the word history, among the scores.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/menu_e2e/menu_records.h"
#include "tests/support/program_run.h"

namespace menu_e2e {
namespace {

using lexi_test::Dumps;
using lexi_test::ProgramFolder;
using lexi_test::Start;

constexpr size_t kWordListOffset = 60;

Dumps RunLexi(const ProgramFolder& folder, const std::string& keys) {
    Start start;
    start.program = "lexi";
    start.keys = keys;
    start.clock = "2026-03-16 09:00:00";
    return folder.Run(start);
}

// A learner with the DEFAULT record and the settings the menu gives a new learner.
void AddLearner(const ProgramFolder& folder, const std::string& stem, const std::string& name) {
    folder.Write(stem + ".CFG", DefaultRecord());
    folder.Write(stem + ".INI", "name=" + name + "\r\nspeech=on\r\nhistory=on\r\nvoice=rms\r\n");
}

const std::string kHistoryHeader =
    "date,time,list,set,mode,word,right_first_time,wrong_answers,refused_letters\r\n";

// A Tutor-mode set of three words on 03-14, one of them refused a letter; a Test-mode set the
// day after (its score record says 80%).
const std::string kAnnHistory = kHistoryHeader +
                                "03-14-2026,10:05:01,WORDS.LST,2,Tutor,cat,Y,,\r\n"
                                "03-14-2026,10:05:20,WORDS.LST,2,Tutor,dog,N,,2:a\r\n"
                                "03-14-2026,10:05:40,WORDS.LST,2,Tutor,sun,Y,,\r\n"
                                "03-15-2026,11:00:00,WORDS.LST,1,Test,hat,Y,,\r\n";

std::string AnnScoreRecord() {
    std::string record = "Ann" + std::string(22, ' ') + "WORDS.LST" + std::string(15, ' ') +
                         "2 to 12 1  11:00 A.M.03-15-202680 B 5    ";
    return record + std::string(105 - record.size(), '\0');
}

TEST(MenuClass, TheClassAtAGlanceShowsEachLearnersSetsOfBothModesAndOpensTheirMenu) {
    ProgramFolder folder("menu-glance");
    folder.Write("DEFAULT.CFG", DefaultRecord());
    folder.Write("WORDS.LST", "cat\r\ndog\r\nsun\r\nhat\r\npen\r\n");
    AddLearner(folder, "ANN", "Ann");
    AddLearner(folder, "BEN LEE", "Ben Lee");
    AddLearner(folder, "CY", "Cy");
    folder.Write("ANN.HIS", kAnnHistory);
    folder.Write("ANN.DAT", AnnScoreRecord());
    // Cy practised only in Tutor mode: the .HIS alone knows of it.
    folder.Write("CY.HIS", kHistoryHeader + "03-10-2026,08:30:00,WORDS.LST,1,Tutor,pen,N,,1:b\r\n");
    folder.Write("BEN LEE.CFG", std::string(100, 'x'));

    const Dumps run =
        RunLexi(folder, "F3 " + Until("5  The class at a glance") + "5 " +
                            Until("The class at a glance") + "SNAP DOWN DOWN ENTER " +
                            Until("Hello, Cy!") + "SNAP ESC " + Until("The class at a glance") +
                            "ESC ESC " + Until("3 learners") + "SNAP ESC " + Until("Leave") + "Y");
    ASSERT_EQ(run.status, 0) << run.end().Text();
    const lexi_test::Screen& glance = run.snap(1);
    // Ann: the Test-mode set is her last, and all four words are due again; Cy: a Tutor-mode set
    // alone, so no percent; Ben's record cannot be read.
    for (const char* line :
         {"Learner           Word list    Mode  Last set     Test   Due  Mastered",
          "Ann               WORDS.LST    Tutor 03-15-2026    80%     4         0",
          "Ben Lee           -            ?     no sets yet     -     -         -",
          "Cy                WORDS.LST    Tutor 03-10-2026      -     1         0"}) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(glance.Shows(line)) << glance.Text();
    }
    EXPECT_TRUE(run.snap(2).Shows("Last set: 03-10-2026, 0 of 1 right (Tutor)"))
        << run.snap(2).Text();
    // The picker too knows Cy's Tutor-mode set, and Ann's newest of both.
    const lexi_test::Screen& picker = run.snap(3);
    for (const char* line : {"Ann                  WORDS.LST      last set 03-15-2026",
                             "Cy                   WORDS.LST      last set 03-10-2026"}) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(picker.Shows(line)) << picker.Text();
    }
}

TEST(MenuClass, ASettingGivenToTheMarkedLearnersChangesOnlyThatFieldAndNamesThoseNotChanged) {
    ProgramFolder folder("menu-several");
    folder.Write("DEFAULT.CFG", DefaultRecord());
    folder.Write("WORDS.LST", "cat\r\n");
    folder.Write("DOLCH1.LST", "'Dolch sight words: first grade\r\nafter\r\nagain\r\n");
    for (const auto& [stem, name] : std::vector<std::pair<std::string, std::string>>{
             {"ANN", "Ann"}, {"BEN LEE", "Ben Lee"}, {"CY", "Cy"}, {"DOT", "Dot"}})
        AddLearner(folder, stem, name);
    folder.Write("CY.CFG", std::string(1000, 'x'));  // damaged: cannot be changed
    // Dot keeps no settings file: one is made with the line alone.
    std::filesystem::remove(folder.File("DOT.INI"));

    std::string keys = "F3 " + Until("6  Set for several") + "6 " + Until("0 marked");
    // The word list for Ann, Cy and Dot (SPACE moves on): Cy's record cannot take it.
    keys += "SPACE DOWN SPACE SPACE SNAP ENTER " + Until("What is to be set") + "ENTER " +
            Until("Word list for 3 learners") + "SNAP ENTER " + Until("Y/N") + "SNAP Y " +
            Until("changed") + "SNAP ESC ";
    // Then speech off for all four (A marks all), and sets of 8 for nobody: N goes back to the
    // learners, still marked.
    keys += "6 " + Until("0 marked") + "A " + Until("4 marked") + "ENTER " +
            Until("What is to be set") + "DOWN DOWN DOWN ENTER " + Until("Speech for 4") +
            "DOWN ENTER " + Until("Y/N") + "Y " + Until("changed") + "SNAP ESC ";
    keys += "6 " + Until("0 marked") + "a ENTER " + Until("What is to be set") +
            "DOWN DOWN ENTER " + Until("Words per set for 4") + "UP UP ENTER " + Until("Y/N") +
            "N " + Until("4 marked") + "ESC ";
    keys +=
        Until("6  Set for several") + "ESC " + Until("4 learners") + "ESC " + Until("Leave") + "Y";
    // Ben practises on another machine, which holds his lock.
    folder.Write(".BEN LEE.lock", "pc-12\n");
    const int held = ::open(folder.File(".BEN LEE.lock").c_str(), O_RDWR);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    ASSERT_EQ(::fcntl(held, F_SETLK, &lock), 0);
    const std::string cy_record = folder.Read("CY.CFG");
    const Dumps run = RunLexi(folder, keys);
    ::close(held);
    ASSERT_EQ(run.status, 0) << run.end().Text();

    EXPECT_TRUE(run.snap(1).Shows("[x] Ann                   WORDS.LST    Tutor   5  on     on"))
        << run.snap(1).Text();
    EXPECT_TRUE(run.snap(1).Shows("[ ] Ben Lee")) << run.snap(1).Text();
    EXPECT_TRUE(run.snap(2).Shows("Dolch sight words: first grade (DOLCH1.LST)"))
        << run.snap(2).Text();
    EXPECT_TRUE(run.snap(3).Shows("Set word list to DOLCH1.LST for 3 learners? Y/N"))
        << run.snap(3).Text();
    const lexi_test::Screen& report = run.snap(4);
    for (const char* line :
         {"2 changed, 1 not changed", "Changed: Ann", "Changed: Dot", "Not changed: Cy",
          "  CY.CFG is damaged: 1000 bytes instead of 1024"}) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(report.Shows(line)) << report.Text();
    }
    EXPECT_TRUE(run.snap(5).Shows("3 changed, 1 not changed")) << run.snap(5).Text();
    EXPECT_TRUE(run.snap(5).Shows("Not changed: Ben Lee")) << run.snap(5).Text();
    EXPECT_TRUE(run.snap(5).Shows("  in use on pc-12")) << run.snap(5).Text();

    // Only the word list's 12 bytes changed, and only for the marked learners; nothing of
    // words per set, which was answered N.
    std::string dolch = DefaultRecord();
    PutText(dolch, kWordListOffset, 12, "DOLCH1.LST");
    EXPECT_EQ(folder.Read("ANN.CFG"), dolch);
    EXPECT_EQ(folder.Read("DOT.CFG"), dolch);
    EXPECT_EQ(folder.Read("BEN LEE.CFG"), DefaultRecord());
    EXPECT_EQ(folder.Read("CY.CFG"), cy_record);
    // The settings files keep every other line where it stands.
    for (const char* stem : {"ANN", "CY"}) {
        SCOPED_TRACE(stem);
        const std::string name = std::string(stem) == "ANN" ? "Ann" : "Cy";
        EXPECT_EQ(folder.Read(std::string(stem) + ".INI"),
                  "name=" + name + "\r\nspeech=off\r\nhistory=on\r\nvoice=rms\r\n");
    }
    EXPECT_EQ(folder.Read("BEN LEE.INI"),
              "name=Ben Lee\r\nspeech=on\r\nhistory=on\r\nvoice=rms\r\n");
    EXPECT_EQ(folder.Read("DOT.INI"), "speech=off\r\n");
}

TEST(MenuClass, TheEditorMakesTrimsReordersAndSavesListsWithTheirSentences) {
    ProgramFolder folder("menu-editor");
    folder.Write("DEFAULT.CFG", DefaultRecord());
    // As the processor leaves a list of a story: a header, numbered sets, a footer.
    folder.Write("STORY.LST",
                 "\r\n\r\n'      Words Processed From STORY.TXT\r\n\r\n'       5 Words Per Set\r\n"
                 "\r\n(1) the cat sat on mat \r\n\r\n\r\n'Page 1\r\n\f\r\n");
    folder.Write("STORY.SEN",
                 "the\tThe cat sat on the mat.\r\ncat\tThe cat sat on the mat.\r\nmat\tThe cat "
                 "sat on the mat.\r\n");

    std::string keys =
        "F3 " + Until("7  Edit word lists") + "7 " + Until("Edit word lists") + "SNAP ";
    // The story's list: keep cat and mat (marked), move mat up, give cat a sentence of its own.
    keys += "DOWN ENTER " + Until("STORY.LST") + "SNAP DOWN SPACE DOWN DOWN SPACE F4 " +
            Until("Keep only the 2 marked words? Y/N") + "Y " + Until("2 words, 0 marked") +
            "DOWN F7 " + Until("(changed)") + "DOWN ENTER " + Until("The sentence for") +
            "HOME CTRL-END \"A cat naps.\" ENTER " + Until("A cat naps.") + "SNAP ESC " +
            Until("Save the changes to STORY.LST? Y/N") + "Y " + Until("is saved: 2 words.") +
            "ENTER ";
    // A new list typed and pasted: words on several lines, with blanks between them.
    keys += Until("Edit word lists") + "HOME ENTER " + Until("name of the new word list") +
            "\"Pets\" ENTER " + Until("title") + "\"Our pets\" ENTER " + Until("0 words so far") +
            "\"dog cat\" ENTER " + Until("2 words so far") + "\"  hamster,  goldfish\" ENTER " +
            Until("4 words so far") + "ENTER " + Until("PETS.LST (changed)") + "SNAP ESC " +
            Until("Y/N") + "Y " + Until("is saved: 4 words.") + "ENTER ";
    keys += Until("Edit word lists") + "SNAP ESC " + Until("7  Edit word lists") + "ESC " +
            Until("learners") + "ESC " + Until("Leave") + "Y";
    const Dumps run = RunLexi(folder, keys);
    ASSERT_EQ(run.status, 0) << run.end().Text();

    EXPECT_TRUE(run.snap(1).Shows("Words Processed From STORY.TXT (STORY.LST)"))
        << run.snap(1).Text();
    EXPECT_TRUE(run.snap(2).Shows("[ ] cat                   The cat sat on the mat."))
        << run.snap(2).Text();
    EXPECT_TRUE(run.snap(3).Shows("[ ] cat                   A cat naps.")) << run.snap(3).Text();
    EXPECT_TRUE(run.snap(4).Shows("Title: Our pets")) << run.snap(4).Text();
    EXPECT_TRUE(run.snap(5).Shows("Our pets (PETS.LST)")) << run.snap(5).Text();

    // Both lists as the processor lays lists out: the story's keeps its heading and its sets
    // of 5, the new one is headed by its title in the sets of 5 a new learner gets.
    const auto padding_and_footer = [](int padding) {
        std::string text;
        for (int i = 0; i < padding; ++i) text += "\r\n";
        return text + "\r\n\r\n'Page 1 \r\n\f\r\n";
    };
    EXPECT_EQ(folder.Read("STORY.LST"),
              "\r\n\r\n'" + std::string(25, ' ') + "Words Processed From STORY.TXT\r\n\r\n'" +
                  std::string(32, ' ') + "5 Words Per Set\r\n\r\n(1) mat cat    \r\n" +
                  padding_and_footer(54));
    EXPECT_EQ(folder.Read("STORY.SEN"), "mat\tThe cat sat on the mat.\r\ncat\tA cat naps.\r\n");
    EXPECT_EQ(folder.Read("PETS.LST"),
              "\r\n\r\n'" + std::string(36, ' ') + "Our pets\r\n\r\n'" + std::string(32, ' ') +
                  "5 Words Per Set\r\n\r\n(1) dog cat hamster goldfish  \r\n" +
                  padding_and_footer(54));
    EXPECT_FALSE(folder.Exists("PETS.SEN")) << "no sentences, no sentence file";
}

// A list typed into the editor is a list like any other: the learner chooses it, and the tutor
// drills its second set in the order the words were typed.
TEST(MenuClass, AListMadeInTheEditorIsDrilledByTheTutor) {
    ProgramFolder folder("menu-editor-drill");
    folder.Write("DEFAULT.CFG", DefaultRecord());
    folder.Write("WORDS.LST", "cat\r\ndog\r\nsun\r\nhat\r\npen\r\n");
    const std::vector<std::string> second_set = {"goat", "sheep", "llama", "panda", "koala"};

    std::string keys =
        "F2 \"Ann\" ENTER " + Until("1 learner") + "F3 " + Until("7  Edit word lists") + "7 " +
        Until("Edit word lists") + "HOME ENTER " + Until("name of the new word list") +
        "\"zoo\" ENTER " + Until("title") + "\"Zoo animals\" ENTER " + Until("0 words so far") +
        "\"lion tiger zebra\" ENTER " + Until("3 words so far") + "\"camel, horse goat\" ENTER " +
        Until("6 words so far") + "\"sheep llama panda koala\" ENTER " + Until("10 words so far") +
        "ENTER " + Until("ZOO.LST (changed)") + "ESC " + Until("Y/N") + "Y " +
        Until("is saved: 10 words.") + "ENTER " + Until("Edit word lists") + "ESC " +
        Until("7  Edit word lists") + "ESC ";
    // Ann takes the list and Test mode, then spells the second set.
    keys += Until("1 learner") + "ENTER " + Until("Hello, Ann!") + "2 " + Until("Choose Ann") +
            "SNAP Z ENTER " + Until("(Press A Key)") + "ENTER " + Until("Hello, Ann!") + "7 " +
            Until("Settings for Ann") + "RIGHT ESC " + Until("Save changes") + "Y " +
            Until("Hello, Ann!") + "1 " + Until("(Press A Key)") + "ENTER " + Until("Choose from") +
            "WAIT 40 2 ENTER " + Until("ENTER=Accept") + "WAIT 10 ENTER ";
    for (size_t i = 0; i < second_set.size(); ++i)
        keys += Until("#" + std::to_string(i + 1) + " of 5") + "\"" + second_set[i] + "\" ENTER ";
    keys += Until("Your grade is") + "SNAP ENTER " + Until("Any Other=Skip") + "ESC " +
            Until("Choose from") + "WAIT 40 F10 " + Until("Y/N") + "y " + Until("Hello, Ann!") +
            "ESC " + Until("1 learner") + "ESC " + Until("Leave") + "Y";
    const Dumps run = RunLexi(folder, keys);
    ASSERT_EQ(run.status, 0) << run.end().Text();

    EXPECT_TRUE(run.snap(1).Shows("ZOO.LST      10 words   Zoo animals")) << run.snap(1).Text();
    EXPECT_TRUE(run.snap(2).Shows("You scored \"100%\" correct")) << run.snap(2).Text();
    const std::string list = folder.Read("ZOO.LST");
    EXPECT_NE(list.find("'" + std::string(34, ' ') + "Zoo animals\r\n"), std::string::npos) << list;
    // Numbered in the sets of 5 that a new learner gets.
    EXPECT_NE(
        list.find("'" + std::string(32, ' ') +
                  "5 Words Per Set\r\n\r\n"
                  "(1) lion tiger zebra camel horse \r\n(2) goat sheep llama panda koala \r\n"),
        std::string::npos)
        << list;
    EXPECT_EQ(folder.Read("ANN.CFG").substr(kWordListOffset, 12), "ZOO.LST     ");
    // The set's score record: the list, set 2, every word right.
    const std::string scores = folder.Read("ANN.DAT");
    EXPECT_EQ(scores.substr(0, 49),
              "Ann" + std::string(22, ' ') + "ZOO.LST" + std::string(17, ' '));
    EXPECT_NE(scores.find("2 to 12 2   9:00 A.M.03-16-2026100A+5"), std::string::npos) << scores;
}

// A list written one word a line, opened and saved unchanged in content: every word, however
// long and with a blank inside, stays in its place, now in numbered sets under its title.
TEST(MenuClass, AListOpenedAndSavedKeepsEveryWordInItsOrder) {
    ProgramFolder folder("menu-editor-keeps");
    folder.Write("DEFAULT.CFG", DefaultRecord());
    const std::string longest(40, 'z');
    const std::vector<std::string> words = {"ant", longest, "ice^cream", "don't", "bee", "x-ray",
                                            "cow", "dog",   "eel",       "fox",   "gnu", "hen"};
    std::string list = "'Long words\r\n";
    for (const std::string& word : words) list += word + "\r\n";
    folder.Write("LONG.LST", list);
    // The second word down and back up: a change that leaves the order as it was.
    const std::string keys =
        "F3 " + Until("7  Edit word lists") + "7 " + Until("Edit word lists") + "DOWN ENTER " +
        Until("12 words, 0 marked") + "DOWN F8 " + Until("(changed)") + "F7 ESC " + Until("Y/N") +
        "Y " + Until("is saved: 12 words.") + "ENTER " + Until("Edit word lists") + "ESC " +
        Until("7  Edit word lists") + "ESC " + Until("learners") + "ESC " + Until("Leave") + "Y";
    const Dumps run = RunLexi(folder, keys);
    ASSERT_EQ(run.status, 0) << run.end().Text();
    std::string sets;
    for (size_t i = 0; i < words.size(); ++i)
        sets += (i % 5 == 0 ? "(" + std::to_string(i / 5 + 1) + ") " : "") + words[i] + " " +
                (i % 5 == 4 ? "\r\n" : "");
    sets += "   \r\n";  // the last set's three empty places
    std::string padding;
    for (int i = 0; i < 52; ++i) padding += "\r\n";
    EXPECT_EQ(folder.Read("LONG.LST"), "\r\n\r\n'" + std::string(35, ' ') + "Long words\r\n\r\n'" +
                                           std::string(32, ' ') + "5 Words Per Set\r\n\r\n" + sets +
                                           padding + "\r\n\r\n'Page 1 \r\n\f\r\n");
}

TEST(MenuClass, ATutorModeSetWithHistoryOnShowsAmongTheScoresWithItsMode) {
    ProgramFolder folder("menu-tutor-sets");
    folder.Write("DEFAULT.CFG", DefaultRecord());
    folder.Write("WORDS.LST", "cat\r\ndog\r\nsun\r\nhat\r\npen\r\n");
    AddLearner(folder, "ANN", "Ann");
    folder.Write("ANN.HIS", kAnnHistory);
    folder.Write("ANN.DAT", AnnScoreRecord());
    const Dumps run = RunLexi(
        folder, "ENTER " + Until("Hello, Ann!") + "4 " + Until("newest first") + "SNAP TAB " +
                    Until("percent per set") + "SNAP ESC " + Until("Hello, Ann!") + "ESC " +
                    Until("1 learner") + "ESC " + Until("Leave") + "Y");
    ASSERT_EQ(run.status, 0) << run.end().Text();
    const lexi_test::Screen& table = run.snap(1);
    for (const char* line : {"Date        Time         Set  Words  Right  Percent  Grade  Mode",
                             "03-15-2026  11:00 A.M.     1      5      4      80%  B      Test",
                             "03-14-2026  10:05 A.M.     2      3      2        -  -      Tutor"}) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(table.Shows(line)) << table.Text();
    }
    EXPECT_TRUE(run.snap(2).Shows("squares: Tutor")) << run.snap(2).Text();
}

}  // namespace
}  // namespace menu_e2e
