// The fixed-length score record: its one formatter and its reader.
#include "shared/score_records.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

#include "machine/rounding.h"
#include "shared/learner.h"
#include "shared/text_lines.h"

namespace shared {
namespace {

// Offsets and widths of the record's fields, in file order.
struct FieldSpan {
    // The writer goes by width alone and the reader by offset as well, so the two must agree: each
    // offset is the sum of the widths before it, for instance 25 + 24 = 49 for the length range.
    size_t offset;
    size_t width;
};
constexpr FieldSpan kUserName{0, 25};
constexpr FieldSpan kWordListName{25, 24};
constexpr FieldSpan kLengthRange{49, 8};
constexpr FieldSpan kSetNumber{57, 3};
constexpr FieldSpan kTimeText{60, 10};
constexpr FieldSpan kDateText{70, 10};
constexpr FieldSpan kPercent{80, 3};
constexpr FieldSpan kGradeLetters{83, 2};
constexpr FieldSpan kWordsPerSet{85, 5};
constexpr std::string_view kRangeJoin = " to ";
constexpr int kMaxPercent = 100;
constexpr std::array<std::string_view, 6> kGrades = {"A+", "A", "B", "C", "D", "F"};

// Adds exactly field.width bytes, cutting longer text and filling shorter text with blanks. The
// offset is not consulted, so a field lands in its place only when the calls are made in file
// order.
void AppendFixed(std::string& record, std::string_view text, FieldSpan field) {
    std::string value(text.substr(0, std::min(text.size(), field.width)));
    value.resize(field.width, ' ');
    record += value;
}

// The result is a view into `record`, which must outlive it. Blanks are dropped at the right end
// only, and a field of nothing but blanks comes back empty.
std::string_view FieldOf(std::string_view record, FieldSpan field) {
    std::string_view text = record.substr(field.offset, field.width);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// Plain decimal digits and nothing else, as the tutor writes its numbers.
std::optional<int> Number(std::string_view text) {
    // from_chars alone would accept a leading minus sign; the digit test keeps every number
    // returned at zero or above.
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// MM-DD-YYYY with a month and a day that exist somewhere in the calendar.
bool IsDate(std::string_view text) {
    // The length is tested first so that the indexing and the cuts below stay inside the text. The
    // day is not compared with its month: 02-31-1999 passes.
    if (text.size() != 10 || text[2] != '-' || text[5] != '-') return false;
    const auto month = Number(text.substr(0, 2));
    const auto day = Number(text.substr(3, 2));
    const auto year = Number(text.substr(6, 4));
    return month && day && year && *month >= 1 && *month <= 12 && *day >= 1 && *day <= 31;
}

bool IsText(std::string_view text) {
    return !HasControlByte(text);
}

// Needs a whole record, since FieldOf throws when an offset lies past the end of the bytes. One
// unacceptable field refuses the record.
std::optional<ScoreRecord> ReadRecord(std::string_view bytes) {
    ScoreRecord record;
    record.user_name = FieldOf(bytes, kUserName);
    record.word_list_name = FieldOf(bytes, kWordListName);
    record.time_text = FieldOf(bytes, kTimeText);
    record.date_text = FieldOf(bytes, kDateText);
    record.grade_letters = FieldOf(bytes, kGradeLetters);
    // The word list name may be empty; the user name and the time may not. The date and the grade
    // need no test for control bytes, as only digits with dashes and the listed grades get
    // through.
    if (record.user_name.empty() || !IsText(record.user_name) || !IsText(record.word_list_name) ||
        record.time_text.empty() || !IsText(record.time_text) || !IsDate(record.date_text) ||
        std::find(kGrades.begin(), kGrades.end(), record.grade_letters) == kGrades.end())
        return std::nullopt;

    const std::string_view range = FieldOf(bytes, kLengthRange);
    const size_t join = range.find(kRangeJoin);
    if (join == std::string_view::npos) return std::nullopt;
    // "3 to 12" has the join at 1, so the numbers are cut from "3" and from "12", four characters
    // further on.
    const auto min_length = Number(range.substr(0, join));
    const auto max_length = Number(range.substr(join + kRangeJoin.size()));
    const auto set_number = Number(FieldOf(bytes, kSetNumber));
    const auto percent = Number(FieldOf(bytes, kPercent));
    const auto words_per_set = Number(FieldOf(bytes, kWordsPerSet));
    // The optionals are tested before they are dereferenced. A percent of 0 is a valid score, but
    // a set of 0 words is refused.
    if (!min_length || !max_length || !set_number || !percent || !words_per_set ||
        *percent > kMaxPercent || *words_per_set == 0)
        return std::nullopt;
    record.min_length = *min_length;
    record.max_length = *max_length;
    record.set_number = *set_number;
    record.percent = *percent;
    record.words_per_set = *words_per_set;
    return record;
}

}  // namespace

std::string FormatScoreRecord(const ScoreRecord& r) {
    std::string record;
    record.reserve(kScoreRecordLength);
    AppendFixed(record, r.user_name, kUserName);
    AppendFixed(record, r.word_list_name, kWordListName);
    AppendFixed(
        record,
        std::to_string(r.min_length) + std::string(kRangeJoin) + std::to_string(r.max_length),
        kLengthRange);
    AppendFixed(record, std::to_string(r.set_number), kSetNumber);
    AppendFixed(record, r.time_text, kTimeText);
    AppendFixed(record, r.date_text, kDateText);
    AppendFixed(record, std::to_string(r.percent), kPercent);
    AppendFixed(record, r.grade_letters, kGradeLetters);
    AppendFixed(record, std::to_string(r.words_per_set), kWordsPerSet);
    // The fields end at byte 90. Without the filling up to 105 the next record appended would
    // start too early, and the reader, which steps by the full length, would read it out of place.
    record.resize(kScoreRecordLength, '\0');
    return record;
}

ScoreRecords ParseScoreRecords(std::string_view bytes) {
    ScoreRecords result;
    // The step is fixed whatever a record holds, so damage inside one does not shift the next.
    // With 220 bytes, records start at 0 and 105, and the 10 bytes at 210 are counted as skipped.
    for (size_t at = 0; at < bytes.size(); at += kScoreRecordLength) {
        const std::string_view raw = bytes.substr(at, kScoreRecordLength);
        std::optional<ScoreRecord> record;
        if (raw.size() == kScoreRecordLength) record = ReadRecord(raw);
        if (record)
            result.records.push_back(std::move(*record));
        else
            ++result.skipped;
    }
    return result;
}

std::string ScoreFileName(std::string_view data_directory, std::string_view user_name) {
    return LearnerFile(data_directory, user_name, ext::kScores);
}

int64_t ScoreRecordCount(int64_t length_bytes) {
    // The cast keeps the fraction that an integer division would drop: 262 bytes give 2.495 and
    // count as 2, 263 give 2.505 and count as 3. An exact half cannot occur, because the record
    // length is odd.
    return machine::RoundHalfEven(static_cast<double>(length_bytes) / kScoreRecordLength);
}

}  // namespace shared
