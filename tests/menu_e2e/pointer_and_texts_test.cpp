// build/lexi headless with the pointer and with texts as other machines save them: clicks that
// choose, open and stand for keys; a word list from a UTF-8 story the same as from its plain
// form; a text from a folder outside the data folder; the menu's text fields inserting.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "tests/menu_e2e/menu_records.h"
#include "tests/support/program_run.h"

namespace menu_e2e {
namespace {

using lexi_test::Dumps;
using lexi_test::ProgramFolder;
using lexi_test::Start;

// Leaves the clock at its default and does not check the exit status, so each test asserts
// run.status itself before it looks at the snapshots.
Dumps RunLexi(const ProgramFolder& folder, const std::string& keys) {
    Start start;
    start.program = "lexi";
    start.keys = keys;
    return folder.Run(start);
}

// The cells of the screens below, as the dumps show them: the picker's first learner, the
// learner menu's "4  Scores", and the status line's "ESC=Back".
constexpr const char* kClickFirstLearner = "CLICK 12 7 ";
constexpr const char* kClickScores = "CLICK 18 13 ";
// Column first, then row: row 25 is the bottom of the screen, where the status line is. Each of
// these strings ends in a space so that the next key of the script can follow it directly.
constexpr const char* kClickStatusEsc = "CLICK 15 25 ";

TEST(MenuPointer, AClickChoosesASecondOpensAndNumbersAndKeysAreClicked) {
    ProgramFolder folder("menu-pointer");
    // Ben is added after Ann, so the first click has to move the choice to her. SNAP follows that
    // click with no wait, because choosing brings up no new screen to wait for; the same click
    // again opens her menu, and from there each click is followed by a wait for the screen it
    // should bring.
    const Dumps run = RunLexi(
        folder, "F2 \"Ann\" ENTER " + Until("1 learner") + "F2 \"Ben\" ENTER " +
                    Until("2 learners") + kClickFirstLearner + "SNAP " + kClickFirstLearner +
                    Until("Hello, Ann!") + "SNAP " + kClickScores + Until("newest first") +
                    "SNAP " + kClickStatusEsc + Until("Hello, Ann!") + "SNAP ESC " +
                    Until("2 learners") + "ESC " + Until("Leave") + "Y");
    ASSERT_EQ(run.status, 0) << run.end().Text();
    // The picker's question is still on the screen: had the first click opened Ann's menu, this
    // snapshot would show her greeting instead.
    EXPECT_TRUE(run.snap(1).Shows("Who is practising today?")) << "one click only chooses";
    EXPECT_TRUE(run.snap(2).Shows("Hello, Ann!")) << run.snap(2).Text();
    EXPECT_TRUE(run.snap(3).Shows("Ann's scores, newest first")) << run.snap(3).Text();
    EXPECT_TRUE(run.snap(4).Shows("Hello, Ann!")) << run.snap(4).Text();
}

// All four clicks come before the single snapshot, so the greeting still being there answers for
// them together. The keys after it also depend on that: one ESC must lead from Ann's menu to the
// picker.
TEST(MenuPointer, AClickOnNothingDoesNothing) {
    ProgramFolder folder("menu-pointer-nothing");
    // The fill beside the box, the title, the blank part of the status line.
    const Dumps run =
        RunLexi(folder, "F2 \"Ann\" ENTER " + Until("1 learner") + "ENTER " + Until("Hello, Ann!") +
                            "CLICK 2 13 CLICK 40 2 CLICK 70 25 CLICK 40 9 SNAP "
                            "ESC " +
                            Until("1 learner") + "ESC " + Until("Leave") + "Y");
    ASSERT_EQ(run.status, 0) << run.end().Text();
    EXPECT_TRUE(run.snap(1).Shows("Hello, Ann!")) << run.snap(1).Text();
}

// Makes STORY.LST from the first text of the list for a learner Ann, assigning it.
std::string MakeListFromFirstText() {
    // ENTER takes what is offered at each step: the first text, the proposed list name and the
    // proposed order. The folder must therefore offer STORY.TXT first for STORY.LST to come out.
    // The snapshots are 1 the choice of texts, 2 the processor's Y/N question with the input file,
    // and 3 the learner's menu afterwards.
    return "F2 \"Ann\" ENTER " + Until("1 learner") + "ENTER " + Until("Hello, Ann!") + "3 " +
           Until("from which text") + "SNAP ENTER " + Until("name of the new word list") +
           "ENTER " + Until("In which order") + "ENTER " + Until("Y/N") + "SNAP Y " +
           Until("(Press A Key)") + "SPACE " + Until("Hello, Ann!") + "SNAP ESC " +
           Until("1 learner") + "ESC " + Until("Leave") + "Y";
}

TEST(MenuTexts, AListFromAUtf8StoryIsTheListFromItsPlainForm) {
    // The same story twice: as a word processor saves it (UTF-8, curly quotes, dashes, accents),
    // and as it is typed in code page 437 with plain quotes.
    const std::string utf8 =
        "\xEF\xBB\xBFTom\xE2\x80\x99s \xE2\x80\x9C"
        "caf\xC3\xA9\xE2\x80\x9D was shut \xE2\x80\x94 "
        "so Zo\xC3\xAB\xE2\x80\x99s na\xC3\xAFve dog ran\xE2\x80\xA6 home.\r\n"
        "The \xC5\x82"
        "adder fell \xF0\x9F\x98\x80 on the mat.\r\n";
    // What each UTF-8 sequence has to become: the byte order mark vanishes, curly quotes turn
    // plain, the long dash becomes "-" and the ellipsis three dots. Accented letters that code
    // page 437 has become one byte, so C3 A9 is 82; the barred l, which it lacks, becomes a plain
    // l. The four-byte emoji becomes one space, which with the spaces around it makes the three
    // after "fell". Both forms must change together when the story does.
    const std::string plain =
        "Tom's \"caf\x82\" was shut - so Zo\x89's na\x8Bve dog ran... home.\r\n"
        "The ladder fell   on the mat.\r\n";
    // Index 0 holds the results of the UTF-8 story and index 1 those of the plain one; they are
    // compared only after both runs.
    std::string lists[2], sentences[2];
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "UTF-8" : "plain");
        // Each form gets a folder of its own but the same file name, since the name is written
        // into the list and a different one would make the lists differ.
        ProgramFolder folder(i == 0 ? "menu-text-utf8" : "menu-text-plain");
        folder.Write("STORY.TXT", i == 0 ? utf8 : plain);
        const Dumps run = RunLexi(folder, MakeListFromFirstText());
        ASSERT_EQ(run.status, 0) << run.end().Text();
        EXPECT_TRUE(run.snap(2).Shows("Input File: STORY.TXT")) << run.snap(2).Text();
        lists[i] = folder.Read("STORY.LST");
        sentences[i] = folder.Read("STORY.SEN");
        EXPECT_EQ(folder.Read("STORY.TXT"), i == 0 ? utf8 : plain) << "the text is left alone";
        for (const auto& entry : lexi_test::fs::directory_iterator(folder.drive()))
            EXPECT_NE(entry.path().extension(), ".TMP") << "the copy goes: " << entry.path();
    }
    // Two empty lists would also be equal, so this has to hold for the comparison below to mean
    // anything.
    EXPECT_FALSE(lists[0].empty());
    EXPECT_EQ(lists[0], lists[1]);
    EXPECT_EQ(sentences[0], sentences[1]);
    // The words come in story order and small letters, joined by single spaces. Quotes and the
    // dash are gone, the apostrophes inside words stay, and each accented letter is its single
    // code page 437 byte.
    EXPECT_NE(lists[0].find("tom's caf\x82 was shut so zo\x89's na\x8Bve dog"), std::string::npos)
        << lists[0];
    EXPECT_NE(lists[0].find("Words Processed From STORY.TXT"), std::string::npos) << lists[0];
    // E2 is the first byte of the curly quotes, the dash and the ellipsis in UTF-8, so one left
    // unconverted would show up here.
    EXPECT_EQ(lists[0].find('\xE2'), std::string::npos) << "no byte of UTF-8 is left";
}

