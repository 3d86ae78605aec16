// The puzzle page and its file name: pure text rules, checked without a PC.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tutor/wordsrch/puzzle.h"

namespace tutor::wordsrch {
namespace {

// Checks the text of a puzzle page from its parts up to the whole: the file name, the two
// instruction lines, then the page with its title, grid, instructions and word list. The page
// tests build a PuzzleGrid, pass it to PuzzlePage and either compare the complete string or split
// it with Lines and look at lines by index. Those indexes rest on a fixed order: empty line,
// title, empty line, n grid lines, empty line, two instruction lines, empty line, words, form
// feed. Margins are worked out for a page 80 columns wide.
TEST(PuzzleFileName, FromTheWordListNameAndTheSetNumber) {
    struct Case {
        std::string list_name;
        int set_number;
        std::string expected;
        std::string note;
    };
    // The order of the cuts shows in the results. Folders go before the base is cut to eight
    // characters, and the set number keeps its first three digits, so 1234 becomes 123. When no
    // usable character is left, PUZZLE stands in, so the name never starts with its dot.
    const Case cases[] = {
        {"ANIMALS.LST", 12, "ANIMALS.12", "plain name"},
        {"C:HOLIDAYS1.W", 3, "HOLIDAYS.3", "drive, and a base of nine cut to eight"},
        {"C:\\LISTS\\SPRING.LST", 1, "SPRING.1", "folders dropped"},
        {"WORDLIST", 5, "WORDLIST.5", "no extension: the whole name"},
        {"LONGERNAME", 2, "LONGERNA.2", "no extension, cut to eight"},
        {"ANIMALS.LST", 1234, "ANIMALS.123", "only three digits of the set number"},
        {" BIRDS .LST", 7, "BIRDS.7", "blanks trimmed after the cut"},
        {"A..B.LST", 4, "AB.4", "the dot search starts after the last \"..\"; dots then removed"},
        // Names that would lead out of the current directory never do.
        {"..\\..\\SECRET.LST", 1, "SECRET.1", "parent folders"},
        {"../../etc/passwd", 1, "passwd.1", "forward slashes are folders to the disk too"},
        {"LISTS/A:B.LST", 2, "AB.2", "a drive colon inside the base"},
        {"C:..", 3, "PUZZLE.3", "nothing left of the name"},
        {"", 9, "PUZZLE.9", "empty name"},
        {"WH*T?.LST", 6, "WHT.6", "wildcards"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        const std::string name = PuzzleFileName(c.list_name, c.set_number);
        EXPECT_EQ(name, c.expected);
        // These two checks hold for every row, whatever the expected text: no folder, drive or
        // wildcard character, and a single dot, the one before the set number.
        EXPECT_EQ(name.find_first_of("\\/:*?"), std::string::npos);
        EXPECT_EQ(std::count(name.begin(), name.end(), '.'), 1);
    }
}

// The two cuts are independent. BaseFileName drops drive and folders but keeps the extension and
// outer blanks; StripExtension keeps drive and folders but trims the blanks. In "..\X.LST" the
// dots of the parent folder are not taken for the start of an extension.
TEST(BaseFileNameAndStripExtension, CutAsTheNameRulesSay) {
    struct Case {
        std::string input;
        std::string base;
        std::string stripped;
    };
    const Case cases[] = {
        {"C:\\WORDS\\ANIMALS.LST", "ANIMALS.LST", "C:\\WORDS\\ANIMALS"},
        {"C:ANIMALS.LST", "ANIMALS.LST", "C:ANIMALS"},
        {"ANIMALS", "ANIMALS", "ANIMALS"},
        {"  ANIMALS  ", "  ANIMALS  ", "ANIMALS"},
        {"..\\X.LST", "X.LST", "..\\X"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(BaseFileName(c.input), c.base);
        EXPECT_EQ(StripExtension(c.input), c.stripped);
    }
}

TEST(InstructionLines, FollowTheDirectionsAndLineUp) {
    struct Case {
        int hidden, n;
        Directions directions;
        std::string first, second;  // before the shorter is filled out
        size_t width;               // of both lines after
    };
    // The width is that of the longer line, which can be either one. In the first row the second
    // line has 63 characters and the first 61, so the first gets two blanks; in the second row the
    // first line has 60 and the second 39, so the second gets 21.
    const Case cases[] = {
        {10,
         15,
         {true, true},
         "Find the following 10 words in the 15 X 15 puzzle above which",
         "are hidden vertically, horizontally, diagonally, and backwards.",
         63},
        {5,
         10,
         {false, false},
         "Find the following 5 words in the 10 X 10 puzzle above which",
         "are hidden vertically and horizontally.",
         60},
        {3,
         10,
         {true, false},
         "Find the following 3 words in the 10 X 10 puzzle above which",
         "are hidden vertically, horizontally, and diagonally.",
         60},
        {3,
         10,
         {false, true},
         "Find the following 3 words in the 10 X 10 puzzle above which",
         "are hidden vertically, horizontally, and backwards.",
         60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.second);
        const InstructionLines lines = MakeInstructionLines(c.hidden, c.n, c.directions);
        // The subtraction is unsigned, so a row's width must be no less than the length of either
        // text; a smaller one would wrap to a huge count.
        EXPECT_EQ(lines.first, c.first + std::string(c.width - c.first.size(), ' '));
        EXPECT_EQ(lines.second, c.second + std::string(c.width - c.second.size(), ' '));
    }
}

// Cells count from 1, and the letter moves on by one along a line and by seven from line to line.
// Cell (1, 1) is 'A' + 8, an I, and (2, 1) is a P. No two lines of a grid of up to 26 start with
// the same letter, so a line out of place is noticed.
PuzzleGrid LetterGrid(int n) {
    PuzzleGrid grid(n, ' ');
    for (int a = 1; a <= n; ++a)
        for (int b = 1; b <= n; ++b) grid.at(a, b) = static_cast<char>('A' + (a * 7 + b) % 26);
    return grid;
}

// Splits at CR LF only, so a lone LF would stay inside a line and spoil the comparison. Text after
// the last CR LF is not returned but fails the check on start. The form feed comes back as a line
// of its own.
std::vector<std::string> Lines(const std::string& page) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = page.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(page.substr(start, end - start));
    EXPECT_EQ(start, page.size()) << "every line ends in CR LF";
    return lines;
}

TEST(PuzzlePage, WholePageOfATenByTenPuzzle) {
    PuzzleGrid grid(10, ' ');
    for (int a = 1; a <= 10; ++a)
        for (int b = 1; b <= 10; ++b) grid.at(a, b) = 'Q';
    const std::string cat = "CAT";
    for (int b = 1; b <= 3; ++b) grid.at(2, b) = cat[b - 1];
    // Mixed case and out of order on purpose: the page sorts without regard to case, so owl comes
    // before YAK, yet prints each word as it was given.
    const std::vector<std::string> words = {"owl", "CAT", "Emu", "DOG", "YAK"};
    const std::string q_line = std::string(30, ' ') + "Q Q Q Q Q Q Q Q Q Q ";
    const std::string gap(17, ' ');  // three-letter words at columns 1, 21, 41 and 61
    // The margins centre each part in 80 columns: the title has 38 characters, so (80 - 38) / 2 =
    // 21; a grid line has 20, so 30; the instructions have 60, so 10.
    const std::string expected =
        "\r\n" + std::string(21, ' ') +
        "Word Set 3 from Word List: ANIMALS.LST\r\n"
        "\r\n" +
        q_line + "\r\n" + std::string(30, ' ') + "C A T Q Q Q Q Q Q Q \r\n" + q_line + "\r\n" +
        q_line + "\r\n" + q_line + "\r\n" + q_line + "\r\n" + q_line + "\r\n" + q_line + "\r\n" +
        q_line + "\r\n" + q_line +
        "\r\n"
        "\r\n" +
        std::string(10, ' ') + "Find the following 5 words in the 10 X 10 puzzle above which\r\n" +
        std::string(10, ' ') + "are hidden vertically and horizontally." + std::string(21, ' ') +
        "\r\n"
        "\r\n"
        "CAT" +
        gap + "DOG" + gap + "Emu" + gap +
        "owl\r\n"
        "YAK\r\n"
        "\f\r\n";
    EXPECT_EQ(PuzzlePage(grid, words, 3, "ANIMALS.LST", 1), expected);
}

TEST(PuzzlePage, InstructionsOfAFifteenGridStartInColumnNine) {
    const std::vector<std::string> words = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"};
    const auto lines = Lines(PuzzlePage(LetterGrid(15), words, 1, "X.LST", 2));
    // Empty, title, empty, 15 grid lines, empty: the instructions are lines 20 and 21.
    ASSERT_GE(lines.size(), 21u);
    EXPECT_EQ(lines[19].find_first_not_of(' '), 8u);
    EXPECT_EQ(lines[20].find_first_not_of(' '), 8u);
    EXPECT_EQ(lines[19].size(), 8u + 63u);
    EXPECT_EQ(lines[20].size(), 8u + 63u);
}

TEST(PuzzlePage, WordLinesByCount) {
    struct Case {
        int hidden;
        std::vector<std::string> word_lines;  // after the empty line below the instructions
    };
    const std::string gap(17, ' ');
    const std::vector<std::string> all = {"ANT", "BEE", "COW", "DOE", "ELK",
                                          "FOX", "GNU", "HEN", "IBIS"};
    // Four words fill a line. The fifth starts a new one, a full last line adds no empty line
    // after it, and the last word of a line has no blanks behind it. With no words the form feed
    // follows the empty line directly.
    const Case cases[] = {
        {0, {}},
        {1, {"ANT"}},
        {4, {"ANT" + gap + "BEE" + gap + "COW" + gap + "DOE"}},
        {5, {"ANT" + gap + "BEE" + gap + "COW" + gap + "DOE", "ELK"}},
        {8,
         {"ANT" + gap + "BEE" + gap + "COW" + gap + "DOE",
          "ELK" + gap + "FOX" + gap + "GNU" + gap + "HEN"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hidden);
        const std::vector<std::string> hidden(all.begin(), all.begin() + c.hidden);
        const auto lines = Lines(PuzzlePage(LetterGrid(10), hidden, 1, "X.LST", 2));
        // Empty, title, empty, 10 grid lines, empty, 2 instructions, empty: 17 lines before the
        // words.
        ASSERT_EQ(lines.size(), 17u + c.word_lines.size() + 1u);
        // The line count, with one more for the form feed, was asserted above, so these indexes
        // stay inside the page.
        for (size_t i = 0; i < c.word_lines.size(); ++i) EXPECT_EQ(lines[17 + i], c.word_lines[i]);
        EXPECT_EQ(lines.back(), "\f");
    }
}

TEST(PuzzlePage, EveryGridLineEndsInABlankAndIsCentred) {
    for (int n : {10, 15, 18}) {
        SCOPED_TRACE(n);
        const auto lines = Lines(PuzzlePage(LetterGrid(n), {}, 1, "X.LST", 2));
        for (int a = 1; a <= n; ++a) {
            const std::string& line = lines[2 + a];
            EXPECT_EQ(line.size(), static_cast<size_t>((80 - 2 * n) / 2 + 2 * n));
            EXPECT_EQ(line.back(), ' ');
            EXPECT_EQ(line[(80 - 2 * n) / 2], static_cast<char>('A' + (a * 7 + 1) % 26));
        }
    }
}

}  // namespace
}  // namespace tutor::wordsrch
