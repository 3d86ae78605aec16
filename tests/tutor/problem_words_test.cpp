// The layout of the problem words review screen.
#include "tutor/problem_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tutor {
namespace {

// Fills entries 1 to words with numbered words, has ArrangeForReview rearrange them in place and
// compares the result entry by entry. The problem words go in as entries 1 to errors and must come
// out as one block in the middle, in the same order. The block follows h = (words - errors) / 2
// blank entries: 20 words with 2 errors give h = 9, so entries 10 and 11.
TEST(ProblemWords, ReviewPutsTheWordsInTheMiddleRows) {
    struct Case {
        int words, errors;
        std::vector<int> expected_entries;  // where problem words 1..e end up
        const char* note;
    };
    const Case cases[] = {
        {20, 2, {10, 11}, "h = 9: list rows 13 and 14"},
        {5, 1, {3}, "h = 2: row 13"},
        {5, 5, {1, 2, 3, 4, 5}, "h = 0: all five in the order of missing"},
        {10, 3, {4, 5, 6}, "h = 3"},
        {10, 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, ""},
        {20, 1, {10}, "h = 9 (19 / 2 taken as a whole number)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.words) + " words, " + std::to_string(c.errors) +
                     " problem words: " + c.note);
        std::array<std::string, kMaxSetWords + 1> words;
        for (int i = 1; i <= c.words; ++i) words[i] = "w" + std::to_string(i);
        ArrangeForReview(words, c.errors, c.words);
        // Entry 0 is not used, hence the extra place. Entries not filled below stay empty, which
        // is what the review must leave around the block.
        std::vector<std::string> expected(kMaxSetWords + 1);
        for (int k = 0; k < c.errors; ++k)
            expected[c.expected_entries[k]] = "w" + std::to_string(k + 1);
        for (int i = c.words + 1; i <= kMaxSetWords; ++i) expected[i] = words[i];
        for (int i = 1; i <= kMaxSetWords; ++i) {
            SCOPED_TRACE("entry " + std::to_string(i));
            EXPECT_EQ(words[i], expected[i]);
        }
    }
}

}  // namespace
}  // namespace tutor
