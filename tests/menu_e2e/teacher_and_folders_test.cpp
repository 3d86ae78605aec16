// build/lexi headless: the teacher PIN and a class list, the user's data folder made on the first
// run, a learner open on another computer only looked at, and a program coming back with a record
// that is missing or damaged.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstring>

#include "tests/menu_e2e/menu_records.h"
#include "tests/support/program_run.h"

namespace menu_e2e {
namespace {

using lexi_test::Dumps;
using lexi_test::ProgramFolder;
using lexi_test::Start;

// Each of `lines` shows on the screen, each on a row below the one before.
void ExpectRowsInOrder(const lexi_test::Screen& screen, const std::vector<std::string>& lines) {
    // Rows count from 1, so 0 stands for "not found" below and also lets the first line match on
    // any row. A missing line leaves row at 0, which is never greater than last_row, so one check
    // covers both a missing line and a wrong order.
    int last_row = 0;
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        int row = 0;
        // The topmost row that holds the text wins, and a part of a row is enough. The match is
        // case-sensitive, so "Added: Ann" does not match the row "Not added: Ann".
        for (int r = 1; r <= 25 && row == 0; ++r)
            if (screen.Row(r).find(line) != std::string::npos) row = r;
        // EXPECT rather than ASSERT: after a miss the remaining lines are still looked for, so one
        // run reports each line that is absent.
        EXPECT_GT(row, last_row) << screen.Text();
        last_row = row;
    }
}

// Each call starts a new lexi on the same folder, so what one run leaves for the next can only
// travel through the files there. That is what lets a test set something up in one run and check
// in a second that it was kept.
Dumps RunLexi(const ProgramFolder& folder, const std::string& keys,
              const std::vector<std::string>& launch = {}) {
    Start start;
    start.program = "lexi";
    start.keys = keys;
    start.launch = launch;
    return folder.Run(start);
}

TEST(MenuTeacher, ThePinGuardsTheTeachersWorkAndOnlyItsHashIsKept) {
    ProgramFolder folder("menu-pin");
    const Dumps set =
        RunLexi(folder, "F3 " + Until("Set a PIN") + "1 " + Until("The new PIN:") +
                            "\"1234\" ENTER " + Until("once more") + "\"1234\" ENTER " +
                            Until("The PIN is set.") + "ENTER ESC ESC " + Until("Leave") + "Y");
    ASSERT_EQ(set.status, 0) << set.end().Text();
    const std::string ini = folder.Read("LEXI$.INI");
    // rfind with position 0 is a starts-with test, so the hash must be the very first thing in the
    // file.
    EXPECT_EQ(ini.rfind("pin_hash=$argon2id$", 0), 0u) << ini;
    EXPECT_EQ(ini.find("1234"), std::string::npos) << "never the PIN itself";
    EXPECT_EQ(ini.substr(ini.size() - 2), "\r\n");

    // A new run asks again: a wrong PIN adds nobody, the right one lets the teacher on.
    const Dumps add = RunLexi(
        folder, "F2 " + Until("teacher's PIN") + "\"5678\" ENTER " +
                    Until("not the teacher's PIN") + "SNAP ENTER F2 " + Until("teacher's PIN") +
                    "\"1234\" SNAP ENTER " + Until("new learner's name") + "\"Ann\" ENTER " +
                    Until("1 learner") + "F2 " + Until("new learner's name") +
                    "SNAP \"Ben\" ENTER " + Until("2 learners") + "F3 " + Until("Change the PIN") +
                    "SNAP ESC " + Until("2 learners") + "ESC " + Until("Leave") + "Y");
    ASSERT_EQ(add.status, 0) << add.end().Text();
    EXPECT_TRUE(add.snap(2).Shows("****")) << "the PIN shows as stars: " << add.snap(2).Text();
    EXPECT_FALSE(add.snap(2).Shows("1234"));
    // The record can only come from the second attempt: the script types Ann's name after the
    // right PIN, and the wrong one went back to the picker.
    EXPECT_TRUE(folder.Exists("ANN.CFG"));
    // Given once, the PIN holds for the rest of the run: the next learner and the teacher's
    // screen are not guarded again.
    EXPECT_FALSE(add.snap(3).Shows("teacher's PIN")) << add.snap(3).Text();
    // Ben was added with no PIN typed in between, which shows that the first answer still held.
    EXPECT_TRUE(folder.Exists("BEN.CFG"));
    EXPECT_TRUE(add.snap(4).Shows("A PIN protects the teacher's screens.")) << add.snap(4).Text();
}

TEST(MenuTeacher, AClassListMakesEveryValidNameALearnerAndSaysWhyNotForTheRest) {
    ProgramFolder folder("menu-class");
    // Seven names and one empty line: the empty line counts neither as added nor as refused, which
    // gives 3 and 4. "ann" clashes with Ann despite its case, "  Cy  " loses its blanks and ends
    // in a bare line feed, and the last name is 28 characters long against a limit of 25.
    folder.Write("CLASS.TXT",
                 "Ann\r\nBen Lee\r\n\r\nann\r\nBad/Name\r\nDefault\r\n  Cy  \nBartholomew "
                 "Montgomery-Smith\r\n");
    const Dumps run =
        RunLexi(folder, "F3 " + Until("Import a class list") + "3 " + Until("class list?") +
                            "ENTER " + Until("added") + "SNAP ESC ESC " + Until("3 learners") +
                            "SNAP ESC " + Until("Leave") + "Y");
    ASSERT_EQ(run.status, 0) << run.end().Text();
    const lexi_test::Screen& report = run.snap(1);
    // The refusals first, each with its reason below it, then the names added.
    const std::vector<std::string> lines = {
        "3 added, 4 not added",
        "Not added: ann",
        "  Ann is already a learner.",
        "Not added: Bad/Name",
        "  A name cannot hold \"/\": only letters, digits, blanks, ' - and _.",
        "Not added: Default",
        "  DEFAULT is the name of the settings for new learners.",
        "Not added: Bartholomew Montgomery-Smith",
        "  A name can have at most 25 characters.",
        "Added: Ann",
        "Added: Ben Lee",
        "Added: Cy"};
    ExpectRowsInOrder(report, lines);
    // A learner is a record and a settings file, so both are looked for. The blank in "Ben Lee" is
    // dropped from the file name.
    for (const char* file :
         {"ANN.CFG", "BENLEE.CFG", "CY.CFG", "ANN.INI", "BENLEE.INI", "CY.INI"}) {
        SCOPED_TRACE(file);
        EXPECT_TRUE(folder.Exists(file));
    }
    // 14 is the length of "name=Ben Lee" (12) and its line end (2). Comparing just the start
    // leaves the later settings free to change.
    EXPECT_EQ(folder.Read("BENLEE.INI").substr(0, 14), "name=Ben Lee\r\n");
}

// A class list over a folder that has learners: theirs stay untouched, names that fold to one
// stem get stems of their own, and a learner whose file cannot be written is named with it.
TEST(MenuTeacher, AClassListOverExistingLearnersKeepsTheirFilesAndNamesWhatFailed) {
    ProgramFolder folder("menu-class-over");
    std::string record(1024, '\0');
    // The step of 5 is odd, so any 256 bytes in a row all differ: byte 0 is 1, byte 1 is 6, byte
    // 51 is 256 and wraps to 0. A record that was shifted, cleared or replaced by defaults would
    // not compare equal.
    for (size_t i = 0; i < record.size(); ++i) record[i] = static_cast<char>((i * 5 + 1) & 0xFF);
    folder.Write("ANN.CFG", record);
    folder.Write("ANN.INI", "name=Ann\r\n");
    folder.Write("ANN.DAT", "Ann's scores");
    // Scores without a record: the stem BENLEE is taken although no such learner is listed. A new
    // Ben Lee given that stem would inherit these scores.
    folder.Write("BENLEE.DAT", "scores whose record went");
    // A folder in the record's place makes the write fail whatever rights the test runs with,
    // which a read-only file would not do for root.
    std::filesystem::create_directory(folder.File("CY.CFG"));
    folder.Write("CLASS.TXT", "Ann\r\nBen Lee\r\nBen-Lee\r\nCy\r\nDee\r\n");
    const Dumps run =
        RunLexi(folder, "F3 " + Until("Import a class list") + "3 " + Until("class list?") +
                            "ENTER " + Until("added") + "SNAP ESC ESC " + Until("4 learners") +
                            "SNAP ESC " + Until("Leave") + "Y");
    ASSERT_EQ(run.status, 0) << run.end().Text();
    const lexi_test::Screen& report = run.snap(1);
    // Five names in the list, three added and two refused. With the Ann who was there before, that
    // makes the 4 learners the script waits for in the picker.
    const std::vector<std::string> lines = {"3 added, 2 not added",
                                            "Not added: Ann",
                                            "  Ann is already a learner.",
                                            "Not added: Cy",
                                            "  CY.CFG could not be written: a folder, not a file.",
                                            "Added: Ben Lee",
                                            "Added: Ben-Lee",
                                            "Added: Dee"};
    ExpectRowsInOrder(report, lines);
    EXPECT_EQ(folder.Read("ANN.CFG"), record);
    EXPECT_EQ(folder.Read("ANN.INI"), "name=Ann\r\n");
    EXPECT_EQ(folder.Read("ANN.DAT"), "Ann's scores");
    EXPECT_EQ(folder.Read("BENLEE.DAT"), "scores whose record went");
    // BENLEE is held by the stray scores file, so Ben Lee gets BENLEE1. Ben-Lee folds to the same
    // stem and gets the next number, BENLEE2, in the order of the list.
    EXPECT_EQ(folder.Read("BENLEE1.INI").substr(0, 14), "name=Ben Lee\r\n");
    EXPECT_EQ(folder.Read("BENLEE2.INI").substr(0, 14), "name=Ben-Lee\r\n");
    EXPECT_TRUE(folder.Exists("DEE.INI"));
    // When the record cannot be written, no settings file may stay behind for a learner who was
    // not added.
    EXPECT_FALSE(folder.Exists("CY.INI"));
    for (const char* name : {"Ann", "Ben Lee", "Ben-Lee", "Dee"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(run.snap(2).Shows(name)) << run.snap(2).Text();
    }
}

TEST(MenuTeacher, AUtf8SpreadsheetClassListKeepsAccentsAndApostrophes) {
    // The string literals below are split after \xBF and \x99 on purpose: a hex escape takes in
    // every hex digit that follows, and the F of "First" and the B of "Brien" are hex digits.
    ProgramFolder folder("menu-class-csv");
    // As a spreadsheet exports it: a byte order mark, a header row, quoted cells.
    folder.Write("CLASS 4B.csv",
                 "\xEF\xBB\xBF"
                 "First name,Last name,Born\r\n"
                 "Zo\xC3\xAB,Smith,2017\r\n"
                 "Jos\xC3\xA9,,2016\r\n"
                 "Liam,\"O\xE2\x80\x99"
                 "Brien\",2017\r\n"
                 "Sam,\xF0\x9F\x98\x80,2017\r\n");
    const Dumps run =
        RunLexi(folder, "F3 " + Until("Import a class list") + "3 " + Until("class list?") +
                            "SNAP ENTER " + Until("added") + "SNAP ESC ESC " + Until("3 learners") +
                            "SNAP ESC " + Until("Leave") + "Y");
    ASSERT_EQ(run.status, 0) << run.end().Text();
    EXPECT_TRUE(run.snap(1).Shows("CLASS 4B.csv")) << run.snap(1).Text();
    EXPECT_TRUE(run.snap(1).Shows("Other folder...")) << run.snap(1).Text();
    const lexi_test::Screen& report = run.snap(2);
    // Four rows below the header give 3 added and 1 refused, so the header is not taken for a
    // name. The four bytes in Sam's row are U+1F600: the name shows a ? for it, and the reason
    // gives the code point. The curly apostrophe in O'Brien has become a plain one.
    for (const char* line :
         {"3 added, 1 not added", "Not added: Sam ?", "  A name cannot hold \"U+1F600\"",
          "Added: Zo\u00EB Smith", "Added: Jos\u00E9", "Added: Liam O'Brien"}) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(report.Shows(line)) << report.Text();
    }
    for (const char* line : {"Jos\u00E9", "Liam O'Brien", "Zo\u00EB Smith"}) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(run.snap(3).Shows(line)) << run.snap(3).Text();
    }
    // The files get plain DOS names; the settings keep the name as written, in code page 437.
    EXPECT_EQ(folder.Read("ZOESMITH.INI").substr(0, 16), "name=Zo\x89 Smith\r\n");
    // One byte, 0x82, stands for the two UTF-8 bytes of the accented e, so the line is 5 + 4 + 2 =
    // 11 bytes. The line end right after it also shows that the empty last name adds no trailing
    // blank.
    EXPECT_EQ(folder.Read("JOSE.INI").substr(0, 11), "name=Jos\x82\r\n");
    // The stem is cut to eight characters after the blank and the apostrophe are dropped:
    // LIAMOBRIEN becomes LIAMOBRI.
    EXPECT_EQ(folder.Read("LIAMOBRI.INI").substr(0, 19), "name=Liam O'Brien\r\n");
    EXPECT_EQ(folder.Read("ZOESMITH.CFG").size(), 1024u);
}

