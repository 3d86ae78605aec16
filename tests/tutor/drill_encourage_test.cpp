// The praise after each word: which message a count of first-go words gets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tutor/encourage.h"

namespace tutor {
namespace {

using Lines = std::vector<std::string>;

// The message depends on both numbers. A count equal to the set size gets "them all," whatever the
// size, and otherwise the count decides: 5 of 5 is the whole set, while 5 of 10 is "Five right
// now,". Counts of 0 and 21 give no lines.
TEST(DrillEncourage, MessageForCountAndSetSize) {
    struct Case {
        int count, words;
        Lines lines;
        const char* note;
    };
    const Case cases[] = {
        {1, 5, {"Correct,", "that's one", "right,"}, ""},
        {2, 20, {"Correct!", "Two right,"}, "a two-line message"},
        {5, 5, {"You got", "them all,"}, "a whole 5-word set"},
        {5, 10, {"Excellent!", "Five right", "now,"}, ""},
        {10, 10, {"You got", "them all,"}, "a whole 10-word set"},
        {10, 20, {"You got", "half so far,"}, "halfway through 20"},
        {19, 20, {"One less", "than PERFECT,"}, ""},
        {20, 20, {"You got", "them all,"}, ""},
        {4, 5, {"Terrific!", "You're up", "to four,"}, "last word of a set with one miss"},
        {21, 20, {}, "nothing past 20"},
        {0, 5, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " of " + std::to_string(c.words) + ": " + c.note);
        EXPECT_EQ(EncouragementLines(c.count, c.words), c.lines);
    }
}

TEST(DrillEncourage, PerfectTenWordSetEndsWithThemAll) {
    // The range takes in 5, the count that ends with "them all," in a five-word set and must not
    // do so here.
    for (int count = 1; count <= 9; ++count) {
        SCOPED_TRACE(count);
        const Lines lines = EncouragementLines(count, 10);
        // This has to stop the test, because back() on an empty vector is undefined.
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines.back(), "them all,");
    }
    EXPECT_EQ(EncouragementLines(10, 10), (Lines{"You got", "them all,"}));
}

}  // namespace
}  // namespace tutor
