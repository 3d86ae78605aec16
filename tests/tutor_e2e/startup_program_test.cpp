// The tutor from its start to the set-number prompt and out again, run as the real program:
// the loading report, the title screen's prompt, the quit question, the record written back
// byte for byte, the menu program started, and every start that cannot go on.
#include <string>

#include "tests/tutor_e2e/startup_harness.h"

namespace startup_e2e {
namespace {

// Drives the tutor binary with scripted keys and checks what a whole run leaves behind. Learner
// puts the record and the word list on the temporary drive, Start runs the program, and the result
// holds the exit status, the sounds, the screens and the options the menu program was started
// with. SNAP in a script keeps one screen and snap(1) is the first kept, so a script and the
// checks after it have to change together. The set counts expected at the prompt follow from ten
// words per set, the value Record stores at offset 128.
const char* const kAnnsLaunch =
    "--menu-flag\n-1\n--user\nAnn\n--program-dir\nC:\\\n--data-dir\nC:\\\n";

class StartUp : public TutorProgram {};

TEST_F(StartUp, LoadsGreetsAndLeavesThroughTheQuitQuestion) {
    const Record record;
    Learner(record, WordLines(25));
    const ProgramRun run = Start("UNTIL \"(Press A Key)\" SNAP ENTER UNTIL \"Choose from\" SNAP" +
                                 std::string(" F10 UNTIL \"Y/N\" SNAP y"));
    EXPECT_EQ(run.status, 0);
    const Screen& loading = run.snap(1);
    EXPECT_EQ(loading.Columns(4, 11, 31), "Retrieving words from");
    EXPECT_EQ(loading.Columns(6, 17, 25), "WORDS.LST");
    EXPECT_EQ(loading.Columns(13, 14, 27), "of 4000 words.");
    EXPECT_EQ(loading.Columns(18, 17, 24), "25 Words");
    EXPECT_EQ(loading.Columns(22, 19, 21), "aNN") << "the name as the menu program gave it";
    EXPECT_EQ(loading.Columns(24, 15, 27), "(Press A Key)");

    const Screen& prompt = run.snap(2);
    EXPECT_EQ(prompt.Columns(21, 9, 30), "Choose a word set, Ann");
    // 25 words at ten per set give two full sets; the five left over do not open a third.
    EXPECT_EQ(prompt.Columns(23, 10, 28), "Choose from 1 to 2:");

    const Screen& question = run.snap(3);
    EXPECT_EQ(question.Columns(10, 15, 27), "Do you really");
    EXPECT_EQ(question.Columns(12, 15, 26), "want to quit");
    EXPECT_EQ(question.Columns(14, 13, 29), "to the Main Menu,");
    EXPECT_EQ(question.Columns(16, 17, 24), "Ann? Y/N");

    EXPECT_EQ(run.end().Columns(12, 29, 53), "Returning to Main Menu...");
    EXPECT_EQ(ReadBytes(drive / "ANN.CFG"), record.bytes) << "written back as read";
    EXPECT_EQ(run.menu_arguments, kAnnsLaunch);
}

TEST_F(StartUp, StartUpTunePlaysUntilTheLoadingReportIsAcknowledged) {
    Learner(Record(), WordLines(25));
    const ProgramRun run = Start(kToPrompt + kQuit);
    int tune_starts = 0;
    // The size of the log stands for "not found". The loop moves stop only while it still has that
    // value, so it ends on the first "tone 112 0" and later ones are ignored.
    size_t stop = run.sounds.size();
    for (size_t i = 0; i < run.sounds.size(); ++i) {
        if (run.sounds[i].find("\"o3\"") != std::string::npos) ++tune_starts;
        if (run.sounds[i] == "tone 112 0" && stop == run.sounds.size()) stop = i;
    }
    // Only a lower bound: how often the tune's line is logged before the key is pressed is left
    // open.
    EXPECT_GE(tune_starts, 1);
    ASSERT_LT(stop, run.sounds.size()) << "the tune is stopped";
    EXPECT_EQ(run.sounds[stop + 1], "play fg \"MF\"");
    for (size_t i = stop; i < run.sounds.size(); ++i)
        EXPECT_EQ(run.sounds[i].find("\"o3\""), std::string::npos) << "no tune after the key";
}

TEST_F(StartUp, PlainModeHasNoFaceAndNoTune) {
    // -1 stores FF FF at offset 0, the on value of a flag that Record leaves at 0.
    Learner(Record().Int(0, -1), WordLines(25));
    const ProgramRun run =
        Start("UNTIL \"(Press A Key)\" SNAP ENTER UNTIL \"Choose from\"" + kQuit);
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(run.snap(1).Shows("\"LEXIVANT!\""));
    for (const auto& sound : run.sounds) EXPECT_EQ(sound.find("\"o3\""), std::string::npos);
}

TEST_F(StartUp, MissingWordListEndsWithAMessage) {
    // Text returns a reference to the temporary Record, so the result has to be copied into a
    // value; a reference kept here would dangle once the statement ends.
    const Record record = Record().Text(60, 12, "NOPE.LST");
    Learner(record, WordLines(25));
    // No quit keys follow ENTER: after the message the program goes back to the menu by itself,
    // without the Y/N question.
    const ProgramRun run = Start("UNTIL \"(Press A Key)\" SNAP ENTER");
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.snap(1).Row(13).find("Can't find \"NOPE.LST\"!") != std::string::npos);
    EXPECT_TRUE(run.snap(1).Row(12).find("\"LEXIVANT!\" MESSAGE:") != std::string::npos);
    EXPECT_TRUE(run.end().Shows("Returning to Main Menu..."));
    EXPECT_EQ(ReadBytes(drive / "ANN.CFG"), record.bytes);
    // The name is capitalised only once the words are loaded.
    EXPECT_EQ(run.menu_arguments,
              "--menu-flag\n-1\n--user\naNN\n--program-dir\nC:\\\n--data-dir\nC:\\\n");
}

TEST_F(StartUp, WordListHandedOverIsDrilledOnceAndTheRecordKeepsItsOwn) {
    const Record record;
    Learner(record, WordLines(25));
    WriteBytes(drive / "REVIEW.LST", WordLines(12));
    // A launch list that is not empty replaces Start's default block as a whole, so the usual
    // options are repeated here before --word-list.
    const std::vector<std::string> launch = {"--menu-flag",   "-1",        "--user",     "aNN",
                                             "--program-dir", "C:\\",      "--data-dir", "C:\\",
                                             "--word-list",   "REVIEW.LST"};
    const ProgramRun run =
        Start("UNTIL \"(Press A Key)\" SNAP ENTER UNTIL \"Choose from\" SNAP" + kQuit, launch);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.snap(1).Columns(6, 16, 25), "REVIEW.LST");
    EXPECT_EQ(run.snap(1).Columns(18, 17, 24), "12 Words");
    // The count tells the two lists apart: the 12 words of REVIEW.LST make one set, the 25 of
    // WORDS.LST would make two.
    EXPECT_EQ(run.snap(2).Columns(23, 10, 28), "Choose from 1 to 1:");
    EXPECT_EQ(ReadBytes(drive / "ANN.CFG"), record.bytes) << "the record's own list is kept";
    EXPECT_NE(run.menu_arguments.find("--word-list\nREVIEW.LST\n"), std::string::npos)
        << "the menu program hears which list was drilled";
}

