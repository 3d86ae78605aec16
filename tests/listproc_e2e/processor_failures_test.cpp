// Whole runs of build/lexi001 that end early: refused starts, missing or unusable files, the
// user's own N or ESC, and a full disk. Each ends as the learner expects, with nothing lost.
#include <gtest/gtest.h>

#include "harness.h"

namespace listproc_e2e {
namespace {

// Key script shared by these runs: wait until the closing prompt stands on the screen, dump it as
// "snap 1", then press SPACE to let the program go on to its end. A run that asks a question first
// needs its answer put in front, or the prompt is not reached.
constexpr const char* kEnd = "UNTIL \"(Press A Key)\" SNAP SPACE";

TEST(ProcessorRefusal, NotStartedByTheMenuProgram) {
    struct Case {
        std::vector<std::string> launch;
        const char* note;
    } cases[] = {
        {{"--menu-flag", "0", "--user", "Ann", "--data-dir", "C:\\"}, "menu flag 0"},
        {{"--menu-flag", "1", "--user", "Ann", "--data-dir", "C:\\"}, "1 starts the tutor only"},
        {{}, "no launch block at all"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        // A fresh folder for each case, so that no file left by one start can decide the checks of
        // the next.
        Lexi001 lexi;
        lexi.Write("IN.TXT", "cat dog\r\n");
        // The key script is empty: a refused start has to end without waiting for a key.
        const RunResult run = lexi.Run(c.launch, "");
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.Row("end", 12), "Cannot Be Run Stand Alone!");
        EXPECT_NE(run.sound_log.find(" beep"), std::string::npos);
        // No record was written beforehand, so an ANN.CFG found here could only have been made by
        // the run.
        EXPECT_FALSE(lexi.Exists("ANN.CFG")) << "the record is not even opened";
        EXPECT_FALSE(run.menu_started);
    }
}

TEST(ProcessorRefusal, BadLaunchOptionSaysWhich) {
    Lexi001 lexi;
    // The menu flag is the -1 of a normal start, so the word given to --option is the only thing
    // left to refuse. Status 2 tells this apart from the stand-alone refusal, which ends with 1.
    const RunResult run = lexi.Run({"--menu-flag", "-1", "--option", "two"}, "");
    // Refused with the other faults of the command line, before the program starts.
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.errors.find("--option"), std::string::npos);
    EXPECT_NE(run.errors.find("Try 'lexi001 --help'"), std::string::npos);
    EXPECT_FALSE(run.menu_started);
}

TEST(ProcessorFiles, UnusableInputEndsTheRunWithItsName) {
    struct Case {
        const char* input;
        const char* message;
        const char* note;
    } cases[] = {
        {"nope.txt", "NOPE.TXT Does Not Exist! Aborting...", "missing"},
        {"FOLDER", "FOLDER Is a Folder, Not a File! Aborting...", "a folder"},
        {"", "No Input File Named! Aborting...", "no name given"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        Lexi001 lexi;
        const std::string record = lexi.WriteConfig(10);
        // Made in all three cases, though only the second names it as its input.
        std::filesystem::create_directory(lexi.drive_c() / "FOLDER");
        const RunResult run = lexi.Run(Lexi001::Launch(c.input, "OUT.LST"), kEnd);
        // An aborted run still counts as a normal end: status 0, the closing prompt, and then the
        // menu program is started again.
        EXPECT_EQ(run.status, 0);
        // The input check reports on row 8 and names the file in capitals, so nope.txt comes back
        // as NOPE.TXT.
        EXPECT_EQ(run.Row("snap 1", 8), c.message);
        EXPECT_EQ(run.Row("snap 1", 25), Centred("(Press A Key)"));
        // The line end in the search text makes the length match in full; without it a tone of
        // length 20 would do as well.
        EXPECT_NE(run.sound_log.find("tone 390 2\n"), std::string::npos);
        EXPECT_LT(run.sound_log.find("tone 390 2\n"), run.sound_log.find("tone 116 4\n"));
        EXPECT_FALSE(lexi.Exists("OUT.LST"));
        EXPECT_EQ(lexi.Read("ANN.CFG"), record);
        EXPECT_EQ(run.Row("end", 14), Centred("Returning to Menu Program..."));
        EXPECT_TRUE(run.menu_started);
    }
}

TEST(ProcessorFiles, UnreadableInputIsReported) {
    // Files that even root cannot read: a kernel attribute that takes writes only refuses to
    // open, and the program's own memory at address 0 opens but fails on the first read.
    struct Case {
        const char* target;
        int row;  // the second failure comes below the progress scale
        const char* message;
    } cases[] = {
        {"/sys/bus/platform/drivers_probe", 8, "SECRET.TXT Cannot Be Read! Aborting..."},
        {"/proc/self/mem", 13, "SECRET.TXT Could Not Be Read to Its End! Aborting..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // GTEST_SKIP returns from the whole test, so a missing target also leaves out the cases
        // after it.
        if (!std::filesystem::exists(c.target))
            GTEST_SKIP() << "no " << c.target << " on this host";
        Lexi001 lexi;
        const std::string record = lexi.WriteConfig(10);
        // The link gives the host's file a name on drive C. The messages must then name
        // SECRET.TXT, not the target of the link.
        std::filesystem::create_symlink(c.target, lexi.drive_c() / "SECRET.TXT");
        const RunResult run = lexi.Run(Lexi001::Launch("SECRET.TXT", "OUT.LST"), kEnd);
        EXPECT_EQ(run.status, 0);
        // Row 8 means the file was refused on opening. Row 13 is where a full parse would print
        // its count of words, below the two rows of the progress scale.
        EXPECT_EQ(run.Row("snap 1", c.row), c.message);
        EXPECT_FALSE(lexi.Exists("OUT.LST"));
        EXPECT_EQ(lexi.Read("ANN.CFG"), record);
        EXPECT_TRUE(run.menu_started);
    }
}

TEST(ProcessorFiles, ExistingOutputAnsweredNStaysUntouched) {
    Lexi001 lexi;
    const std::string record = lexi.WriteConfig(10);
    lexi.Write("IN.TXT", "cat dog\r\n");
    lexi.Write("OUT.LST", "my own list\r\n");
    // The output is named in small letters but must be found as the existing OUT.LST. Neither z
    // nor ENTER is an answer, so the question has to stay open until N.
    const RunResult run = lexi.Run(Lexi001::Launch("IN.TXT", "out.lst"),
                                   "UNTIL \"Y/N\" z ENTER N UNTIL \"(Press A Key)\" SNAP SPACE");
    EXPECT_EQ(run.Row("snap 1", 7), "Output File, OUT.LST Already Exists!");
    // Just the N is echoed; the two wrong keys leave no trace on the row.
    EXPECT_EQ(run.Row("snap 1", 8), "Continue? Y/N N");
    EXPECT_NE(run.sound_log.find(" beep"), std::string::npos);
    EXPECT_EQ(lexi.Read("OUT.LST"), "my own list\r\n");
    EXPECT_EQ(lexi.Read("ANN.CFG"), record);
    EXPECT_TRUE(run.menu_started);
}

TEST(ProcessorFiles, ExistingOutputAnsweredLowerYIsReplaced) {
    Lexi001 lexi;
    lexi.WriteConfig(10);
    lexi.Write("IN.TXT", "cat dog\r\n");
    lexi.Write("OUT.LST", "my own list\r\n");
    // One y is enough: two words cannot fill a set of ten, so no assignment question follows the
    // one about the existing file.
    const RunResult run =
        lexi.Run(Lexi001::Launch("IN.TXT", "OUT.LST"), "UNTIL \"Y/N\" y " + std::string(kEnd));
    // The question is gone; the run goes on from the same row.
    EXPECT_EQ(run.Row("snap 1", 7), "Input File: IN.TXT");
    EXPECT_EQ(run.Row("snap 1", 8), "Output File: OUT.LST");
    EXPECT_NE(lexi.Read("OUT.LST").find("(1) cat dog "), std::string::npos);
}

TEST(ProcessorFiles, OutputFolderMissingLeavesTheRecordAlone) {
    Lexi001 lexi;
    const std::string record = lexi.WriteConfig(10);
    // Eleven different words, one more than a set of ten. With a list written, the assignment
    // question would be asked, which gives its absence below a meaning.
    lexi.Write("IN.TXT", "the cat and the dog ran to the big red barn on the hill\r\n");
    const RunResult run = lexi.Run(Lexi001::Launch("IN.TXT", "C:\\NODIR\\OUT.LST"), kEnd);
    EXPECT_TRUE(
        run.Shows("snap 1", "Output File, C:\\NODIR\\OUT.LST Cannot Be Created! Aborting..."));
    EXPECT_FALSE(run.Shows("snap 1", "Should This Word List"));
    EXPECT_EQ(lexi.Read("ANN.CFG"), record);
    EXPECT_TRUE(run.menu_started);
}

TEST(ProcessorFiles, MissingRecordRunsWithoutLeavingAnEmptyOne) {
    Lexi001 lexi;
    lexi.Write("IN.TXT", "the cat and the dog ran to the big red barn on the hill\r\n");
    // No record is written before this run. The eleven words fill a set, so the assignment
    // question comes and is answered N.
    const RunResult run =
        lexi.Run(Lexi001::Launch("IN.TXT", "OUT.LST"), "UNTIL \"Y/N\" N " + std::string(kEnd));
    // Ten is the set size used when there is no record to take one from.
    EXPECT_EQ(run.Row("snap 1", 9), "10 Words Per Set");
    EXPECT_TRUE(lexi.Exists("OUT.LST"));
    // Neither looking for the record nor the answer N may create it.
    EXPECT_FALSE(lexi.Exists("ANN.CFG"));
}

TEST(ProcessorAbort, EscOrF10WhileParsingEndsTheRunWithoutOutput) {
    // One-letter words are taken and dropped: a long parse that never fills the list.
    std::string text;
    // Each line is 104 bytes, fifty single letters and one "ox", so the file is 416,000 bytes long
    // but yields at most 4,000 words, far below the list's limit.
    for (int line = 0; line < 4000; ++line) text += Repeat("a b c d e f g h i j ", 5) + "ox\r\n";
    for (const char* key : {"ESC", "F10"}) {
        SCOPED_TRACE(key);
        Lexi001 lexi;
        const std::string record = lexi.WriteConfig(10);
        lexi.Write("LONG.TXT", text);
        // The scale is on the screen before the parse has ended, so waiting for PERCENTAGE makes
        // the key arrive while lines are still being read.
        const RunResult run = lexi.Run(Lexi001::Launch("LONG.TXT", "OUT.LST"),
                                       "UNTIL \"PERCENTAGE\" " + std::string(key) + " " + kEnd);
        EXPECT_EQ(run.status, 0);
        // The count is printed after a complete parse; its absence shows that the key cut the
        // parse short.
        EXPECT_FALSE(run.Shows("snap 1", "Words Parsed"));
        EXPECT_EQ(run.Row("snap 1", 25), Centred("(Press A Key)"));
        EXPECT_EQ(run.Row("end", 14), Centred("Returning to Menu Program..."));
        EXPECT_FALSE(lexi.Exists("OUT.LST"));
        EXPECT_EQ(lexi.Read("ANN.CFG"), record);
        EXPECT_TRUE(run.menu_started);
    }
}

TEST(ProcessorDisk, FreeSpaceBelowTheLimitStopsBeforeTheFirstLine) {
    struct Case {
        const char* free_bytes;
        bool full;
    } cases[] = {{"500", true}, {"1023", true}, {"1024", false}};
    // The limit is 1,024 bytes: 1,023 free stops the run and 1,024 lets it through.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.free_bytes);
        Lexi001 lexi;
        const std::string record = lexi.WriteConfig(10);
        lexi.Write("IN.TXT", "the cat and the dog ran to the big red barn on the hill\r\n");
        // The eleven words fill a set, so the run that has space asks about the assignment and
        // needs an N first. A full disk ends the run before that question, and a wait for Y/N
        // would find nothing.
        const RunResult run = lexi.Run(Lexi001::Launch("IN.TXT", "OUT.LST"),
                                       (c.full ? "" : "UNTIL \"Y/N\" N ") + std::string(kEnd),
                                       {"--disk-free", std::string("C=") + c.free_bytes});
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(run.menu_started);
        // Holds for both outcomes: the full disk stops before the question, and the other run
        // answers it with N.
        EXPECT_EQ(lexi.Read("ANN.CFG"), record);
        if (!c.full) {
            EXPECT_EQ(run.Row("snap 1", 25), Centred("(Press A Key)"));
            // The first ten of the eleven words in alphabetical order; "to" is left for the second
            // set.
            EXPECT_NE(lexi.Read("OUT.LST").find("(1) and barn big cat dog hill on ran red the"),
                      std::string::npos);
            continue;
        }
        EXPECT_EQ(run.Row("snap 1", 25), Centred("Disk Full!  (Press A Key)"));
        EXPECT_EQ(run.Row("end", 14), Centred("Disk Full!  Returning to Menu Program..."));
        EXPECT_FALSE(run.Shows("snap 1", "Should This Word List"));
        // Closed as far as it was written: nothing, since the check comes before the first line.
        EXPECT_EQ(lexi.Read("OUT.LST"), "");
    }
}

}  // namespace
}  // namespace listproc_e2e
