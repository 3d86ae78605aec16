// The reading rules: which bytes cut words, what NextWord returns, which lines are skipped.
#include "listproc/parsing.h"

#include <gtest/gtest.h>

#include <vector>

namespace listproc {
namespace {

// Drains one line through a fresh cutter. The first call hands over the line, each later one an
// empty view, which tells NextWord to go on where it stopped; the first empty word ends the loop.
// A line without words, such as "1, 2; 3.", therefore gives an empty vector.
std::vector<std::string> AllWords(std::string_view line) {
    WordCutter cutter;
    std::vector<std::string> words;
    for (std::string w = NextWord(cutter, line); !w.empty(); w = NextWord(cutter, {}))
        words.push_back(w);
    return words;
}

TEST(NextWord, CutsAtDelimitersAndLowerCases) {
    using Words = std::vector<std::string>;
    struct Case {
        // A std::string, because one row holds a NUL byte that would end a C string. That row must
        // give its length itself: six words of 3, 3, 5, 4, 4 and 3 letters and five delimiters
        // make 27.
        std::string line;
        // Literals are split after some hex escapes because the escape takes in every hex digit
        // that follows: "\xE1ber" in one piece would read b and e as part of the number.
        Words expected;
        const char* note;
    } cases[] = {
        {"The cat's 2 dogs, (and) a well-known ox!",
         {"the", "cat's", "dogs", "and", "a", "well-known", "ox"},
         "apostrophe and hyphen stay inside words; the processor drops 'a' later by length"},
        {"Apple apple APPLE", {"apple", "apple", "apple"}, "case folded to three equal words"},
        {"ice^cream", {"ice^cream"}, "a caret joins two words into one"},
        {"1, 2; 3.", {}, "only delimiters"},
        {"----", {"----"}, "a run of hyphens is a word"},
        {std::string("one\ttwo\"three\0four\ffive\bsix", 27),
         {"one", "two", "three", "four", "five", "six"},
         "TAB, double quote, NUL, form feed and backspace cut words"},
        {"caf\x82 \xE1"
         "ber",
         {"caf\x82",
          "\xE1"
          "ber"},
         "bytes 128-255 are word characters"},
        {"a\x01"
         "b",
         {"a\x01"
          "b"},
         "other control characters are word characters"},
        {"x#y@z$w&v*u+t=s/r[q]p\\o~n|m`l<k>j{i}h%g_f",
         {"x", "y", "z", "w", "v", "u", "t", "s", "r", "q", "p",
          "o", "n", "m", "l", "k", "j", "i", "h", "g", "f"},
         "every punctuation delimiter"},
        {"   leading and trailing   ", {"leading", "and", "trailing"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        EXPECT_EQ(AllWords(c.line), c.expected);
    }
}

TEST(NextWord, EmptyTextGoesOnWithTheLastLine) {
    WordCutter cutter;
    EXPECT_EQ(NextWord(cutter, "red green"), "red");
    EXPECT_EQ(NextWord(cutter, {}), "green");
    // Asking again after the end must stay harmless: the used-up cutter returns an empty word each
    // time.
    EXPECT_EQ(NextWord(cutter, {}), "");
    EXPECT_EQ(NextWord(cutter, {}), "");
    EXPECT_EQ(NextWord(cutter, "blue"), "blue");  // a new line starts again at its beginning
}

TEST(WordDelimiters, FortyFourBytesInAll) {
    int count = 0;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // not end. Each true result adds 1. The total catches a delimiter gained or lost that no row
    // above covers, but not one exchanged for another, so the three word-joining characters are
    // also checked by name.
    for (int c = 0; c < 256; ++c) count += IsWordDelimiter(static_cast<unsigned char>(c));
    EXPECT_EQ(count, 44);
    EXPECT_FALSE(IsWordDelimiter('\''));
    EXPECT_FALSE(IsWordDelimiter('-'));
    EXPECT_FALSE(IsWordDelimiter('^'));
}

TEST(IsCommentOrEmpty, OnlyAnApostropheInColumnOne) {
    struct Case {
        const char* line;
        bool skipped;
        const char* note;
    } cases[] = {
        {"", true, "empty line"},
        {"'Page 1 ", true, "comment line"},
        {" 'not a comment", false, "a blank before the apostrophe"},
        {"don't", false, "apostrophe inside a word"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        EXPECT_EQ(IsCommentOrEmpty(c.line), c.skipped);
    }
}

}  // namespace
}  // namespace listproc