TEST(MenuFolders, TheFirstRunMakesTheUsersDataFolder) {
    ProgramFolder folder("menu-first-run");
    const std::string xdg = (folder.dir() / "xdg").string();
    // Set in the test's own environment, which the started program inherits, so that the run does
    // not touch the real data folder of whoever runs the tests.
    ASSERT_EQ(setenv("XDG_DATA_HOME", xdg.c_str(), 1), 0);
    std::vector<std::string> command = {LEXI_BINARY_DIR "/lexi", "--headless", "--keys",
                                        "SNAP ESC Y"};
    for (const std::string& option : folder.DumpOptions()) command.push_back(option);
    const Dumps run = folder.Exec(command);
    // Cleared before the first ASSERT on the run: a failing ASSERT returns at once and would leave
    // the variable set for later tests in this process.
    unsetenv("XDG_DATA_HOME");
    ASSERT_EQ(run.status, 0) << run.end().Text();
    EXPECT_TRUE(run.snap(1).Shows("There are no learners yet.")) << run.snap(1).Text();

    const lexi_test::fs::path data = folder.dir() / "xdg" / "lexivant";
    EXPECT_EQ(lexi_test::ReadBytes(data / "DEFAULT.CFG").size(), 1024u);
    EXPECT_EQ(lexi_test::ReadBytes(data / "DEMO.LST"),
              lexi_test::ReadBytes(LEXI_SOURCE_DIR "/demo/DEMO.LST"));
    for (const char* list : {"DOLCHPP.LST", "DOLCHPR.LST", "DOLCH1.LST", "DOLCH2.LST", "DOLCH3.LST",
                             "DOLCHNN.LST", "MISSPELL.LST"}) {
        SCOPED_TRACE(list);
        EXPECT_EQ(lexi_test::ReadBytes(data / list).rfind("'", 0), 0u);
        // Taking off the last three characters keeps the dot, so DOLCHPP.LST leads to DOLCHPP.SEN.
        const std::string sentences = lexi_test::ReadBytes(
            data / (std::string(list).substr(0, std::strlen(list) - 3) + "SEN"));
        EXPECT_NE(sentences.find("\t"), std::string::npos) << "its sentence file beside it";
    }
    // The line end in front of "two" makes this match a whole line, not the tail of a longer
    // word's entry.
    EXPECT_NE(lexi_test::ReadBytes(data / "DOLCHPP.SEN").find("\r\ntwo\tI have two cats.\r\n"),
              std::string::npos);
    EXPECT_NE(lexi_test::ReadBytes(data / "DEMO.SEN").find("cat\t"), std::string::npos);
}

