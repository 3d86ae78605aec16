// build/lexi headless, Ctrl+V in the menu's lines of text: the clipboard's first line in a field,
// cut to its width and said so; in the word list editor, each line of a paste a line of words,
// as though typed; and the list written as the processor writes lists.
#include <gtest/gtest.h>

#include "tests/menu_e2e/menu_records.h"
#include "tests/support/program_run.h"

namespace menu_e2e {
namespace {

using lexi_test::Dumps;
using lexi_test::ProgramFolder;
using lexi_test::Start;

// The key script's PASTE of `utf8`, line ends and all.
std::string Paste(const std::string& utf8) {
    std::string quoted;
    for (char c : utf8) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return "PASTE \"" + quoted + "\" ";
}

Dumps RunLexi(const ProgramFolder& folder, const std::string& keys,
              std::vector<std::string> options = {}) {
    Start start;
    start.program = "lexi";
    start.keys = keys;
    start.clock = "2026-03-16 09:00:00";
    start.options = std::move(options);
    return folder.Run(start);
}

// The end of a one-page list as the editor writes it, in the processor's layout: the empty
// lines that fill the page's 55, then the footer.
std::string PaddingAndFooter(int padding) {
    std::string text;
    for (int i = 0; i < padding; ++i) text += "\r\n";
    return text + "\r\n\r\n'Page 1 \r\n\f\r\n";
}

std::string ToTheEditor() {
    return "F3 " + Until("7  Edit word lists") + "7 " + Until("Edit word lists") + "HOME ENTER " +
           Until("name of the new word list");
}

std::string LeaveTheEditor() {
    return Until("Edit word lists") + "ESC " + Until("7  Edit word lists") + "ESC " +
           Until("learners") + "ESC " + Until("Leave") + "Y";
}

TEST(MenuPaste, EachLineOfAPasteIsALineOfWordsOfTheNewList) {
    ProgramFolder folder("menu-paste-lines");
    folder.Write("DEFAULT.CFG", DefaultRecord());
    // As a word processor or a web page puts it on the clipboard: CR LF and LF, a blank line,
    // a TAB between the cells of a table, commas, accents, a line longer than the field, and
    // no line end after the last line.
    const std::string clipboard =
        "ant bee\r\n\r\n  cow\tdeer, elk\r\nfran\xc3\xa7"
        "ais\nzo\xc3\xab\n"
        "one two three four five six seven eight nine ten eleven twelve thirteen";
    std::string keys = ToTheEditor() + "\"Zoo\" ENTER " + Until("title") + "\"Animals\" ENTER " +
                       Until("0 words so far");
    // Typed first, then pasted after it: the field's text starts the paste's first line.
    keys += "\"yak \" " + Paste(clipboard) + Until("21 words so far") + "SNAP ENTER " +
            Until("ZOO.LST (changed)");
    // INS adds after the chosen word (the first), a paste of two lines there too.
    keys += "INS " + Until("The words to add") + Paste("gnu\nhen\n") + Until("23 words") +
            "SNAP ESC " + Until("Save the changes to ZOO.LST? Y/N") + "Y " +
            Until("is saved: 23 words.") + "SNAP ENTER ";
    const Dumps run = RunLexi(folder, keys + LeaveTheEditor());
    ASSERT_EQ(run.status, 0) << run.end().Text();

    EXPECT_TRUE(run.snap(1).Shows("21 words so far; ENTER on an empty line goes on."))
        << run.snap(1).Text();
    // ESC keeps the words typed so far here, so the box must not call it a cancel.
    EXPECT_TRUE(run.snap(1).Shows("ENTER=Add the words  ESC=Done")) << run.snap(1).Text();
    EXPECT_FALSE(run.snap(1).Shows("ESC=Cancel")) << run.snap(1).Text();
    EXPECT_TRUE(run.snap(2).Shows("[ ] gnu")) << run.snap(2).Text();
    // The tutor offers whole sets only: the three words past them are named at the save.
    EXPECT_TRUE(run.snap(3).Shows("In sets of 5: 4 sets, 3 in no set.")) << run.snap(3).Text();
    EXPECT_EQ(folder.Read("ZOO.LST"),
              "\r\n\r\n'" + std::string(36, ' ') + "Animals\r\n\r\n'" + std::string(32, ' ') +
                  "5 Words Per Set\r\n\r\n(1) yak gnu hen ant bee \r\n(2) cow deer elk fran\x87"
                  "ais zo\x89 \r\n(3) one two three four five \r\n(4) six seven eight nine ten "
                  "\r\n(5) eleven twelve thirteen   \r\n" +
                  PaddingAndFooter(50));
}

TEST(MenuPaste, AFieldTakesTheFirstLineFoldedAndCutToItsWidthAndSaysSo) {
    ProgramFolder folder("menu-paste-field");
    folder.Write("DEFAULT.CFG", DefaultRecord());
    folder.Write("WORDS.LST", "'Words\r\nyak\r\n");
    std::string keys = ToTheEditor();
    // Nothing on the clipboard yet: a beep and a word under the field.
    keys += "CTRL-V " + Until("The clipboard holds no text.") + "SNAP ";
    // A name takes letters and digits only, eight of them.
    keys += Paste("Summer words 2026") + Until("Cut to fit: 9 characters left out.") + "SNAP ";
    keys += "ENTER " + Until("title");
    // Curly quotes and dashes plain, the accents code page 437 has kept; 60 characters fit.
    keys += Paste(
                "Nos mots d\xe2\x80\x99\xc3\xa9t\xc3\xa9 \xe2\x80\x94 \xc2\xab premi\xc3\xa8re "
                "\xc2\xbb liste, pour la classe de Mme Lef\xc3\xa8vre en 2026") +
            Until("Cut to fit: 14 characters left out.") + "SNAP ENTER " + Until("0 words so far") +
            "\"yak\" ENTER " + Until("1 words so far") + "ENTER " + Until("SUMMERWO.LST (changed)");
    // A sentence is one line: the rest of a paste of several stays out.
    keys += "ENTER " + Until("The sentence for") + Paste("A yak is big.\r\nIt eats grass.\r\n") +
            Until("Pasted the first line only.") + "SNAP ENTER " + Until("A yak is big.") + "ESC " +
            Until("Y/N") + "Y " + Until("is saved: 1 word.") + "ENTER ";
    const Dumps run = RunLexi(folder, keys + LeaveTheEditor());
    ASSERT_EQ(run.status, 0) << run.end().Text();

    EXPECT_TRUE(run.snap(2).Shows("Summerwo")) << run.snap(2).Text();
    EXPECT_TRUE(
        run.snap(3).Shows("Nos mots d'\u00e9t\u00e9 - \u00ab premi\u00e8re \u00bb liste, "
                          "pour la classe de Mme L"))
        << run.snap(3).Text();
    EXPECT_TRUE(run.snap(4).Shows("A yak is big.")) << run.snap(4).Text();
    EXPECT_FALSE(run.snap(4).Shows("It eats grass.")) << run.snap(4).Text();
    EXPECT_EQ(folder.Read("SUMMERWO.LST"),
              "\r\n\r\n'" + std::string(10, ' ') +
                  "Nos mots d'\x82t\x82 - \xae premi\x8are \xaf liste, pour la classe de Mme L\r\n"
                  "\r\n'" +
                  std::string(32, ' ') + "5 Words Per Set\r\n\r\n(1) yak     \r\n" +
                  PaddingAndFooter(54));
    EXPECT_EQ(folder.Read("SUMMERWO.SEN"), "yak\tA yak is big.\r\n");
}

// A number's field takes the digits of a paste; its narrow box says what was left out briefly.
TEST(MenuPaste, ANumbersFieldTakesTheDigitsOfAPaste) {
    ProgramFolder folder("menu-paste-number");
    std::string record = DefaultRecord();
    PutInt(record, 128, 10);  // words per set
    folder.Write("ANN.CFG", record);
    folder.Write("ANN.INI", "name=Ann\r\n");
    const std::string keys = "ENTER " + Until("Hello, Ann!") + "7 " + Until("Settings for Ann") +
                             "DOWN ENTER " + Until("Words per set:") + "BKSP BKSP " +
                             Paste("12 words") + Until("6 left out.") + "SNAP ENTER " +
                             Until("Settings for Ann") + "ESC " + Until("Save changes") + "Y " +
                             Until("Hello, Ann!") + "ESC ESC " + Until("Leave") + "Y";
    const Dumps run = RunLexi(folder, keys);
    ASSERT_EQ(run.status, 0) << run.end().Text();
    EXPECT_TRUE(run.snap(1).Shows("12 ")) << run.snap(1).Text();
    PutInt(record, 128, 12);
    EXPECT_EQ(folder.Read("ANN.CFG"), record);
}

// Word `i` of a long list: "w" and the number in letters (digits part words).
std::string Word(int i) {
    std::string word = "w";
    do {
        word += static_cast<char>('a' + i % 26);
        i /= 26;
    } while (i > 0);
    return word;
}

// The clipboard of a run given as a file, pasted with CTRL-V: a text far larger than a paste
// takes is cut at a line end within the bound, and said so; nothing waits on the rest.
TEST(MenuPaste, AHugeClipboardIsCutAtALineEndWithinTheBound) {
    ProgramFolder folder("menu-paste-huge");
    folder.Write("DEFAULT.CFG", DefaultRecord());
    std::string huge;
    for (int i = 0; huge.size() < 1024 * 1024; ++i) huge += Word(i) + "\r\n";
    const std::string clipboard_file = (folder.dir() / "clipboard.txt").string();
    lexi_test::WriteBytes(clipboard_file, huge);
    std::string keys = ToTheEditor() + "\"Big\" ENTER " + Until("title") + "ENTER " +
                       Until("0 words so far") + "CTRL-V " + Until("only its first 65536") +
                       "SNAP ENTER " + Until("words so far") + "SNAP ENTER " +
                       Until("BIG.LST (changed)") + "END " + "SNAP ESC " + Until("Y/N") + "N ";
    const Dumps run = RunLexi(folder, keys + LeaveTheEditor(), {"--clipboard", clipboard_file});
    ASSERT_EQ(run.status, 0) << run.end().Text();
    // Every whole line within 64 KiB: "wa" to the last that fits with its CR LF.
    size_t bytes = 0;
    int words = 0;
    for (;; ++words) {
        const size_t line = (Word(words) + "\r\n").size();
        if (bytes + line > 64 * 1024) break;
        bytes += line;
    }
    EXPECT_TRUE(run.snap(2).Shows(std::to_string(words) + " words so far")) << run.snap(2).Text();
    EXPECT_TRUE(run.snap(3).Shows("[ ] " + Word(words - 1))) << run.snap(3).Text();
    EXPECT_FALSE(folder.Exists("BIG.LST")) << "N to saving keeps nothing";
}

}  // namespace
}  // namespace menu_e2e