TEST_F(StartUp, UnusableSettingsEndWithAMessage) {
    struct Case {
        int words;
        int16_t per_set, min_length, max_length;
        const char* note;
    };
    // Each row leaves no full set. 9 words at ten per set fall one short; 0 and -1 are no usable
    // set size although 30 words are there; and no length is both at least 9 and at most 4, so all
    // 30 words drop out.
    const Case cases[] = {
        {9, 10, 2, 12, "too few words for a set"},
        {30, 0, 2, 12, "no words per set"},
        {30, -1, 2, 12, "negative words per set"},
        {30, 10, 9, 4, "a minimum above the maximum"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        const Record record =
            Record().Int(128, c.per_set).Int(86, c.min_length).Int(88, c.max_length);
        Learner(record, WordLines(c.words));
        const ProgramRun run = Start("UNTIL \"MESSAGE:\" SNAP ENTER");
        EXPECT_EQ(run.status, 0);
        EXPECT_NE(run.snap(1).Row(13).find("Not enough words in file for complete set"),
                  std::string::npos);
        // The unusable values must come back as they were, neither corrected nor replaced by
        // defaults.
        EXPECT_EQ(ReadBytes(drive / "ANN.CFG"), record.bytes);
        EXPECT_FALSE(run.menu_arguments.empty());
    }
}

TEST_F(StartUp, RoughWordListsLoadWithinTheCapacity) {
    std::string huge_line(200000, 'x');
    // "zz" has two letters, the shortest length the record accepts. Read as text instead of a
    // comment, the line would add over 13,000 words and the prompt would offer far more than 3
    // sets.
    std::string long_comment;
    while (long_comment.size() < 40000) long_comment += "zz ";
    // Joined piece by piece because a single literal turned into a std::string would end at its
    // first NUL.
    std::string nul_words = std::string("cat") + '\0' + "dog" + '\0' + '\0' + "emu";
    struct Case {
        std::string text;
        const char* sets;
        const char* note;
    };
    // The first four rows come to exactly 30 usable words, so losing one would show as 2 sets. In
    // the third, NULs part cat, dog and emu, and 3 + 27 = 30; in the fourth, 29 + "last" = 30. The
    // fifth stops at the capacity of 4000 words, which is 400 sets.
    const Case cases[] = {
        {WordLines(20) + huge_line + "\r\n" + WordLines(10), "3", "a very long line"},
        {WordLines(30) + "'" + long_comment + "\r\n", "3", "a comment line longer than a text"},
        {nul_words + "\n" + WordLines(27), "3", "NUL bytes and a bare line feed"},
        {WordLines(29) + "last", "3", "no line end after the last word"},
        {WordLines(100000), "400", "100,000 words"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        Learner(Record(), c.text);
        const ProgramRun run = Start(kToPrompt + "SNAP" + kQuit);
        EXPECT_EQ(run.status, 0);
        // The right edge moves with the number: "3" ends the prompt in column 28, "400" in column
        // 30.
        EXPECT_EQ(run.snap(1).Columns(23, 10, 27 + static_cast<int>(std::string(c.sets).size())),
                  "Choose from 1 to " + std::string(c.sets) + ":");
    }
}

TEST_F(StartUp, AWordAcrossTheLineLimitIsDrilledWhole) {
    // Words of 3 to 12 letters: cut at the limit, "abcd" would become "ab" and "cd", neither
    // long enough, and the 30th word of three sets would be missing.
    Learner(Record().Int(86, 3), WordLines(29) + std::string(32765, ',') + "abcd\r\n");
    const ProgramRun run = Start(kToPrompt + "SNAP" + kQuit);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.snap(1).Columns(23, 10, 28), "Choose from 1 to 3:");
}

TEST_F(StartUp, EmptyDirectoriesBecomeTheCurrentDrive) {
    const Record record;
    Learner(record, WordLines(10));
    // Ten words are just enough for one set, without which the prompt would not come up.
    const ProgramRun run = Start(kToPrompt + kQuit, {"--menu-flag", "1", "--user", "Ann"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(ReadBytes(drive / "ANN.CFG"), record.bytes);
    // The directories filled in are "C:" with no backslash, unlike the "C:\" of the usual block,
    // and the flag 1 is handed on as given, not turned into -1.
    EXPECT_EQ(run.menu_arguments,
              "--menu-flag\n1\n--user\nAnn\n--program-dir\nC:\n--data-dir\nC:\n");
}

TEST_F(StartUp, NoUserNameReadsNoRecord) {
    Learner(Record(), WordLines(10));
    const ProgramRun run =
        Start("UNTIL \"MESSAGE:\" SNAP ENTER",
              {"--menu-flag", "-1", "--program-dir", "C:\\", "--data-dir", "C:\\"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.snap(1).Row(13).find("Can't find \""), std::string::npos);
    // With an empty name the record's file name would be the bare extension. Checking after the
    // exit catches a record written on the way out as well as one made at the start.
    EXPECT_FALSE(fs::exists(drive / ".CFG"));
}

TEST_F(StartUp, StandAloneStartIsRefused) {
    Learner(Record(), WordLines(10));
    // The key script is empty because the program ends before it asks for anything. Without
    // --menu-flag the status is 1, while an unreadable value for it gives 2 in the next test.
    const ProgramRun run = Start("", {"--user", "Ann"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.end().Row(12), "Cannot Be Run Stand Alone!");
    EXPECT_TRUE(run.menu_arguments.empty());
}

TEST_F(StartUp, BadOptionsAreRefused) {
    Learner(Record(), WordLines(10));
    const ProgramRun run = Start("", {"--menu-flag", "lots", "--user", "Ann"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.errors.find("--menu-flag"), std::string::npos);
    EXPECT_TRUE(run.menu_arguments.empty());
}

TEST_F(StartUp, DemoScriptMakesTheLearnerAndStartsTheTutor) {
    // The test writes nothing into this directory, so the files read from it below come from the
    // run itself.
    const fs::path run_dir = dir / "demo-run";
    // env sets the two variables for the script alone, so the test's own environment stays as it
    // is. The path macros are string literals that the compiler joins with their neighbours.
    std::vector<std::string> args = {
        "/usr/bin/env",
        "LEXI000=" LEXI_BINARY_DIR "/lexi000",
        "LEXI_DEMO_RUN=" + run_dir.string(),
        LEXI_SOURCE_DIR "/demo/run-tutor.sh",
        "--headless",
        "--clock",
        "2026-01-05 10:00:00",
        "--keys",
        "UNTIL \"(Press A Key)\" SNAP ENTER UNTIL \"Choose from\" SNAP" + kQuit};
    // Exec takes a bare command line, so the options for the dumps are added here by hand, after
    // the script's own.
    for (const std::string& option : folder.DumpOptions()) args.push_back(option);
    const ProgramRun run = folder.Exec(args);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.snap(1).Columns(18, 17, 24), "80 Words");
    EXPECT_EQ(run.snap(2).Columns(23, 10, 28), "Choose from 1 to 8:");
    const std::string record = ReadBytes(run_dir / "DEMO.CFG");
    // Stops the test on a missing or short file, where substr(60) could throw and at() would read
    // past the end.
    ASSERT_EQ(record.size(), 1024u);
    EXPECT_EQ(record.substr(60, 12), "DEMO.LST    ");
    // Reads a little-endian 16-bit value, as Record::Int writes it. The casts to uint8_t matter
    // where char is signed: 177 is stored as B1 00, and a sign-extended low byte would read as
    // -79.
    const auto at = [&record](size_t offset) {
        return static_cast<int16_t>(static_cast<uint8_t>(record[offset]) |
                                    static_cast<uint8_t>(record[offset + 1]) << 8);
    };
    EXPECT_EQ(at(86), 2);
    EXPECT_EQ(at(88), 12);
    EXPECT_EQ(at(116), -1);
    EXPECT_EQ(at(126), 177);
    EXPECT_EQ(at(128), 10);
    EXPECT_EQ(ReadBytes(run_dir / "DEMO.LST"), ReadBytes(LEXI_SOURCE_DIR "/demo/DEMO.LST"));
    EXPECT_EQ(ReadBytes(run_dir / "DEMO.INI"), "speech=on\r\nsay_sentence=on\r\n")
        << "the voice on";
}

}  // namespace
}  // namespace startup_e2e
