// The problem words file: the block the tutor appends, and reading whole files back, damaged
// ones included.
#include "shared/problem_words_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shared {
namespace {

// The line of 24 equals signs that stands above and below the date in each block.
const std::string kRule(24, '=');

// A blank inside a word is stored as a caret, and an empty line closes the block.
TEST(ProblemWordsFile, BlockBytesWithCaretsForBlanks) {
    const std::string block =
        FormatProblemWordsBlock("03-15-1991", "10:42 A.M.", {"ice cream", "cat"});
    EXPECT_EQ(block,
              "========================\r\n"
              "03-15-1991  10:42 A.M.\r\n"
              "========================\r\n"
              "ice^cream\r\n"
              "cat\r\n"
              "\r\n");
}

// The name is cut to eight characters with its case kept, so "Christabella" gives Christab.ERR.
TEST(ProblemWordsFile, FileSitsBesideTheOtherUserFiles) {
    EXPECT_EQ(ProblemWordsFileName("C:\\", "Christabella"), "C:\\Christab.ERR");
    EXPECT_EQ(ProblemWordsFileName("C:\\DATA\\", "Bo"), "C:\\DATA\\Bo.ERR");
}

// Two blocks are joined as the tutor's appending would leave them. Carets turn back into blanks,
// and each word carries the date and time of its own block, counted from 1.
TEST(ProblemWordsFile, BlocksReadBackWithTheirDatesAndBlanks) {
    const std::string bytes =
        FormatProblemWordsBlock("03-15-1991", "10:42 A.M.", {"ice cream", "cat"}) +
        FormatProblemWordsBlock("03-16-1991", " 9:05 P.M.", {"dog"});
    const ProblemWordsFile file = ParseProblemWords(bytes);
    EXPECT_EQ(file.skipped, 0);
    // Must hold before the words are indexed below.
    ASSERT_EQ(file.words.size(), 3u);
    EXPECT_EQ(file.words[0].word, "ice cream");
    EXPECT_EQ(file.words[0].date_text, "03-15-1991");
    EXPECT_EQ(file.words[0].time_text, "10:42 A.M.");
    EXPECT_EQ(file.words[0].block, 1);
    EXPECT_EQ(file.words[1].word, "cat");
    EXPECT_EQ(file.words[1].block, 1);
    EXPECT_EQ(file.words[2].word, "dog");
    // The blank before a one-digit hour belongs to the time and is kept, although two more blanks
    // separate it from the date.
    EXPECT_EQ(file.words[2].time_text, " 9:05 P.M.");
    EXPECT_EQ(file.words[2].block, 2);
}

// Reading goes on past damage: whatever cannot be used is counted by line in skipped, and the next
// whole heading starts a new block.
TEST(ProblemWordsFile, DamagedFilesKeepEveryWholeBlock) {
    // A whole heading is three lines: rule, date with time, rule.
    const std::string heading = kRule + "\r\n03-15-1991  10:42 A.M.\r\n" + kRule + "\r\n";
    struct Case {
        std::string bytes;
        std::vector<std::string> words;
        int skipped;
        const char* note;
    };
    // Empty lines are not counted. The bad date costs four lines: rule, date, rule and "cat",
    // which has no valid heading above it. The torn heading costs two, its rule and its date.
    // Strings with a zero byte give their length, since a plain literal would end at that byte.
    const Case cases[] = {
        {heading + "cat\r\ndog", {"cat", "dog"}, 0, "a missing last line end"},
        {heading + "cat\r\n", {"cat"}, 0, "no empty line after the last block"},
        {heading + "cat\ndog\n\n", {"cat", "dog"}, 0, "LF line ends"},
        {"stray text\r\n\r\n" + heading + "cat\r\n\r\n", {"cat"}, 1, "text before the first rule"},
        {heading + "cat\r\n" + heading + "dog\r\n\r\n",
         {"cat", "dog"},
         0,
         "a block that runs straight into the next"},
        {kRule + "\r\nyesterday  noon\r\n" + kRule + "\r\ncat\r\n\r\n" + heading + "dog\r\n\r\n",
         {"dog"},
         4,
         "a date line that is no date: the heading and the words after it"},
        {kRule + "\r\n" + heading + "dog\r\n\r\n", {"dog"}, 1, "a rule twice"},
        {heading + std::string("c\0t\r\n", 5) + "dog\r\n\r\n",
         {"dog"},
         1,
         "a binary line among the words"},
        {heading + "cat\r\n\r\n" + kRule + "\r\n03-15-1991",
         {"cat"},
         2,
         "a torn heading at the end"},
        {std::string("\x89PNG\r\n\x1a\n\0\0", 10), {}, 3, "a file of another kind: three lines"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        const ProblemWordsFile file = ParseProblemWords(c.bytes);
        std::vector<std::string> words;
        // Only the words are compared here; dates and block numbers are checked in the test above.
        for (const ProblemWord& w : file.words) words.push_back(w.word);
        EXPECT_EQ(words, c.words);
        EXPECT_EQ(file.skipped, c.skipped);
    }
}

}  // namespace
}  // namespace shared
