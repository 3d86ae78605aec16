// The grade table and percentage of a finished set.
#include <gtest/gtest.h>

#include <string>

#include "tutor/results.h"

namespace tutor {
namespace {

// Feeds pairs of error count and set size to GradeFor and PercentScore and compares the results
// with a table. Many rows sit at the grade limits, which grow with the set size: 20 words allow 2
// errors for an A, 10 words allow 1. Halves round to the even number, so for 5 words R(0.5) = 0
// rules out an A and R(1.5) = 2 lets a C reach 2 errors.
TEST(ResultsGrade, GradeAndPercentForEachSetSize) {
    struct Case {
        int words, errors;
        const char* letters;
        const char* phrase;
        // Goes with the article and not with the length of the phrase: 248 after "an", 240 after
        // "a", so A+ and A share 248.
        int box_right;
        bool poor;
        int percent;
        const char* note;
    };
    const Case cases[] = {
        {5, 0, "A+", "an \"A+\"", 248, false, 100, "perfect"},
        {5, 1, "B", "a \"B\"", 240, false, 80, "a 5-word set has no A: R(0.5) is 0"},
        {5, 2, "C", "a \"C\"", 240, false, 60, "R(1.5) is 2"},
        {5, 3, "F", "an \"F\"", 248, true, 40, "nor a D: R(2.0) is 2"},
        {5, 5, "F", "an \"F\"", 248, true, 0, "every word missed"},
        {10, 1, "A", "an \"A\"", 248, false, 90, ""},
        {10, 2, "B", "a \"B\"", 240, false, 80, ""},
        {10, 3, "C", "a \"C\"", 240, false, 70, ""},
        {10, 4, "D", "a \"D\"", 240, true, 60, "a D is a poor grade"},
        {10, 5, "F", "an \"F\"", 248, true, 50, ""},
        {20, 2, "A", "an \"A\"", 248, false, 90, ""},
        {20, 3, "B", "a \"B\"", 240, false, 85, ""},
        {20, 4, "B", "a \"B\"", 240, false, 80, ""},
        {20, 6, "C", "a \"C\"", 240, false, 70, ""},
        {20, 7, "D", "a \"D\"", 240, true, 65, ""},
        {20, 8, "D", "a \"D\"", 240, true, 60, ""},
        {20, 9, "F", "an \"F\"", 248, true, 55, ""},
        {20, 20, "F", "an \"F\"", 248, true, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.words) + " words, " + std::to_string(c.errors) +
                     " errors: " + c.note);
        const Grade grade = GradeFor(c.errors, c.words);
        EXPECT_EQ(grade.letters, c.letters);
        EXPECT_EQ(grade.phrase, c.phrase);
        EXPECT_EQ(grade.box_right, c.box_right);
        EXPECT_EQ(grade.poor, c.poor);
        // The share of words spelled right: 3 errors in 20 words leave 17 / 20, or 85.
        EXPECT_EQ(PercentScore(c.errors, c.words), c.percent);
    }
}

}  // namespace
}  // namespace tutor
