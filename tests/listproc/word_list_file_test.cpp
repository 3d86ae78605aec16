// The word list file's layout as the processor writes it: sets and their continuation lines,
// pages of 55 counted lines, headers and footers, the disk checks between them, and reading a
// file back with the processor's own word cutter.
#include "shared/word_list_file.h"

#include <gtest/gtest.h>

#include "listproc/parsing.h"

namespace listproc {
namespace {

using shared::WordListLayout;
using shared::WordListOutput;

// Collects the file as written, with a "?" line wherever the free space is checked.
class Collector : public WordListOutput {
  public:
    // The marker goes into the same vector as the text, so its index tells between which lines the
    // check fell.
    void CheckDisk() override { lines.push_back("?"); }
    // Makes a string of its own from the view, since the caller's text need not outlive the call.
    void WriteLine(std::string_view line) override { lines.emplace_back(line); }

    // Joins the lines with CR LF, as on disk, and leaves the markers out. A test must therefore
    // not write a line that is just "?".
    std::string File() const {
        std::string bytes;
        for (const std::string& line : lines)
            if (line != "?") bytes += line + "\r\n";
        return bytes;
    }
    std::vector<std::string> lines;
};

std::vector<std::string> Words(int count) {
    std::vector<std::string> words;
    for (int i = 1; i <= count; ++i) words.push_back("w" + std::to_string(i));
    return words;
}

// Begin has to come before WriteSets, as it writes the opening line and first header. WriteSets
// also finishes the last page with padding and footer, so no closing call follows. The set count
// is handed out only when a pointer is given.
std::string Written(const std::vector<std::string>& words, int words_per_set, int* sets = nullptr) {
    Collector out;
    WordListLayout layout(out, words_per_set, "Words Processed From IN.TXT");
    layout.Begin();
    const int written = layout.WriteSets(words);
    if (sets) *sets = written;
    return out.File();
}

std::string Repeat(const std::string& text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) result += text;
    return result;
}

// Five lines, two of them comments that a reader skips. The 27 characters of the title leave (80 -
// 27) / 2 = 26.5, rounded to 26 blanks, and the 16 of the second text leave 32; the apostrophe is
// not counted. It fits only layouts of 10 words per set.
const std::string kHeader = "\r\n'" + std::string(26, ' ') +
                            "Words Processed From IN.TXT\r\n\r\n'" + std::string(32, ' ') +
                            "10 Words Per Set\r\n\r\n";
// Four lines: two empty ones, the page number as a comment, and a form feed alone on its line.
// None of them counts towards the 55.
std::string Footer(int page) {
    return "\r\n\r\n'Page " + std::to_string(page) + " \r\n\f\r\n";
}

TEST(WordListLayout, TwelveWordsInTwoSetsOnOnePage) {
    int sets = 0;
    const std::string file = Written(Words(12), 10, &sets);
    EXPECT_EQ(sets, 2);
    // Every place in a set ends with a blank, filled or not, so the eight missing words of set 2
    // leave eight blanks. The two set lines leave 55 - 2 = 53 to pad.
    EXPECT_EQ(file, "\r\n" + kHeader + "(1) w1 w2 w3 w4 w5 w6 w7 w8 w9 w10 \r\n" + "(2) w11 w12 " +
                        std::string(8, ' ') + "\r\n" + Repeat("\r\n", 53) + Footer(1));
}

TEST(WordListLayout, NoWordsGiveOneEmptyPage) {
    // Starts at -1, so that the 0 expected below can only have come from the layout.
    int sets = -1;
    EXPECT_EQ(Written({}, 10, &sets), "\r\n" + kHeader + Repeat("\r\n", 55) + Footer(1));
    EXPECT_EQ(sets, 0);
}

TEST(WordListLayout, WordsElevenOnGoOnAnIndentedSecondLine) {
    const std::string file = Written(Words(75), 25);
    // Set 3 holds words 51 to 75. The first line takes ten of them and the second all the other
    // fifteen, indented by four blanks, the width of "(3) ".
    std::string expected = "(3) ";
    for (int i = 51; i <= 60; ++i) expected += "w" + std::to_string(i) + " ";
    expected += "\r\n    ";
    for (int i = 61; i <= 75; ++i) expected += "w" + std::to_string(i) + " ";
    expected += "\r\n";
    EXPECT_NE(file.find(expected), std::string::npos);
    // Three sets of two lines each leave 49 padding lines.
    EXPECT_NE(file.find("w75 \r\n" + Repeat("\r\n", 49) + Footer(1)), std::string::npos);
}

TEST(WordListLayout, ContinuationLinesCountTowardsThePage) {
    // 27 sets of two lines make 54; the 28th reaches 56 and closes the page.
    const std::string file = Written(Words(28 * 11), 11);
    const size_t set28 = file.find("(28) ");
    const size_t footer = file.find(Footer(1));
    ASSERT_NE(set28, std::string::npos);
    ASSERT_NE(footer, std::string::npos);
    EXPECT_LT(set28, footer);
    // The inner search finds the end of the set's first line and the outer one the end of its
    // second. The footer must start right there: a page already past 55 lines gets no padding.
    EXPECT_EQ(file.find("\r\n", file.find("\r\n", set28) + 2) + 2, footer) << "footer right after";
}

TEST(WordListLayout, FiftyFiveSetsFillThePageAndLeaveAnEmptyOne) {
    const std::string file = Written(Words(550), 10);
    const size_t last_set = file.find("(55) ");
    ASSERT_NE(last_set, std::string::npos);
    const std::string after = file.substr(file.find("\r\n", last_set) + 2);
    // The 55th line closes the page and opens the next at once, although no words are left, so the
    // second page is padding only.
    EXPECT_EQ(after, Footer(1) + kHeader + Repeat("\r\n", 55) + Footer(2));
}

TEST(WordListLayout, FiftySixSetsPutOneOnTheSecondPage) {
    const std::string file = Written(Words(560), 10);
    const size_t set56 = file.find("(56) ");
    ASSERT_NE(set56, std::string::npos);
    // If the footer and header were missing, find would return npos, the largest size_t, and this
    // comparison would fail as well.
    EXPECT_LT(file.find(Footer(1) + kHeader), set56);
    const std::string after = file.substr(file.find("\r\n", set56) + 2);
    EXPECT_EQ(after, Repeat("\r\n", 54) + Footer(2));
}

TEST(WordListLayout, DiskIsCheckedBeforeEachHeaderSetAndFooter) {
    Collector out;
    WordListLayout layout(out, 10, "Words Processed From IN.TXT");
    layout.Begin();
    layout.WriteSets(Words(12));
    // Indexes into the mixed list of lines and markers. The opening line is 1, the header 3 to 7,
    // the sets 9 and 11, and the padding 12 to 64, which puts the markers at 0, 2, 8, 10 and 65.
    std::vector<size_t> checks;
    for (size_t i = 0; i < out.lines.size(); ++i)
        if (out.lines[i] == "?") checks.push_back(i);
    // first line | header | set 1 | set 2 | footer after the 53 padding lines
    EXPECT_EQ(checks, (std::vector<size_t>{0, 2, 8, 10, 65}));
}

TEST(WordListLayout, ReadingTheFileBackGivesTheSameWords) {
    std::vector<std::string> words;  // no digits, which would cut them
    for (int i = 0; i < 25; ++i) words.push_back(std::string("word") + static_cast<char>('a' + i));
    const std::string file = Written(words, 10);
    std::vector<std::string> read;
    size_t start = 0;
    // Each line ends in CR LF, so stepping two bytes past each find reaches the whole file with no
    // tail left over.
    for (size_t end; (end = file.find("\r\n", start)) != std::string::npos; start = end + 2) {
        const std::string line = file.substr(start, end - start);
        // Without this the header's own words, such as "processed", would be read as list words.
        // Set numbers need no such care, since brackets and digits cut words.
        if (IsCommentOrEmpty(line)) continue;
        WordCutter cutter;
        for (std::string w = NextWord(cutter, line); !w.empty(); w = NextWord(cutter, {}))
            read.push_back(w);
    }
    EXPECT_EQ(read, words);
}

}  // namespace
}  // namespace listproc
