// build/lexi headless: the installation's own settings apart from every learner's files, a
// damaged or hostile PIN hash named, wrong PINs slowed across restarts, and links in the data
// folder that lead out of it left alone.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "tests/support/program_run.h"

namespace menu_e2e {
namespace {

namespace fs = std::filesystem;
using lexi_test::Dumps;
using lexi_test::ProgramFolder;
using lexi_test::Start;

// The hash of the PIN 1234 as the menu writes it.
constexpr const char* kHashOf1234 =
    "$argon2id$v=19$m=65536,t=2,p=1$3s2oZzM0PtN1mx3pHdOE8w$"
    "I6rwyJYCOgNzSNEcTXn3O3rmAeMsiI2r8mAKcy9hwQo";

// The trailing space lets these pieces be joined with + into one key script. The text goes in
// unescaped, so it must not hold a double quote.
std::string Until(const std::string& text) {
    return "UNTIL \"" + text + "\" ";
}

// A call is one run of the program from start to exit. What a run leaves in the folder stays
// there, so a second call with the same folder acts as a restart. No clock is set here, so the
// tests that count seconds lean on the default in Start.
Dumps RunLexi(const ProgramFolder& folder, const std::string& keys) {
    Start start;
    start.program = "lexi";
    start.keys = keys;
    return folder.Run(start);
}

// A whole wrong try, from opening the prompt to closing the refusal with ENTER, so that several
// can be chained. It needs a stored hash that is not the hash of 0000.
std::string WrongPin() {
    return "F3 " + Until("teacher's PIN") + "\"0000\" ENTER " + Until("not the teacher's PIN") +
           "ENTER ";
}

// The picker sorts by name, so END lands on Lexi although CLASS.TXT lists her first.
TEST(MenuInstallation, ALearnerCalledLexiIsImportedAndRemovedAndThePinStays) {
    ProgramFolder folder("menu-lexi");
    folder.Write("LEXI$.INI", std::string("pin_hash=") + kHashOf1234 + "\r\n");
    folder.Write("CLASS.TXT", "Lexi\r\nAnn\r\n");
    const Dumps run = RunLexi(
        folder, "F3 " + Until("teacher's PIN") + "\"1234\" ENTER " + Until("Import a class list") +
                    "3 " + Until("class list?") + "ENTER " + Until("2 added") + "ESC ESC " +
                    Until("2 learners") + "END DEL " + Until("Remove Lexi?") + "Y " +
                    Until("1 learner") + "ESC " + Until("Leave") + "Y");
    ASSERT_EQ(run.status, 0) << run.end().Text();
    // The whole file is compared, so neither the import nor the removal may add, drop or rewrite a
    // line of the settings. The check after this one reads 11 characters: 5 for "name=", 4 for
    // "Lexi" and 2 for CR LF.
    EXPECT_EQ(folder.Read("LEXI$.INI"), std::string("pin_hash=") + kHashOf1234 + "\r\n");
    // LEXI is the menu program's own name: her files are numbered.
    EXPECT_EQ(folder.Read("REMOVED/LEXI1.INI").substr(0, 11), "name=Lexi\r\n");
    EXPECT_FALSE(folder.Exists("LEXI.INI"));

    // Had the removal taken the hash with it, F3 would now open the teacher's screens without
    // asking for a PIN.
    const Dumps again =
        RunLexi(folder, "F3 " + Until("teacher's PIN") + "\"1234\" ENTER " + Until("Teacher") +
                            "SNAP ESC ESC " + Until("Leave") + "Y");
    ASSERT_EQ(again.status, 0) << again.end().Text();
    EXPECT_TRUE(again.snap(1).Shows("A PIN protects the teacher's screens."))
        << again.snap(1).Text();
}

TEST(MenuInstallation, AHashThisProgramWouldNotWriteIsNamedAndNeverChecked) {
    // The first two would take for ever or 4 GB a try if they were checked; the menu refuses
    // them before the PIN is even asked for.
    const char* const hashes[] = {
        "$argon2id$v=19$m=65536,t=4294967295,p=1$3s2oZzM0PtN1mx3pHdOE8w$"
        "I6rwyJYCOgNzSNEcTXn3O3rmAeMsiI2r8mAKcy9hwQo",
        "$argon2id$v=19$m=4194304,t=2,p=1$3s2oZzM0PtN1mx3pHdOE8w$"
        "I6rwyJYCOgNzSNEcTXn3O3rmAeMsiI2r8mAKcy9hwQo",
        "x7#not a hash at all",
    };
    // The m parameter counts KiB: 4194304 is 4 GiB, against 64 MiB for the 65536 the menu writes.
    // The t of the first hash is the largest 32-bit number. Each hash gets a folder of its own, so
    // no case sees what another left.
    for (const char* hash : hashes) {
        SCOPED_TRACE(hash);
        ProgramFolder folder("menu-bad-hash");
        folder.Write("LEXI$.INI", std::string("pin_hash=") + hash + "\r\n");
        // F3 and F2 must both end in the notice: with a damaged hash, adding a learner is refused
        // as well as the teacher's screens.
        const Dumps run =
            RunLexi(folder, "F3 " + Until("damaged") + "SNAP ENTER F2 " + Until("damaged") +
                                "ENTER ESC " + Until("Leave") + "Y");
        ASSERT_EQ(run.status, 0) << run.end().Text();
        const lexi_test::Screen& notice = run.snap(1);
        EXPECT_TRUE(notice.Shows("The teacher's PIN cannot be checked")) << notice.Text();
        EXPECT_TRUE(notice.Shows("LEXI$.INI is damaged")) << notice.Text();
        EXPECT_TRUE(notice.Shows("pin_hash= in LEXI$.INI in the program folder")) << notice.Text();
        EXPECT_FALSE(fs::exists(folder.File("NEW.CFG")));
        // The damaged line has to stay as it was. If the menu dropped it, the next run would find
        // no PIN set and let anyone in.
        EXPECT_EQ(folder.Read("LEXI$.INI"), std::string("pin_hash=") + hash + "\r\n");
    }
}

// The count and the wait grow together: 3 wrong PINs give a wait of 1 second, the fourth gives 2
// seconds.
TEST(MenuInstallation, AfterThreeWrongPinsEachTryWaitsLongerAndTheWaitOutlastsARestart) {
    ProgramFolder folder("menu-pin-wait");
    folder.Write("LEXI$.INI", std::string("pin_hash=") + kHashOf1234 + "\r\n");
    // The fourth try is spelled out instead of using WrongPin, because the countdown has to be
    // caught with SNAP before the prompt returns.
    const Dumps first =
        RunLexi(folder, WrongPin() + WrongPin() + WrongPin() + "F3 " + Until("possible in") +
                            "SNAP " + Until("teacher's PIN") + "\"0000\" ENTER " +
                            Until("not the teacher's PIN") + "ENTER ESC " + Until("Leave") + "Y");
    ASSERT_EQ(first.status, 0) << first.end().Text();
    EXPECT_TRUE(first.snap(1).Shows("3 wrong PINs were typed in a row.")) << first.snap(1).Text();
    EXPECT_TRUE(first.snap(1).Shows("The next try is possible in 1 second."));
    // The count sits beside the hash in the settings file, which is how it outlives the run.
    // Searching with the CR LF included keeps a count such as 40 from matching.
    const std::string kept = folder.Read("LEXI$.INI");
    EXPECT_NE(kept.find("pin_failures=4\r\n"), std::string::npos) << kept;

    // The fourth wrong PIN made the next wait 2 seconds; a new run on the same clock still
    // waits, counting down, and the right PIN then ends the count.
    const Dumps second = RunLexi(folder, "F3 " + Until("possible in 2 seconds") + "SNAP " +
                                             Until("possible in 1 second") + "SNAP " +
                                             Until("teacher's PIN") + "\"1234\" ENTER " +
                                             Until("Teacher") + "ESC ESC " + Until("Leave") + "Y");
    ASSERT_EQ(second.status, 0) << second.end().Text();
    EXPECT_TRUE(second.snap(1).Shows("4 wrong PINs were typed in a row.")) << second.snap(1).Text();
    // The right PIN clears the count and the end of the wait alike: the file is back to the hash
    // line alone.
    EXPECT_EQ(folder.Read("LEXI$.INI"), std::string("pin_hash=") + kHashOf1234 + "\r\n");
}

TEST(MenuInstallation, ESCEndsTheWaitWithoutATry) {
    ProgramFolder folder("menu-pin-esc");
    // This is the state an earlier run would leave after nine wrong PINs. The expected 30 seconds
    // hold if the run's clock starts at 10:00:00 on that day, so a change of the default clock
    // breaks this test.
    folder.Write("LEXI$.INI", std::string("pin_hash=") + kHashOf1234 +
                                  "\r\npin_failures=9\r\npin_wait_until=2026-01-05 10:00:30\r\n");
    const Dumps run = RunLexi(folder, "F3 " + Until("possible in 30 seconds") + "ESC " +
                                          Until("learners") + "SNAP ESC " + Until("Leave") + "Y");
    ASSERT_EQ(run.status, 0) << run.end().Text();
    // Still 9: leaving the wait neither counts as a wrong try, which would give 10, nor clears the
    // count.
    EXPECT_NE(folder.Read("LEXI$.INI").find("pin_failures=9\r\n"), std::string::npos);
}

TEST(MenuLinks, ARemovedFolderThatLeadsElsewhereReceivesNothing) {
    ProgramFolder folder("menu-removed-link");
    // This directory is beside the data folder, not inside it, so a link to it leads out.
    const fs::path elsewhere = folder.dir() / "elsewhere";
    fs::create_directories(elsewhere);
    fs::create_directory_symlink(elsewhere, folder.File("REMOVED"));
    folder.Write("ANN.CFG", std::string(1024, '\0'));
    const Dumps run =
        RunLexi(folder, "DEL " + Until("Remove Ann?") + "Y " + Until("could not be moved") +
                            "SNAP ENTER ESC " + Until("Leave") + "Y");
    ASSERT_EQ(run.status, 0) << run.end().Text();
    EXPECT_TRUE(run.snap(1).Shows("the REMOVED folder is a link out of the data folder"))
        << run.snap(1).Text();
    // A refused move must leave the record where it was and put no copy behind the link, hence
    // both checks.
    EXPECT_TRUE(folder.Exists("ANN.CFG"));
    EXPECT_TRUE(fs::is_empty(elsewhere));
}

TEST(MenuLinks, ALearnersFileThatIsALinkOutOrToNothingIsNamedAndLeftAlone) {
    const struct {
        const char* link;
        const char* target;
        const char* said;
    } cases[] = {
        {"ZED.INI", "../outside.cfg",
         "ZED.INI could not be written: it is a link out of the data folder"},
        {"ZED.CFG", "nowhere/zed.cfg", "ZED.CFG could not be written: it is a link to nothing"},
    };
    // Adding Zed writes both ZED.INI and ZED.CFG, so either name can be the trap. The targets are
    // relative to the data folder: "../outside.cfg" reaches the file written below, while
    // "nowhere" does not exist.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        ProgramFolder folder("menu-cfg-link");
        lexi_test::WriteBytes(folder.dir() / "outside.cfg", "mine");
        fs::create_symlink(c.target, folder.File(c.link));
        const Dumps run = RunLexi(folder, "F2 " + Until("new learner's name") + "\"Zed\" ENTER " +
                                              Until("could not be written") + "SNAP ENTER ESC " +
                                              Until("Leave") + "Y");
        ASSERT_EQ(run.status, 0) << run.end().Text();
        EXPECT_TRUE(run.snap(1).Shows(c.said)) << run.snap(1).Text();
        // A write that swapped a new file in under this name would leave outside.cfg untouched but
        // destroy the link, so the link is checked separately.
        EXPECT_TRUE(fs::is_symlink(folder.File(c.link)));
        EXPECT_EQ(lexi_test::ReadBytes(folder.dir() / "outside.cfg"), "mine");
    }
}

TEST(MenuStart, ALeftoverOfAWriteKilledPartWayIsRemoved) {
    ProgramFolder folder("menu-leftover");
    // A run that has ended, as a killed one has.
    const pid_t ended = fork();
    // The child leaves through _exit so that it runs none of the exit handlers and flushes none of
    // the buffers it inherited from the test program.
    if (ended == 0) _exit(0);
    // Until the child is waited for, its process id still exists as a zombie, and the leftover
    // would seem to have a living owner.
    waitpid(ended, nullptr, 0);
    // The name holds the target file, the process id and a number: process 4321 gives
    // ".ANN.CFG.4321.1".
    const std::string leftover = ".ANN.CFG." + std::to_string(ended) + ".1";
    folder.Write("ANN.CFG", std::string(1024, '\0'));
    folder.Write(leftover, "half a record");
    // The leftover is made an hour old as well as ownerless. The test does not tell which of the
    // two the program goes by.
    fs::last_write_time(folder.File(leftover),
                        fs::file_time_type::clock::now() - std::chrono::hours(1));
    // A dot file without that name pattern must survive, so the clean-up may not take hidden files
    // in general.
    folder.Write(".notes", "a hidden file of someone else's");
    const Dumps run = RunLexi(folder, Until("1 learner") + "ESC " + Until("Leave") + "Y");
    ASSERT_EQ(run.status, 0) << run.end().Text();
    EXPECT_FALSE(folder.Exists(leftover));
    EXPECT_TRUE(folder.Exists(".notes"));
    // The real record keeps its 1024 bytes; the 13 bytes of the leftover must not be moved over
    // it.
    EXPECT_EQ(folder.Read("ANN.CFG").size(), 1024u);
}

}  // namespace
}  // namespace menu_e2e