TEST(MenuFolders, ALearnerOpenOnAnotherComputerIsShownInUseAndCanOnlyBeLookedAt) {
    ProgramFolder folder("menu-lock");
    folder.Write("ANN.CFG", DefaultRecord());
    folder.Write("BOB.CFG", DefaultRecord());
    folder.Write("WORDS.LST", "cat\r\ndog\r\nsun\r\nhat\r\npen\r\n");
    // Another machine's lexi on the shared folder has Ann open.
    const int lock = ::open((folder.drive() / ".ANN.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(lock, 0);
    // Zeroed on purpose: a length of 0 locks to the end of the file however far it grows, and the
    // F_OFD_ commands require l_pid to be 0.
    struct flock range {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    // This kind of lock belongs to the open descriptor, not to the process, so opening and closing
    // the same file elsewhere in the test would not drop it. F_OFD_SETLK does not wait: it fails
    // at once if the lock is taken.
    ASSERT_EQ(::fcntl(lock, F_OFD_SETLK, &range), 0);
    // The text in the lock file is the name that the screens show after "in use on". It is written
    // once the lock is held.
    ASSERT_EQ(::write(lock, "PC-12\n", 6), 6);
    const std::string before = folder.Read("ANN.CFG");

    // Snapshots: 1 the picker, 2 Ann's menu, 3 the refusal to practise, 4 her scores, 5 Bob's
    // menu. Settings (7) must be refused too; the script checks that by waiting for the same key
    // prompt.
    const Dumps run = RunLexi(
        folder, Until("2 learners") + "SNAP ENTER " + Until("Hello, Ann!") + "SNAP 1 " +
                    Until("(Press A Key)") + "SNAP ENTER 7 " + Until("(Press A Key)") + "ENTER 4 " +
                    Until("newest first") + "SNAP ESC " + Until("Hello, Ann!") + "ESC " +
                    Until("2 learners") + "DOWN ENTER " + Until("Hello, Bob!") + "SNAP ESC " +
                    Until("2 learners") + "ESC " + Until("Leave") + "Y");
    ASSERT_EQ(run.status, 0) << run.end().Text();
    EXPECT_TRUE(run.snap(1).Shows("Ann                  WORDS.LST      in use on PC-12"))
        << run.snap(1).Text();
    EXPECT_TRUE(run.snap(1).Shows("Bob                  WORDS.LST      no sets yet"));
    EXPECT_TRUE(run.snap(2).Shows("Ann is in use on PC-12:")) << run.snap(2).Text();
    EXPECT_TRUE(run.snap(2).Shows("4-6=Look  ESC=Back to the learners"));
    EXPECT_TRUE(run.snap(3).Shows("Ann is in use on PC-12.")) << run.snap(3).Text();
    EXPECT_TRUE(run.snap(3).Shows("practise or change anything."));
    EXPECT_TRUE(run.snap(4).Shows("newest first")) << "the scores are there to look at";
    // Bob's menu is the counterpart: the lock is per learner, so Ann being in use must not limit
    // anybody else.
    EXPECT_FALSE(run.snap(5).Shows("in use")) << run.snap(5).Text();
    EXPECT_TRUE(run.snap(5).Shows("1-7=Choose"));
    EXPECT_EQ(folder.Read("ANN.CFG"), before);

    ::close(lock);
    // The test has closed its descriptor but deleted nothing, so it is the lock that must decide,
    // not a lock file or a name left in it.
    const Dumps free =
        RunLexi(folder, Until("2 learners") + "SNAP ENTER " + Until("Hello, Ann!") + "SNAP ESC " +
                            Until("2 learners") + "ESC " + Until("Leave") + "Y");
    ASSERT_EQ(free.status, 0) << free.end().Text();
    EXPECT_FALSE(free.snap(1).Shows("in use")) << "the lock goes with the process that held it";
    EXPECT_TRUE(free.snap(2).Shows("1-7=Choose")) << free.snap(2).Text();
}

TEST(MenuFolders, AProgramComingBackWithoutAUsableRecordIsSaidSo) {
    struct Case {
        const char* record;  // nullptr: none
        const char* message;
        const char* picker;
    };
    // A short record keeps its learner in the picker, marked as damaged; with no record at all
    // there is nobody to list.
    const Case cases[] = {
        {"0123456789", "ANN.CFG is damaged: 10 bytes instead of 1024.",
         "Ann                                 record damaged"},
        {nullptr, "ANN.CFG is missing.", "There are no learners yet."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ProgramFolder folder("menu-return");
        if (c.record) folder.Write("ANN.CFG", c.record);
        // The launch options stand for the return from another program, so the message must come
        // up before the picker without a key being pressed. Snapshot 1 is that message, 2 the
        // picker behind it.
        const Dumps run = RunLexi(
            folder,
            Until("(Press A Key)") + "SNAP ENTER " + Until("ENTER=Start") + "SNAP ESC " +
                Until("Leave") + "Y",
            {"--menu-flag", "-1", "--user", "Ann", "--program-dir", "C:\\", "--data-dir", "C:\\"});
        ASSERT_EQ(run.status, 0) << run.end().Text();
        EXPECT_TRUE(run.snap(1).Shows(c.message)) << run.snap(1).Text();
        EXPECT_TRUE(run.snap(2).Shows(c.picker)) << run.snap(2).Text();
        // Skipped for the missing record, as comparing a std::string with a null pointer is
        // undefined.
        if (c.record) {
            EXPECT_EQ(folder.Read("ANN.CFG"), c.record) << "nothing is rewritten unasked";
        }
    }
}

TEST(MenuFolders, AFullDiskLeavesNoHalfLearnerAndKeepsTheOthers) {
    ProgramFolder folder("menu-full");
    const std::string record(1024, '\x07');
    folder.Write("BEN.CFG", record);
    Start start;
    start.program = "lexi";
    // The full disk is simulated by an option, so both failures come at the same place on any
    // machine.
    start.options = {"--disk-free", "C=1500"};
    // Two writes have to fail: a new learner's record, then a changed setting of an existing one.
    // RIGHT makes the change, without which there would be nothing to save, and the N near the end
    // gives it up so that the program can be left.
    start.keys = "F2 " + Until("new learner's name") + "\"Ann\" ENTER " +
                 Until("could not be written") + "SNAP ENTER " + Until("1 learner") + "ENTER " +
                 Until("Hello, Ben!") + "7 " + Until("Settings for Ben") + "RIGHT ESC " +
                 Until("Save changes") + "Y " + Until("could not be written") +
                 "SNAP ENTER ESC N ESC ESC " + Until("Leave") + "Y";
    const Dumps run = folder.Run(start);
    ASSERT_EQ(run.status, 0) << run.end().Text();
    EXPECT_TRUE(run.snap(1).Shows("ANN.CFG could not be written: the disk is full."))
        << run.snap(1).Text();
    // Checked in two parts, so it holds whether the message fits on one row or is broken after the
    // colon.
    EXPECT_TRUE(run.snap(2).Shows("BEN.CFG could not be written:")) << run.snap(2).Text();
    EXPECT_TRUE(run.snap(2).Shows("the disk is full.")) << run.snap(2).Text();
    EXPECT_FALSE(folder.Exists("ANN.CFG"));
    // A failed save must leave the old record whole, neither cut short nor partly overwritten.
    EXPECT_EQ(folder.Read("BEN.CFG"), record);
}

}  // namespace
}  // namespace menu_e2e
