// The score record: its byte layout, its file name and record count, and reading back files
// with damaged records.
#include "shared/score_records.h"

#include <gtest/gtest.h>

#include <string>

namespace shared {
namespace {

// Pins the fixed-width score record from both sides: FormatScoreRecord is held against literal
// bytes, and ParseScoreRecords must give back what was formatted and step over damage. One sample
// record is the good data for most of the tests, so new values here also change the literal bytes
// in the layout test. File names and record counts are checked with plain values, the count worked
// out from a byte length alone, so no test here opens a file.
ScoreRecord Christabella() {
    return {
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
    };
}

// EXPECT rather than ASSERT lets one run report each field that differs. A field added to
// ScoreRecord has to be added here too, or the tests that read records back would not notice its
// loss.
void ExpectSameRecord(const ScoreRecord& actual, const ScoreRecord& expected) {
    EXPECT_EQ(actual.user_name, expected.user_name);
    EXPECT_EQ(actual.word_list_name, expected.word_list_name);
    EXPECT_EQ(actual.min_length, expected.min_length);
    EXPECT_EQ(actual.max_length, expected.max_length);
    EXPECT_EQ(actual.set_number, expected.set_number);
    EXPECT_EQ(actual.time_text, expected.time_text);
    EXPECT_EQ(actual.date_text, expected.date_text);
    EXPECT_EQ(actual.percent, expected.percent);
    EXPECT_EQ(actual.grade_letters, expected.grade_letters);
    EXPECT_EQ(actual.words_per_set, expected.words_per_set);
}

TEST(ScoreRecords, LayoutByteForByte) {
    const std::string record = FormatScoreRecord(Christabella());
    // Text fields are padded on the right with blanks to widths 25, 24, 8, 3, 10, 10, 3, 2 and 5,
    // so they begin at offsets 0, 25, 49, 57, 60, 70, 80, 83 and 85. Fifteen zero bytes from
    // offset 90 bring the record to 105.
    const std::string expected = std::string("Christabella             ") +
                                 "HOLIDAYS.WRD            " + "3 to 8  " + "7  " + " 9:30 A.M." +
                                 "03-15-1991" + "80 " + "B " + "5    " + std::string(15, '\0');
    ASSERT_EQ(record.size(), 105u);
    EXPECT_EQ(record, expected);
}

TEST(ScoreRecords, LongFieldsAreCut) {
    const std::string record = FormatScoreRecord({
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
    // The size must hold whatever the fields contain: one field running over its width would shift
    // the fields behind it and each later record in the file.
    ASSERT_EQ(record.size(), 105u);
    EXPECT_EQ(record.substr(0, 25), "Bartholomew-Montgomery-Sm");
    EXPECT_EQ(record.substr(25, 24), std::string(24, ' '));
    EXPECT_EQ(record.substr(49, 8), "10 to 36");
    // The cut keeps the leading digits, so set 1234 is stored as 123 and reads back below as a
    // valid but different number.
    EXPECT_EQ(record.substr(57, 3), "123");
    // Both fields fill their widths, leaving no blank between them, so a reader has to go by
    // offsets and not by blanks.
    EXPECT_EQ(record.substr(80, 5), "100A+");
    EXPECT_EQ(record.substr(85, 5), "20   ");
    EXPECT_EQ(record.substr(90), std::string(15, '\0'));

    const ScoreRecords read = ParseScoreRecords(record);
    ASSERT_EQ(read.records.size(), 1u);
    EXPECT_EQ(read.records[0].user_name, "Bartholomew-Montgomery-Sm");
    EXPECT_EQ(read.records[0].set_number, 123);
}

TEST(ScoreRecords, FileUsesFirstEightCharactersOfTheName) {
    // Twelve characters are cut to eight, while a shorter name such as Ann is used as it is,
    // without padding.
    EXPECT_EQ(ScoreFileName("C:\\", "Christabella"), "C:\\Christab.DAT");
    EXPECT_EQ(ScoreFileName("D:\\LEXI\\", "Ann"), "D:\\LEXI\\Ann.DAT");
}

TEST(ScoreRecords, RecordCountOfDamagedFiles) {
    struct Case {
        int64_t length;
        int64_t count;
        const char* note;
    };
    // The count is the length divided by 105, rounded to the nearest whole: 157 bytes are 1.495
    // records and give 1, 158 bytes are 1.505 and give 2.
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

TEST(ScoreRecords, ReadBackWhatWasWritten) {
    ScoreRecord second = Christabella();
    second.set_number = 12;
    second.percent = 100;
    second.grade_letters = "A+";
    second.time_text = "12:05 P.M.";
    const ScoreRecords read =
        ParseScoreRecords(FormatScoreRecord(Christabella()) + FormatScoreRecord(second));
    EXPECT_EQ(read.skipped, 0);
    ASSERT_EQ(read.records.size(), 2u);
    ExpectSameRecord(read.records[0], Christabella());
    ExpectSameRecord(read.records[1], second);
}

TEST(ScoreRecords, DamagedRecordsAreSkippedAndCounted) {
    const std::string good = FormatScoreRecord(Christabella());
    // Overwrites as many bytes as it is given, so the copy stays 105 bytes long and only the field
    // at that offset is damaged.
    auto with = [&good](size_t offset, std::string_view bytes) {
        std::string record = good;
        record.replace(offset, bytes.size(), bytes);
        return record;
    };
    struct Case {
        std::string damaged;
        const char* note;
    };
    const Case cases[] = {
        {std::string(105, '\0'), "the zero bytes of a gap left by a torn file"},
        {good.substr(0, 60), "a torn last record"},
        {with(0, std::string(25, ' ')), "no user name"},
        {with(3, std::string(1, '\x01')), "a binary byte in the name"},
        {with(49, "3 - 8   "), "a length range without \" to \""},
        {with(57, "x  "), "a set number that is no number"},
        {with(57, " 7 "), "a number with a blank before it"},
        {with(70, "13-15-1991"), "month 13"},
        {with(70, "03/15/1991"), "a date of another form"},
        {with(80, "101"), "more than 100 per cent"},
        {with(83, "E "), "no such grade"},
        {with(85, "0    "), "a set of no words"},
        {std::string(105, 'x'), "a file of another kind"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        // The damaged record between two good ones, except a torn one, which can only end a file.
        const bool torn = c.damaged.size() < 105;
        // The good record behind the damage starts at byte 210 and is found only if the reader
        // steps on by a whole record. Behind a torn piece of 60 bytes it would start at 165, off
        // the 105-byte grid.
        const std::string bytes = good + c.damaged + (torn ? "" : good);
        const ScoreRecords read = ParseScoreRecords(bytes);
        EXPECT_EQ(read.skipped, 1);
        ASSERT_EQ(read.records.size(), torn ? 1u : 2u);
        for (const ScoreRecord& record : read.records) ExpectSameRecord(record, Christabella());
    }
}

TEST(ScoreRecords, TheUnwrittenTailIsNotRead) {
    std::string record = FormatScoreRecord(Christabella());
    // Fifteen characters replace the fifteen zero bytes, so the length stays 105 and only the
    // content of the tail changes.
    record.replace(90, 15, "anything at all");
    EXPECT_EQ(ParseScoreRecords(record).records.size(), 1u);
    EXPECT_EQ(ParseScoreRecords("").skipped, 0);
}

}  // namespace
}  // namespace shared
