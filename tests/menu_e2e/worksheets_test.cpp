// build/lexi headless, the worksheets screen: digits choose as in the learner's menu, the set is
// asked with its range, and the PDF made is offered to the desktop's viewer and printer, started
// apart from the menu, which stays on the screen for the next sheet.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <thread>

#include "tests/menu_e2e/menu_records.h"
#include "tests/support/program_run.h"

namespace menu_e2e {
namespace {

using lexi_test::Dumps;
using lexi_test::ProgramFolder;
using lexi_test::Start;

// PATH for one run, put back afterwards.
class PathForRun {
  public:
    // Takes over the whole PATH instead of adding to it, so a real xdg-open or lp elsewhere on the
    // machine is not found through it.
    explicit PathForRun(const std::string& path, bool cups) {
        // The old value is copied into a string before setenv runs, since the pointer from getenv
        // need not stay valid after the variable changes.
        if (const char* old = getenv("PATH")) old_path_ = old;
        setenv("PATH", path.c_str(), 1);
        if (cups) setenv("CUPS_SERVER", "localhost", 1);
    }
    ~PathForRun() {
        setenv("PATH", old_path_.c_str(), 1);
        unsetenv("CUPS_SERVER");
    }

  private:
    std::string old_path_;
};

// A stand-in for a desktop program: notes its arguments in `note`.
void AddStandIn(const lexi_test::fs::path& folder, const std::string& name,
                const lexi_test::fs::path& note) {
    lexi_test::fs::create_directories(folder);
    lexi_test::WriteBytes(folder / name, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + note.string() +
                                             ".tmp\"\n/bin/mv \"" + note.string() + ".tmp\" \"" +
                                             note.string() + "\"\n");
    // Without the execute permission a search of PATH would not run the script.
    lexi_test::fs::permissions(folder / name, lexi_test::fs::perms::owner_all);
}

// The stand-ins run apart from the menu: wait a little for their note.
std::string NoteOf(const lexi_test::fs::path& note) {
    // Waits at most 100 times 50 ms, five seconds, and stops as soon as the note is there.
    for (int i = 0; i < 100 && !lexi_test::fs::exists(note); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return lexi_test::ReadBytes(note);
}

// The eleven words must go on making two sets, because both tests wait for the question "Which
// set, 1 to 2?".
void AddAnn(const ProgramFolder& folder) {
    folder.Write("DEFAULT.CFG", DefaultRecord());
    std::string record = DefaultRecord();
    PutText(record, 60, 12, "WORDS.LST");
    folder.Write("ANN.CFG", record);
    folder.Write("ANN.INI", "name=Ann\r\n");
    folder.Write("WORDS.LST",
                 "cat\r\ndog\r\nsun\r\nhat\r\npen\r\ncup\r\nmap\r\nbed\r\nbox\r\nfox\r\n"
                 "owl\r\n");
}

TEST(MenuWorksheets, ASetOutOfRangeIsAskedAgainAndThePdfGoesToTheViewerAndThePrinter) {
    ProgramFolder folder("menu-sheets");
    AddAnn(folder);
    const lexi_test::fs::path bin = folder.dir() / "bin";
    AddStandIn(bin, "xdg-open", folder.dir() / "opened");
    AddStandIn(bin, "lp", folder.dir() / "printed");
    const PathForRun path(bin.string(), true);

    // Each Until holds the next keys back until its text is on the screen. Set 3 is one past the
    // range, so its ENTER must leave the question open for BKSP and 2. SNAPs count from 1: the set
    // question, then the finished PDF, then the menu after O.
    std::string keys = "ENTER " + Until("Hello, Ann!") + "6 " + Until("Worksheets for Ann") + "1 " +
                       Until("Which set, 1 to 2?") + "SNAP BKSP \"3\" ENTER " + Until("3") +
                       "BKSP \"2\" ENTER " + Until("How hard?") + "2 " + Until("is ready") +
                       "SNAP o ";
    // Choice 3 is the progress report, which asks for no set, so the PDF printed is a different
    // one from the PDF opened.
    keys += Until("Worksheets for Ann") + "SNAP 3 " + Until("is ready") + "p " +
            Until("sent to the printer") + "ENTER " + Until("Worksheets for Ann") + "ESC " +
            Until("Hello, Ann!") + "ESC " + Until("1 learner") + "ESC " + Until("Leave") + "Y";
    Start start;
    start.program = "lexi";
    start.keys = keys;
    const Dumps run = folder.Run(start);
    ASSERT_EQ(run.status, 0) << run.end().Text();
    EXPECT_TRUE(run.snap(1).Shows("(WORDS.LST)")) << run.snap(1).Text();
    EXPECT_TRUE(run.snap(2).Shows("ANN-word-search-set2.pdf")) << run.snap(2).Text();
    EXPECT_TRUE(run.snap(2).Shows("O=Open it  P=Print it  Any other key=Back"))
        << run.snap(2).Text();
    EXPECT_TRUE(run.snap(3).Shows("1  Word search of a set")) << "the screen stays";
    // Comparing the whole note shows that the viewer got exactly one argument, the PDF's full
    // path. The same holds for lp below.
    EXPECT_EQ(NoteOf(folder.dir() / "opened"),
              folder.File("ANN-word-search-set2.pdf").string() + "\n");
    EXPECT_EQ(NoteOf(folder.dir() / "printed"),
              folder.File("ANN-progress-report.pdf").string() + "\n");
    EXPECT_TRUE(folder.Exists("ANN-word-search-set2.pdf"));
}

TEST(MenuWorksheets, WithoutViewerOrPrinterThePdfIsStillMadeAndTheScreenSaysWhereItIs) {
    ProgramFolder folder("menu-sheets-bare");
    AddAnn(folder);
    // lp alone, with no CUPS server to take the job, is no printer.
    const lexi_test::fs::path bin = folder.dir() / "bin";
    AddStandIn(bin, "lp", folder.dir() / "printed");
    const PathForRun path(bin.string(), false);
    Start start;
    start.program = "lexi";
    // ENTER alone accepts the set offered, which the file name below shows to be set 1. With no
    // printer, P acts like any other key and leads back to the worksheets menu.
    start.keys = "ENTER " + Until("Hello, Ann!") + "6 " + Until("Worksheets for Ann") + "2 " +
                 Until("Which set, 1 to 2?") + "ENTER " + Until("is ready") + "SNAP p " +
                 Until("Worksheets for Ann") + "ESC " + Until("Hello, Ann!") + "ESC " +
                 Until("1 learner") + "ESC " + Until("Leave") + "Y";
    const Dumps run = folder.Run(start);
    ASSERT_EQ(run.status, 0) << run.end().Text();
    EXPECT_TRUE(run.snap(1).Shows("No PDF viewer (xdg-open) or printer (lp) is set up here"))
        << run.snap(1).Text();
    EXPECT_TRUE(folder.Exists("ANN-practice-sheet-set1.pdf"));
    // A file that should not appear cannot be waited for, so this pause gives an lp started by
    // mistake time to leave its note before the check.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(lexi_test::fs::exists(folder.dir() / "printed"));
}

}  // namespace
}  // namespace menu_e2e