TEST(MenuTexts, ATextFromAFolderOutsideTheDataFolderIsReadWhereItIs) {
    ProgramFolder folder("menu-text-other");
    // The home folder lies beside the data folder, inside the test's own directory, so the run
    // does not depend on the real home of whoever runs the tests.
    const lexi_test::fs::path home = folder.dir() / "home";
    lexi_test::fs::create_directories(home / "Documents" / "Stories");
    lexi_test::WriteBytes(home / "Documents" / "Stories" / "M\xC3\xA4rchen.txt",
                          "Once upon a time a \xE2\x80\x9Cwolf\xE2\x80\x9D met a girl who walked "
                          "through the dark green wood.\r\n");
    // Placed next to the Stories folder, so that it would be on the screen of snapshot 1 if files
    // other than texts were listed.
    lexi_test::WriteBytes(home / "Documents" / "notes.pdf", "not a text");
    const char* old_home = getenv("HOME");
    // Copied before setenv, which may make the pointer from getenv invalid. From here on old_home
    // serves only to tell whether HOME was set at all.
    const std::string saved = old_home ? old_home : "";
    ASSERT_EQ(setenv("HOME", home.c_str(), 1), 0);
    // END goes to the last entry of the text list, which leads to the folders; D, S and M then
    // jump to Documents, Stories and the story. The script waits for "rchen.txt" to stay clear of
    // the accented letter. Eight BKSP empty the name field, enough for the longest stem of a DOS
    // file name, before TALE is typed.
    const Dumps run = RunLexi(
        folder, "F2 \"Ann\" ENTER " + Until("1 learner") + "ENTER " + Until("Hello, Ann!") + "3 " +
                    Until("from which text") + "END ENTER " + Until("Folders end in") + "D " +
                    "ENTER " + Until("Stories") + "SNAP S ENTER " + Until("rchen.txt") +
                    "SNAP M ENTER " + Until("name of the new word list") +
                    "BKSP BKSP BKSP BKSP BKSP BKSP BKSP BKSP \"TALE\" ENTER " +
                    Until("In which order") + "ENTER " + Until("Y/N") + "SNAP Y " +
                    Until("(Press A Key)") + "SPACE " + Until("Hello, Ann!") + "ESC " +
                    Until("1 learner") + "ESC " + Until("Leave") + "Y");
    // Put back before the ASSERT below, because a failing ASSERT returns from the test at once and
    // would leave the changed HOME to the tests after it. A HOME that was not set is removed again
    // rather than set to an empty string.
    if (old_home)
        setenv("HOME", saved.c_str(), 1);
    else
        unsetenv("HOME");
    ASSERT_EQ(run.status, 0) << run.end().Text();
    EXPECT_TRUE(run.snap(1).Shows("Stories\\")) << run.snap(1).Text();
    EXPECT_FALSE(run.snap(1).Shows("notes.pdf")) << "only texts are offered";
    EXPECT_TRUE(run.snap(2).Shows("M\u00E4rchen.txt")) << run.snap(2).Text();
    // The processor shows the name in capitals, but only the plain letters change: the accented
    // one stays small.
    EXPECT_TRUE(run.snap(3).Shows("Input File: M\u00E4RCHEN.TXT")) << run.snap(3).Text();
    const std::string list = folder.Read("TALE.LST");
    // "Once upon a time a wolf met a girl" gives these six words: "a" is left out each time, and
    // the curly quotes around "wolf" are gone.
    EXPECT_NE(list.find("once upon time wolf met girl"), std::string::npos) << list;
    EXPECT_FALSE(folder.Exists("M\xC3\xA4rchen.txt")) << "nothing is copied into the data folder";
}

