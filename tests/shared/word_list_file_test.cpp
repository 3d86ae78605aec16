// The paged word list file written whole in memory, as the menu's list editor writes it: the
// processor's layout under a title of its own, read back word for word, with its title and the
// set size its header gives. (The layout line by line is pinned by the processor's tests.)
#include "shared/word_list_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "shared/word_list_words.h"

namespace shared {
namespace {

using Words = std::vector<std::string>;

std::string Repeat(const std::string& text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) result += text;
    return result;
}

const std::string kFooter = "\r\n\r\n'Page 1 \r\n\f\r\n";

TEST(PagedWordList, TheProcessorsLayoutUnderTheTitle) {
    const Words words = {"dog", "cat", "ice cream", "goldfish"};
    EXPECT_EQ(PagedWordListText("Our pets", words, 3),
              "\r\n\r\n'" + std::string(36, ' ') + "Our pets\r\n\r\n'" + std::string(32, ' ') +
                  "3 Words Per Set\r\n\r\n(1) dog cat ice^cream \r\n(2) goldfish   \r\n" +
                  Repeat("\r\n", 53) + kFooter);
}

TEST(PagedWordList, NoTitleNoTitleLine) {
    EXPECT_EQ(PagedWordListText("", {"sun"}),
              "\r\n\r\n'" + std::string(32, ' ') + "10 Words Per Set\r\n\r\n(1) sun " +
                  std::string(9, ' ') + "\r\n" + Repeat("\r\n", 54) + kFooter);
}

TEST(PagedWordList, WhatIsWrittenReadsBackWordForWordWithItsTitleAndSetSize) {
    struct Case {
        const char* title;
        int per_set;
        size_t count;
        const char* note;
    };
    const Case cases[] = {
        {"Summer words", 7, 25, "sets of 7, the last one short"},
        {"", 10, 3, "no title"},
        {"Words Processed From STORY.TXT", 12, 700, "continuation lines, several pages"},
        {"5 Words Per Set", 5, 5, "a title that looks like the set size line"},
    };
    const Words kinds = {"ice cream", "don't",  "x-ray", "caf\x82", std::string(40, 'z'),
                         "a",         "'quote", "end^",  "p\xa4"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        Words words;
        for (size_t i = 0; i < c.count; ++i)
            words.push_back(kinds[i % kinds.size()] + std::string(i / kinds.size(), 'q'));
        // A list's words hold blanks, never carets: those are how a file writes blanks.
        for (std::string& word : words) std::replace(word.begin(), word.end(), '^', ' ');
        const std::string bytes = PagedWordListText(c.title, words, c.per_set);
        EXPECT_EQ(WordListBytesWords(bytes, {1, std::numeric_limits<int>::max()}), words);
        const std::string title = c.title;
        EXPECT_EQ(ListTitle(bytes), title == "5 Words Per Set" ? "" : title);
        EXPECT_EQ(ListSetSize(bytes), c.per_set);
    }
}

TEST(PagedWordList, TheSetSizeLineAndTheHeaderThatHoldsIt) {
    struct Case {
        const char* comment;
        std::optional<int> size;
    };
    const Case cases[] = {
        {"   10 Words Per Set", 10},        {"5 Words Per Set  ", 5},
        {"Words Per Set", std::nullopt},    {"0 Words Per Set", std::nullopt},
        {"x5 Words Per Set", std::nullopt}, {"123456 Words Per Set", std::nullopt},
        {"10 words per set", std::nullopt}, {"Summer words", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.comment);
        EXPECT_EQ(SetSizeLine(c.comment), c.size);
    }
    EXPECT_EQ(ListSetSize("'Animals\r\ncat\r\n' 5 Words Per Set\r\n"), std::nullopt)
        << "below the words it is no header";
    EXPECT_EQ(ListSetSize("'Animals\r\ncat\r\n"), std::nullopt);
}

}  // namespace
}  // namespace shared
