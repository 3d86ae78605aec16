// The grade table, percentage and score record layout of a finished set.
#include <gtest/gtest.h>

#include <string>

#include "tutor/results.h"

namespace tutor {
namespace {

TEST(ResultsGrade, GradeAndPercentForEachSetSize) {
    struct Case {
        int words, errors;
        const char* letters;
        const char* phrase;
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
        EXPECT_EQ(PercentScore(c.errors, c.words), c.percent);
    }
}

TEST(ResultsGrade, ScoreRecordLayoutByteForByte) {
    const std::string record = BuildScoreRecord({
        .user_name = "Christabella",  // 12 of the 25 name characters
        .word_list_name = "HOLIDAYS.WRD",
        .min_length = 3,
        .max_length = 8,
        .set_number = 7,
        .time_text = " 9:30 A.M.",
        .date_text = "03-15-1991",
        .percent = 80,
        .grade_letters = "B",
        .words_per_set = 5,
    });
    const std::string expected = std::string("Christabella             ") +
                                 "HOLIDAYS.WRD            " + "3 to 8  " + "7  " + " 9:30 A.M." +
                                 "03-15-1991" + "80 " + "B " + "5    " + std::string(15, '\0');
    ASSERT_EQ(record.size(), 105u);
    EXPECT_EQ(record, expected);
}

TEST(ResultsGrade, ScoreRecordCutsLongFields) {
    const std::string record = BuildScoreRecord({
        .user_name = "Bartholomew-Montgomery-Smythe",  // 29 characters
        .word_list_name = "",
        .min_length = 10,
        .max_length = 36,
        .set_number = 1234,
        .time_text = "12:05 A.M.",
        .date_text = "12-31-1999",
        .percent = 100,
        .grade_letters = "A+",
        .words_per_set = 20,
    });
    ASSERT_EQ(record.size(), 105u);
    EXPECT_EQ(record.substr(0, 25), "Bartholomew-Montgomery-Sm");
    EXPECT_EQ(record.substr(25, 24), std::string(24, ' '));
    EXPECT_EQ(record.substr(49, 8), "10 to 36");
    EXPECT_EQ(record.substr(57, 3), "123");
    EXPECT_EQ(record.substr(80, 5), "100A+");
    EXPECT_EQ(record.substr(85, 5), "20   ");
    EXPECT_EQ(record.substr(90), std::string(15, '\0'));
}

TEST(ResultsGrade, ScoreFileUsesFirstEightCharactersOfTheName) {
    EXPECT_EQ(ScoreFileName("C:\\", "Christabella"), "C:\\Christab.DAT");
    EXPECT_EQ(ScoreFileName("D:\\LEXI\\", "Ann"), "D:\\LEXI\\Ann.DAT");
}

TEST(ResultsGrade, RecordCountOfDamagedFiles) {
    struct Case {
        int64_t length;
        int64_t count;
        const char* note;
    };
    const Case cases[] = {
        {0, 0, "new file"},
        {105, 1, ""},
        {9998 * 105, 9998, "the next record is number 9999"},
        {9999 * 105, 9999, "full"},
        {105 + 52, 1, "a fragment under half a record is written over"},
        {105 + 53, 2, "a fragment over half a record counts as one"},
        {104, 1, "a record short of its last byte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + " bytes: " + c.note);
        EXPECT_EQ(ScoreRecordCount(c.length), c.count);
    }
}

}  // namespace
}  // namespace tutor