// Step by step: "Ann", then "JoAnn", then "JoAnn-Lee", and after INS the two letters replace "Jo"
// to give "RoAnn-Lee". Were INS without effect, the field would hold "RoJoAnn-Lee", which does not
// contain the text looked for.
TEST(MenuTextFields, TypingInsertsEndGoesToTheEndAndInsToggles) {
    ProgramFolder folder("menu-text-field");
    // "Ann" with "Jo" typed before it, then "-" at the end, then "Be" over "Jo" with INS.
    const Dumps run = RunLexi(folder, "F2 \"Ann\" HOME \"Jo\" END \"-Lee\" HOME INS \"Ro\" ENTER " +
                                          Until("1 learner") + "SNAP ESC " + Until("Leave") + "Y");
    ASSERT_EQ(run.status, 0) << run.end().Text();
    EXPECT_TRUE(run.snap(1).Shows("RoAnn-Lee")) << run.snap(1).Text();
}

}  // namespace
}  // namespace menu_e2e

namespace menu_e2e {
namespace {

// A name with a space tells the two forms apart: screens show "Ann Lee" as typed, while file names
// and the score record use it without the space. The four snapshots are the grade, the problem
// word, the question on leaving the tutor and the processor's question about assigning the list.
TEST(MenuNames, TheTutorAndTheProcessorShowTheNameAsTheMenuShowsIt) {
    ProgramFolder folder("menu-shown-name");
    folder.Write("DEFAULT.CFG", DefaultRecord());
    folder.Write("WORDS.LST", "cat\r\ndog\r\nsun\r\nhat\r\npen\r\n");
    folder.Write("STORY.TXT",
                 "The cat sat on the mat. A dog ran to the sun and the hat fell in the pen.\r\n");
    std::string keys = "F2 \"Ann Lee\" ENTER " + Until("1 learner") + "ENTER " +
                       Until("Hello, Ann Lee!") + "7 " + Until("Settings for Ann Lee") +
                       "RIGHT ESC " + Until("Save changes") + "Y " + Until("Hello, Ann Lee!");
    // One set of five in Test mode, the first word wrong at the first go.
    keys += "1 " + Until("(Press A Key)") + "ENTER " + Until("Choose from") + "WAIT 40 1 ENTER " +
            Until("ENTER=Accept") + "WAIT 10 ENTER ";
    // "Cat" is wrong only by its capital, which is enough to make it a problem word; the second
    // answer lets the set go on.
    keys += Until("#1 of 5") + "\"Cat\" ENTER " + Until("Try to spell it again") + "\"cat\" ENTER ";
    const char* const rest[] = {"dog", "sun", "hat", "pen"};
    // The first word is already done, so k = 0 waits for "#2 of 5" and types "dog". Waiting for
    // the number keeps an answer from being typed into the word before it.
    for (int k = 0; k < 4; ++k)
        keys += Until("#" + std::to_string(k + 2) + " of 5") + "\"" + rest[k] + "\" ENTER ";
    keys += Until("Your grade is") + "SNAP ENTER " + Until("problem word.") + "SNAP ESC " +
            Until("Choose from") + "WAIT 40 F10 " + Until("Y/N") + "SNAP y ";
    // A word list from the story: the processor asks for Ann Lee too.
    keys += Until("Hello, Ann Lee!") + "3 " + Until("from which text") + "ENTER " +
            Until("name of the new word list") + "ENTER " + Until("In which order") + "ENTER " +
            Until("Y/N") + "SNAP Y " + Until("(Press A Key)") + "SPACE " +
            Until("Hello, Ann Lee!") + "ESC " + Until("1 learner") + "ESC " + Until("Leave") + "Y";
    const Dumps run = RunLexi(folder, keys);
    ASSERT_EQ(run.status, 0) << run.end().Text();
    EXPECT_TRUE(run.snap(1).Shows("this set, Ann Lee.")) << run.snap(1).Text();
    EXPECT_TRUE(run.snap(2).Shows("Ann Lee's problem word.")) << run.snap(2).Text();
    EXPECT_TRUE(run.snap(2).Shows("ANNLEE.ERR has been updated.")) << "files keep their rule";
    EXPECT_TRUE(run.snap(3).Shows("Ann Lee? Y/N")) << run.snap(3).Text();
    EXPECT_TRUE(run.snap(4).Shows("Should This Word List Be Assigned to Ann Lee? Y/N"))
        << run.snap(4).Text();
    EXPECT_TRUE(folder.Exists("ANNLEE.DAT"));
    // The record's name is not the one on the screen: the space is dropped and only the first
    // letter is a capital.
    EXPECT_EQ(folder.Read("ANNLEE.DAT").substr(0, 6), "Annlee") << "the record keeps its rule";
}

}  // namespace
}  // namespace menu_e2e
