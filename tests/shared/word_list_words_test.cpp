// The words of a word list as the tutor takes them: comment lines, delimiters, carets, limits
// and whole sets.
#include "shared/word_list_words.h"

#include <gtest/gtest.h>

#include "tests/machine/pc_fixture.h"
#include "tests/platform/disk_test_folder.h"

namespace shared {
namespace {

using Words = std::vector<std::string>;

TEST(WordListWords, LinesCutAtTheDelimiters) {
    struct Case {
        const char* line;
        Words words;
    };
    const Case cases[] = {
        {"cat, dog;bird", {"cat", "dog", "bird"}},    {"abc123def", {"abc", "def"}},
        {"well-known it's", {"well-known", "it's"}},  {"ice^cream", {"ice cream"}},
        {"a\tb\"c\fd\be", {"a", "b", "c", "d", "e"}}, {"  ,;  ", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(LineWords(c.line), c.words);
    }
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
        const auto words = ReadWordListWords(machine.pc, "C:\\LONG.LST", {2, 12}, 4000);
        ASSERT_TRUE(words);
        EXPECT_EQ(*words, c.words);
    }
}

TEST(WordListWords, FileReadWithCommentsLimitsAndSets) {
    platform::testing::TestFolder folder;
    folder.Put("LIST.LST", "' Page 1\r\nat cat horse\r\n\r\nhorses 'tis dog\nfox");
    machine::testing::HeadlessPc machine;
    machine.pc.disk().MapDrive('C', folder.path());

    const auto words = ReadWordListWords(machine.pc, "C:\\list.lst", {3, 5}, 4000);
    ASSERT_TRUE(words);
    EXPECT_EQ(*words, (Words{"cat", "horse", "'tis", "dog", "fox"}));
    EXPECT_EQ(WholeSets(words->size(), 2), 2);
    EXPECT_EQ(SetWords(*words, 2, 2), (Words{"'tis", "dog"}));
    EXPECT_TRUE(SetWords(*words, 2, 3).empty()) << "the fifth word belongs to no set";
    EXPECT_TRUE(SetWords(*words, 2, 0).empty());
    EXPECT_TRUE(SetWords(*words, 0, 1).empty());

    EXPECT_EQ(ReadWordListWords(machine.pc, "C:\\LIST.LST", {3, 5}, 2)->size(), 2u);
    EXPECT_FALSE(ReadWordListWords(machine.pc, "C:\\NONE.LST", {3, 5}, 4000));
}

}  // namespace
}  // namespace shared
