// The words of a word list as the tutor takes them: comment lines, delimiters, carets, limits
// and whole sets.
#include "shared/word_list_words.h"

#include <gtest/gtest.h>

#include "tests/machine/pc_fixture.h"
#include "tests/platform/disk_test_folder.h"

namespace shared {
namespace {

using Words = std::vector<std::string>;

// Checks how the bytes of a word list become words, from a single line up to whole sets. LineWords
// cuts one line; ReadWordListWords reads a file, keeping words inside a length range up to a
// maximum number, and WordListBytesWords and WordListReader do the reading from memory. Tests that
// need a disk put the file into a test folder and map it as drive C first. The writer tests close
// the circle: what WordListText produces must read back as the same words and title.
TEST(WordListWords, LinesCutAtTheDelimiters) {
    struct Case {
        const char* line;
        Words words;
    };
    // Digits, quotes and control characters separate words just as blanks do, while hyphens and
    // apostrophes belong to them. A caret comes out as a blank, and a run of delimiters yields no
    // empty words.
    const Case cases[] = {
        {"cat, dog;bird", {"cat", "dog", "bird"}},    {"abc123def", {"abc", "def"}},
        {"well-known it's", {"well-known", "it's"}},  {"ice^cream", {"ice cream"}},
        {"a\tb\"c\fd\be", {"a", "b", "c", "d", "e"}}, {"  ,;  ", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(LineWords(c.line), c.words);
    }
    // The length is given because a view made from the bare literal would stop at the NUL.
    EXPECT_EQ(LineWords(std::string_view("x\0y", 3)), (Words{"x", "y"}));
}

TEST(WordListWords, AnOverLongLineIsCutAtADelimiterSoNoWordIsInvented) {
    platform::testing::TestFolder folder;
    machine::testing::HeadlessPc machine;
    machine.pc.disk().MapDrive('C', folder.path());
    // The line limit is 32,767 bytes: the last two letters would have begun the next piece.
    const struct {
        std::string text;
        Words words;
        const char* note;
    } cases[] = {
        {std::string(32765, ',') + "abcd\r\ncat", {"abcd", "cat"}, "a word across the limit"},
        {"number," + std::string(32758, ';') + "number", {"number", "number"}, "after other words"},
        {"ox " + std::string(40000, 'x') + " dog", {"ox", "dog"}, "a run longer than the limit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        folder.Put("LONG.LST", c.text);
        // The minimum of 2 letters matters: 32,765 commas plus "ab" fill the limit, and a plain
        // cut there would give "ab" and "cd", both long enough to appear as invented words.
        const auto words = ReadWordListWords(machine.pc, "C:\\LONG.LST", {2, 12}, 4000);
        ASSERT_TRUE(words);
        EXPECT_EQ(*words, c.words);
    }
}

TEST(WordListWords, FileReadWithCommentsLimitsAndSets) {
    platform::testing::TestFolder folder;
    // With lengths 3 to 5, "at" is too short and "horses" too long. The apostrophe of 'tis is not
    // at the start of its line, so it begins a word and not a comment.
    folder.Put("LIST.LST", "' Page 1\r\nat cat horse\r\n\r\nhorses 'tis dog\nfox");
    machine::testing::HeadlessPc machine;
    machine.pc.disk().MapDrive('C', folder.path());

    const auto words = ReadWordListWords(machine.pc, "C:\\list.lst", {3, 5}, 4000);
    ASSERT_TRUE(words);
    EXPECT_EQ(*words, (Words{"cat", "horse", "'tis", "dog", "fox"}));
    // Five words make two whole sets of 2. Sets are numbered from 1, so set 2 holds the third and
    // fourth words.
    EXPECT_EQ(WholeSets(words->size(), 2), 2);
    EXPECT_EQ(SetWords(*words, 2, 2), (Words{"'tis", "dog"}));
    EXPECT_TRUE(SetWords(*words, 2, 3).empty()) << "the fifth word belongs to no set";
    EXPECT_TRUE(SetWords(*words, 2, 0).empty());
    EXPECT_TRUE(SetWords(*words, 0, 1).empty());

    EXPECT_EQ(ReadWordListWords(machine.pc, "C:\\LIST.LST", {3, 5}, 2)->size(), 2u);
    // A missing file gives no value, which differs from an empty file: that gives a value holding
    // no words.
    EXPECT_FALSE(ReadWordListWords(machine.pc, "C:\\NONE.LST", {3, 5}, 4000));
}

}  // namespace
}  // namespace shared

namespace shared {
namespace {

// A list's bytes in memory read exactly as the same bytes in a file: line ends of every kind, a
// missing last line end, NUL bytes, an over-long comment line and an over-long word line.
TEST(WordListReader, BytesInMemoryReadAsTheSameFileOnDisk) {
    platform::testing::TestFolder folder;
    machine::testing::HeadlessPc machine;
    machine.pc.disk().MapDrive('C', folder.path());
    const std::string fixtures[] = {
        "",
        "cat\r\ndog\nfox\rhen",
        "'title\r\n\r\nice^cream don't\r\n",
        std::string("a\0b cd\0ef\r\n", 11),
        "'" + std::string(40000, 'c') + " hidden\r\nseen",
        "ox " + std::string(40000, 'x') + " dog\r\n" + std::string(32765, ',') + "abcd",
    };
    for (const std::string& bytes : fixtures) {
        SCOPED_TRACE(bytes.substr(0, 20));
        folder.Put("LIST.LST", bytes);
        // These limits have to let through the same words as WordListBytesWords does when called
        // without any, or the comparison below would fail for reasons other than the reading.
        const auto from_disk = ReadWordListWords(machine.pc, "C:\\LIST.LST", {1, 36}, SIZE_MAX);
        ASSERT_TRUE(from_disk);
        EXPECT_EQ(WordListBytesWords(bytes), *from_disk);
    }
}

TEST(WordListReader, EveryLineComesOutAndOnlyWordLinesHaveWords) {
    const std::string bytes = "'Animals\r\ncat dog\r\n\r\n'a note\r\nfox";
    WordListReader list = WordListOfBytes(bytes);
    std::vector<Words> lines;
    // The same vector is passed in each time, so NextLine must empty it for a line without words;
    // otherwise "cat dog" would still be there for the blank line after it.
    for (Words words; list.NextLine(words);) lines.push_back(words);
    EXPECT_EQ(lines, (std::vector<Words>{{}, {"cat", "dog"}, {}, {}, {"fox"}}));
    EXPECT_FALSE(list.failed());
}

TEST(WordListWriter, WhatIsWrittenReadsBackWordForWord) {
    const Words words = {"ice cream", "don't", "x-ray", "cat"};
    const std::string bytes = WordListText("Summer words", words);
    // The blank in "ice cream" is written as a caret because a blank is a delimiter and would make
    // two words of it on reading.
    EXPECT_EQ(bytes, "'Summer words\r\nice^cream\r\ndon't\r\nx-ray\r\ncat\r\n");
    EXPECT_EQ(WordListBytesWords(bytes), words);
    EXPECT_EQ(ListTitle(bytes), "Summer words");
}

TEST(WordListWriter, TheTitleIsTheFirstCommentAboveTheWords) {
    struct Case {
        const char* bytes;
        const char* title;
    };
    // Blanks and TABs around the title are trimmed, and a list without a usable comment gives an
    // empty title.
    const Case cases[] = {
        {"'  Dolch nouns \t\r\napple\r\n", "Dolch nouns"},
        {"\r\n'\r\n' Second\r\nword", "Second"},  // empty comments say nothing
        {"word\r\n'footer", ""},                  // a comment below the words is no title
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(ListTitle(c.bytes), c.title);
    }
}

}  // namespace
}  // namespace shared
