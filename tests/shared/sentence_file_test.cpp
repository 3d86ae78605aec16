// The sentence file beside a word list: its lines, its name and the look-up of a word.
#include "shared/sentence_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shared {
namespace {

// Checks the text format that gives a word its sentence, one pair to a line with a TAB between.
// ParseSentenceFile keeps the good lines in file order and counts the others, and FindSentence
// searches what was kept. FormatSentenceLine and SentenceFileName are checked for writing a line
// and for naming the file. Everything runs on strings in memory.
TEST(SentenceFile, LinesReadAndSkipped) {
    // Exactly at the limit; the case with one more letter must lose the whole line, not have its
    // sentence cut.
    const std::string long_sentence(kMaxSentenceLength, 's');
    struct Case {
        std::string bytes;
        std::vector<std::string> words;
        int skipped;
        const char* note;
    };
    // An empty line counts as skipped here, unlike in the word history. The text with a NUL needs
    // its explicit length, since a string built from the bare literal would end at the NUL.
    const Case cases[] = {
        {"cat\tThe cat sat.\r\ndog\tA dog ran.\r\n", {"cat", "dog"}, 0, "CR LF"},
        {"cat\tThe cat sat.\ndog\tA dog ran.", {"cat", "dog"}, 0, "LF and no last line end"},
        {"cat The cat sat.\r\ndog\tA dog ran.\r\n", {"dog"}, 1, "no TAB"},
        {"\tNobody.\r\ndog\tA dog ran.\r\n", {"dog"}, 1, "an empty word"},
        {"ice cream\tIce cream melts.\r\n", {}, 1, "a word holding a blank"},
        {"ice^cream\tIce cream melts.\r\n", {"ice^cream"}, 0, "the caret of word lists"},
        {"cat\t\r\n", {}, 1, "no sentence"},
        {"cat\t" + long_sentence + "\r\n", {"cat"}, 0, "160 characters"},
        {"cat\t" + long_sentence + "s\r\n", {}, 1, "161 characters"},
        {"cat\tThe\tcat.\r\n", {}, 1, "a second TAB"},
        {std::string("c\0t\tThe cat.\r\n", 13), {}, 1, "a NUL"},
        {"\r\n\r\ncat\tThe cat sat.\r\n", {"cat"}, 2, "empty lines"},
        {"", {}, 0, "an empty file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        const SentenceFile file = ParseSentenceFile(c.bytes);
        std::vector<std::string> words;
        for (const SentenceLine& line : file.lines) words.push_back(line.word);
        EXPECT_EQ(words, c.words);
        EXPECT_EQ(file.skipped, c.skipped);
    }
}

TEST(SentenceFile, FormattedLinesReadBack) {
    const std::string line = FormatSentenceLine("cat", "The cat sat on the mat.");
    EXPECT_EQ(line, "cat\tThe cat sat on the mat.\r\n");
    // The same line twice gives two entries: the parser keeps duplicates and leaves the choice to
    // FindSentence.
    const SentenceFile file = ParseSentenceFile(line + line);
    ASSERT_EQ(file.lines.size(), 2u);
    EXPECT_EQ(file.lines[0].word, "cat");
    EXPECT_EQ(file.lines[0].sentence, "The cat sat on the mat.");
}

TEST(SentenceFile, NameBesideTheWordList) {
    struct Case {
        const char* list;
        const char* expected;
    };
    // The extension is replaced, or added where there is none, and the base name is cut to eight
    // characters: HOLIDAYS1 becomes HOLIDAYS. A dot in a folder name, as in MY.DIR, starts no
    // extension.
    const Case cases[] = {
        {"C:\\LISTS\\ANIMALS.LST", "C:\\LISTS\\ANIMALS.SEN"},
        {"animals.lst", "animals.SEN"},
        {"HOLIDAYS", "HOLIDAYS.SEN"},
        {"C:HOLIDAYS1.W", "C:HOLIDAYS.SEN"},
        {"C:\\MY.DIR\\LIST", "C:\\MY.DIR\\LIST.SEN"},
        {"D:\\", "D:\\.SEN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(SentenceFileName(c.list), c.expected);
    }
}

TEST(SentenceFile, FindIgnoresLetterCaseAndTakesTheFirstLine) {
    const SentenceFile file = ParseSentenceFile(
        "Cat\tThe cat sat.\r\ncat\tA second cat.\r\nice^cream\tIce cream melts.\r\n");
    struct Case {
        const char* word;
        const char* sentence;  // nullptr: none
    };
    // A blank and a caret match each other, so either spelling finds the line written with a
    // caret. The whole word has to match: neither the shorter "ca" nor the longer "cats" finds
    // "cat".
    const Case cases[] = {
        {"cat", "The cat sat."},
        {"CAT", "The cat sat."},
        {"ice cream", "Ice cream melts."},
        {"ICE^CREAM", "Ice cream melts."},
        {"ca", nullptr},
        {"cats", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        const std::string* found = FindSentence(file, c.word);
        if (c.sentence == nullptr) {
            EXPECT_EQ(found, nullptr);
        } else {
            // ASSERT ends the test here on a null pointer, before the next line reads through it.
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(*found, c.sentence);
        }
    }
}

}  // namespace
}  // namespace shared
