// Whole-program runs around the user's files: the score record file at its 9999-record limit
// and with a damaged length, a full data disk, a problem words file that cannot be written, a
// set abandoned with ESC, and the user DEFAULT, who keeps no files.
#include "tests/tutor_e2e/drill_harness.h"

namespace drill_e2e {
namespace {

// Plays sets of five words through the whole program with scripted keys and checks which files are
// left on the drive. Prepare writes the configuration and the word list, a test may then plant a
// file or folder of its own, and Run plays the script. At the end of a set the score record is
// written before the problem words, so a stop at the first leaves neither, while a stop at the
// second keeps the score. The scripts type the words in list order, which holds because the set is
// accepted without a shuffle.
const std::vector<std::string> kFiveWords = {"cat", "dog", "sun", "hat", "pen"};

// A Test-mode set of five with one word missed at first ("cot" for cat), up to the last face.
// The results follow with no keyboard poll before the score record is written, so a stop there
// is the first thing a script can see.
std::string FiveWordsOneMiss() {
    // Each wait names text that shows when the program is ready for the next keys; keys sent
    // sooner could go to the wrong screen. The missed word has to be spelled right on the second
    // try before the set goes on.
    std::string keys = StartScript() + Counter(1, 5) + Typed("cot") +
                       R"k(ENTER UNTIL "Try to spell it again" )k" + Typed("cat") +
                       R"k(ENTER UNTIL "that one," ENTER )k";
    const char* praise[] = {"that's one", "Two right,", "Three right", "You're up"};
    // Starts at word 2, as the missed one is done. The word list counts from 0, so word k is at k
    // - 1, and its praise, which counts the right answers so far, is at k - 2.
    for (int k = 2; k <= 5; ++k)
        keys += Counter(k, 5) + Typed(kFiveWords[k - 1]) + "ENTER UNTIL \"" + praise[k - 2] +
                "\" ENTER ";
    return keys;
}

// Records of recognisable bytes, as if written by earlier runs.
std::string OldRecords(int64_t length) {
    std::string bytes(static_cast<size_t>(length), ' ');
    // Gives a record of 105 bytes one letter, so a shifted or overwritten record shows up in the
    // comparison: bytes 0 to 104 are A, 105 to 209 are B, and after Z the letters start again.
    for (int64_t i = 0; i < length; ++i) bytes[i] = static_cast<char>('A' + (i / 105) % 26);
    return bytes;
}

TEST_F(DrillTest, ScoreRecordGoesAfterWhatTheFileHolds) {
    struct Case {
        int64_t length;
        int64_t new_record_offset;
        const char* note;
    };
    // The file length divided by 105 is rounded to a whole number of records. 250 bytes are 2.38
    // records, so the new one goes to offset 210, over the fragment; 270 bytes are 2.57, so it
    // goes to offset 315.
    const Case cases[] = {
        {9998 * 105, 9998 * 105, "record 9999 is the last one allowed"},
        {2 * 105 + 40, 2 * 105, "a fragment of less than half a record is written over"},
        {2 * 105 + 60, 3 * 105, "a fragment of more than half counts as a record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        Learner ann;
        ann.test_mode = -1;
        Prepare(ann, kFiveWords);
        const std::string old = OldRecords(c.length);
        WriteFile(File("ANN.DAT"), old);

        const TutorRun run =
            Run(FiveWordsOneMiss() + R"k(UNTIL "Your grade is" ENTER UNTIL "problem word." ESC )k" +
                QuitScript());
        ASSERT_EQ(run.status, 0) << run.end().Text();
        const std::string dat = ReadFile(File("ANN.DAT"));
        ASSERT_EQ(static_cast<int64_t>(dat.size()), c.new_record_offset + 105);
        // In the second case the kept part ends at 210, where the new record begins. In the third
        // all 270 old bytes stay, and the 45 bytes from there to offset 315 must be zero.
        const int64_t kept = std::min(c.length, c.new_record_offset);
        EXPECT_EQ(dat.substr(0, kept), old.substr(0, kept)) << "earlier records unchanged";
        EXPECT_EQ(dat.substr(kept, c.new_record_offset - kept),
                  std::string(c.new_record_offset - kept, '\0'));
        const std::string record = dat.substr(c.new_record_offset);
        EXPECT_EQ(record.substr(0, 25), "Ann" + std::string(22, ' '));
        // One miss in five words gives 80 percent and a B, the same values that the grade table
        // holds for that set.
        EXPECT_EQ(record.substr(80, 10), "80 B 5    ");
        EXPECT_TRUE(fs::exists(File("ANN.ERR")));
    }
}

// The file already holds the last record allowed, one more than in the test above, so the tutor
// must stop before it writes anything. That the problem words file is missing as well shows that
// the score comes first.
TEST_F(DrillTest, NineThousandNineHundredNinetyNineRecordsStopTheTutor) {
    Learner ann;
    ann.test_mode = -1;
    Prepare(ann, kFiveWords);
    const std::string old = OldRecords(9999 * 105);
    WriteFile(File("ANN.DAT"), old);

    const TutorRun run = Run(FiveWordsOneMiss() + R"k(UNTIL "Records beyond" SNAP ENTER )k");
    ASSERT_EQ(run.status, 0) << run.end().Text();
    // One screen from SNAP and one from the end of the run. The ASSERT guards the access to the
    // first screen below.
    ASSERT_EQ(run.screens.size(), 2u);
    const Screen& box = run.screens[0];
    EXPECT_TRUE(box.Shows("Records beyond 9999 not allowed!  You must delete C:\\ANN.DAT"))
        << box.Text();
    EXPECT_TRUE(run.end().Shows("Returning to Main Menu...")) << run.end().Text();
    EXPECT_EQ(ReadFile(File("ANN.DAT")), old);
    EXPECT_FALSE(fs::exists(File("ANN.ERR"))) << "nothing of the set is saved";
}

TEST_F(DrillTest, FullDataDiskSavesNothing) {
    struct Case {
        int16_t test_mode;
        const char* note;
    };
    // Test mode stops at the score record, Tutor mode at the problem words.
    for (const Case& c : {Case{-1, "Test mode"}, Case{0, "Tutor mode"}}) {
        SCOPED_TRACE(c.note);
        Learner ann;
        ann.test_mode = c.test_mode;
        Prepare(ann, kFiveWords);
        std::string keys = StartScript();
        if (c.test_mode) {
            // Replaces the start script and does not add to it, because FiveWordsOneMiss begins
            // with that script itself.
            keys = FiveWordsOneMiss();
        } else {
            // Tutor mode waits for a key before each word. The x is a wrong first letter that
            // makes cat a problem word; without one there would be nothing to save and the full
            // disk would not be met. The cat typed afterwards is still accepted as the right
            // spelling.
            keys += R"k(UNTIL "(Press A Key)" ENTER )k" + Counter(1, 5) + "x WAIT 12 " +
                    Typed("cat") + R"k(ENTER UNTIL "that one," ENTER )k";
            const char* praise[] = {"that's one", "Two right,", "Three right", "You're up"};
            for (int k = 2; k <= 5; ++k)
                keys += R"k(UNTIL "(Press A Key)" ENTER )k" + Counter(k, 5) +
                        Typed(kFiveWords[k - 1]) + "ENTER UNTIL \"" + praise[k - 2] + "\" ENTER ";
        }
        keys += R"k(UNTIL "Disk Is Full!" SNAP ENTER )k";
        // Leaves 500 bytes free on drive C. The tutor must report a full disk at that level,
        // although a record has just 105 bytes.
        const TutorRun run = Run(keys, {"--disk-free", "C=500"});
        ASSERT_EQ(run.status, 0) << run.end().Text();
        ASSERT_EQ(run.screens.size(), 2u) << run.end().Text();
        EXPECT_TRUE(run.screens[0].Shows("Disk Is Full!"));
        EXPECT_TRUE(run.end().Shows("Disk is Full!  Returning to Main Menu..."))
            << run.end().Text();
        for (const char* name : {"ANN.DAT", "ANN.ERR"}) {
            SCOPED_TRACE(name);
            // An empty file is accepted as well as none, since a file may have been created before
            // the write was given up.
            EXPECT_TRUE(!fs::exists(File(name)) || fs::file_size(File(name)) == 0);
        }
    }
}

// The score record is written first and must survive when the next file fails. The run still ends
// in the normal way, with status 0 and the return to the menu.
TEST_F(DrillTest, ProblemWordsFileThatCannotBeWrittenKeepsTheScore) {
    Learner ann;
    ann.test_mode = -1;
    Prepare(ann, kFiveWords);
    // A folder where the file should go: no user of the disk can write the file there.
    fs::create_directory(File("ANN.ERR"));

    const TutorRun run = Run(FiveWordsOneMiss() + R"k(UNTIL "Can't write" SNAP ENTER )k");
    ASSERT_EQ(run.status, 0) << run.end().Text();
    ASSERT_EQ(run.screens.size(), 2u) << run.end().Text();
    EXPECT_TRUE(run.screens[0].Shows("Can't write to \"C:\\ANN.ERR\"!")) << run.screens[0].Text();
    EXPECT_TRUE(run.end().Shows("Returning to Main Menu...")) << run.end().Text();
    const std::string dat = ReadFile(File("ANN.DAT"));
    ASSERT_EQ(dat.size(), 105u) << "the score written before the problem words stays";
    EXPECT_EQ(dat.substr(80, 10), "80 B 5    ");
}

TEST_F(DrillTest, EscAbandonsTheSetAndKeepsNothing) {
    struct Case {
        int16_t test_mode, plain_mode;
        std::string keys;  // after the start, ending with the ESC
        const char* note;
    };
    // A word has been missed in both cases before ESC, so there would be something to save. The
    // second runs without the face, so the script waits for the key prompt after the word in place
    // of the praise, then stops after two letters of dog.
    const Case cases[] = {
        {-1, 0,
         Counter(1, 5) + Typed("cot") + R"k(ENTER UNTIL "Try to spell it again" )k" + Typed("cat") +
             R"k(ENTER UNTIL "that one," ESC )k",
         "ESC at the face after a missed word"},
        {0, -1,
         R"k(UNTIL "(Press A Key)" ENTER )k" + Counter(1, 5) + "x WAIT 12 " + Typed("cat") +
             R"k(ENTER UNTIL "(Press A Key)" ENTER )k" + Counter(2, 5) + Typed("do") + "ESC ",
         "ESC in the entry field, half way through a word"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        Learner ann;
        ann.test_mode = c.test_mode;
        ann.plain_mode = c.plain_mode;
        Prepare(ann, kFiveWords);
        // QuitScript waits for the set-number prompt, so the run gets through only if ESC leads
        // back there and does not leave the program.
        const TutorRun run = Run(StartScript() + c.keys + QuitScript());
        ASSERT_EQ(run.status, 0) << run.end().Text();
        EXPECT_TRUE(run.end().Shows("Returning to Main Menu...")) << run.end().Text();
        EXPECT_FALSE(fs::exists(File("ANN.DAT")));
        EXPECT_FALSE(fs::exists(File("ANN.ERR")));
    }
}

// Plays the same set with one miss as the other Test-mode runs, which would leave both files for a
// named user. The problem word is still shown for review, but with no message about an updated
// file.
TEST_F(DrillTest, DefaultUserKeepsNoFiles) {
    Learner guest;
    guest.name = "DEFAULT";
    guest.test_mode = -1;
    Prepare(guest, kFiveWords);
    const TutorRun run =
        Run(FiveWordsOneMiss() +
            R"k(UNTIL "Your grade is" ENTER UNTIL "problem word." SNAP ESC )k" + QuitScript());
    ASSERT_EQ(run.status, 0) << run.end().Text();
    ASSERT_EQ(run.screens.size(), 2u);
    // The name is stored in capitals and shown with just the first letter large.
    EXPECT_TRUE(run.screens[0].Shows("Default's problem word.")) << run.screens[0].Text();
    EXPECT_FALSE(run.screens[0].Shows("has been updated"));
    EXPECT_FALSE(fs::exists(File("DEFAULT.DAT")));
    EXPECT_FALSE(fs::exists(File("DEFAULT.ERR")));
}

}  // namespace
}  // namespace drill_e2e
