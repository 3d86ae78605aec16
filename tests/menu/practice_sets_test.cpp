// The times the score records and the word history write, read as minutes of the day at the ends
// of the clock (midnight and noon are where a 12-hour clock is easy to get wrong), and shown again
// as the score records show them; and a Tutor-mode set among the Test-mode records by its time.
#include "menu/practice_sets.h"

#include <gtest/gtest.h>

#include "menu/score_table.h"

namespace menu {
namespace {

TEST(PracticeTimes, MinutesOfTheDayAtTheEndsOfTheClock) {
    const std::pair<const char*, int> cases[] = {
        {"12:00 A.M.", 0},   {"12:59 A.M.", 59},   {" 1:00 A.M.", 60},
        {"11:59 A.M.", 719}, {"12:00 P.M.", 720},  {"12:59 P.M.", 779},
        {" 1:00 P.M.", 780}, {"11:59 P.M.", 1439}, {"00:00:00", 0},
        {"12:00:00", 720},   {"23:59:59", 1439},   {"13:00 P.M.", -1},
        {" 0:30 A.M.", -1},  {"24:00:00", -1},     {"10:60:00", -1},
        {"10:42", -1},       {"10:42 a.m.", -1},   {"", -1},
    };
    for (const auto& [text, minute] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(MinuteOfDay(text), minute);
    }
}

TEST(PracticeTimes, HistoryTimesShownAsTheScoreRecordsShowThem) {
    const std::pair<const char*, const char*> cases[] = {
        {"00:05:00", "12:05 A.M."}, {"09:30:59", " 9:30 A.M."}, {"11:59:00", "11:59 A.M."},
        {"12:00:00", "12:00 P.M."}, {"13:07:00", " 1:07 P.M."}, {"23:59:00", "11:59 P.M."},
        {"later", "later"},
    };
    for (const auto& [history, record] : cases) {
        SCOPED_TRACE(history);
        EXPECT_EQ(RecordStyleTime(history), record);
    }
}

// A Tutor-mode set goes between the Test-mode records by its day and minute, noon after morning.
TEST(PracticeTimes, ATutorSetTakesItsPlaceAmongTheRecords) {
    ScoreTable table;
    for (const char* time : {"12:30 P.M.", "11:50 A.M."}) {  // newest first
        ScoreRow row;
        row.date = "03-10-2026";
        row.time = time;
        table.rows.push_back(row);
    }
    shared::WordHistory history;
    shared::WordAttempt attempt;
    attempt.date = "03-10-2026";
    attempt.time = "12:10:00";
    attempt.word_list = "WORDS.LST";
    attempt.set = 2;
    attempt.mode = shared::DrillMode::Tutor;
    attempt.word = "cat";
    history.attempts.push_back(attempt);
    AddTutorSets(table, history);
    std::vector<std::string> times;
    for (const ScoreRow& row : table.rows) times.push_back(row.time);
    EXPECT_EQ(times, (std::vector<std::string>{"12:30 P.M.", "12:10 P.M.", "11:50 A.M."}));
    EXPECT_EQ(table.rows[1].mode, shared::DrillMode::Tutor);
}

}  // namespace
}  // namespace menu
