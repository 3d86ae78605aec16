/*
 * Fills a LearnerProgress from the records kept on a learner: scores, problem words and word
 * history. Each Add function fills its own part and can run without the others. Scores and the
 * skipped counts add up over several calls, while the missed words, wrong positions and word
 * states are replaced. Word-list names and problem words are converted from code page 437 to UTF-8
 * on the way in. Counts are gathered in a map and ranked by MostFirst.
 */
#include "worksheets/progress_from_records.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>

#include "platform/cp437.h"
#include "shared/mastery.h"
#include "shared/wrong_letters.h"

namespace worksheets {
namespace {

constexpr int kMinutesPerHour = 60;
constexpr int kHoursPerHalfDay = 12;

// " 9:30 A.M." -> 570, "12:05 A.M." -> 5
int MinuteOfDay(const std::string& time_text) {
    int hour = 0, minute = 0;
    char half = 'A';
    // The blanks in the format skip any spaces, and one letter is enough to tell the half of the
    // day. Text that does not give all three parts counts as midnight.
    if (std::sscanf(time_text.c_str(), " %d:%d %c", &hour, &minute, &half) != 3) return 0;
    // Hour 12 becomes 0 before the half day is added, so 12:05 P.M. is 0 + 12 hours and 5 minutes,
    // 725, and not 24:05.
    hour %= kHoursPerHalfDay;
    if (half == 'P' || half == 'p') hour += kHoursPerHalfDay;
    return hour * kMinutesPerHour + minute;
}

// Positions count from 1, byte by byte. "cat" answered as "cut" gives 2; an answer that stops
// early, "ca", gives 3, the first letter not there; "catt" gives 4, one past the word.
int FirstWrongPosition(std::string_view word, std::string_view answer) {
    size_t i = 0;
    while (i < word.size() && i < answer.size() && word[i] == answer[i]) ++i;
    return static_cast<int>(i) + 1;
}

// The map yields its keys in ascending order and the stable sort keeps that among equal counts:
// {1: 2, 3: 2, 5: 4} comes out as 5, 1, 3. Row must take its key first and its count second.
template <typename Key, typename Row>
std::vector<Row> MostFirst(const std::map<Key, int>& counts) {
    std::vector<Row> rows;
    for (const auto& [key, count] : counts) rows.push_back({key, count});
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return a.count > b.count; });
    return rows;
}

}  // namespace

ScorePoint ScorePointOf(const shared::ScoreRecord& record) {
    ScorePoint point;
    // The record's date has the month first, then the day, then the year.
    std::sscanf(record.date_text.c_str(), "%d-%d-%d", &point.month, &point.day, &point.year);
    point.minute_of_day = MinuteOfDay(record.time_text);
    point.word_list = platform::Cp437ToUtf8(record.word_list_name);
    point.set = record.set_number;
    point.words_per_set = record.words_per_set;
    point.percent = record.percent;
    point.grade = record.grade_letters;
    return point;
}

// Points are appended in file order; FigureProgress does the sorting later.
void AddScoreRecords(LearnerProgress& progress, const shared::ScoreRecords& records) {
    for (const shared::ScoreRecord& record : records.records)
        progress.scores.push_back(ScorePointOf(record));
    progress.skipped_scores += records.skipped;
}

void AddProblemWords(LearnerProgress& progress, const shared::ProblemWordsFile& file) {
    std::map<std::string, int> counts;
    // Repeated entries are what is counted here: a word listed three times in the file gets a
    // count of 3.
    for (const shared::ProblemWord& word : file.words) ++counts[platform::Cp437ToUtf8(word.word)];
    progress.missed = MostFirst<std::string, WordCount>(counts);
    progress.skipped_problem_lines += file.skipped;
}

void AddWordHistory(LearnerProgress& progress, const shared::WordHistory& history) {
    // Wrong answers and refused letters go into one tally by position, so a single attempt can add
    // several counts.
    std::map<int, int> counts;
    for (const shared::WordAttempt& attempt : history.attempts) {
        for (const std::string& answer : attempt.wrong_answers)
            ++counts[FirstWrongPosition(attempt.word, answer)];
        for (const shared::RefusedLetter& refused : attempt.refused_letters)
            ++counts[refused.position];
    }
    progress.wrong_positions = MostFirst<int, PositionCount>(counts);
    // Cut only after ranking, so the most frequent positions stay; at the cut, equal counts favour
    // the earlier position.
    if (progress.wrong_positions.size() > kWrongPositionsShown)
        progress.wrong_positions.resize(kWrongPositionsShown);
}

void AddWordStates(LearnerProgress& progress, const shared::WordHistory& history, int today) {
    WordStates& states = progress.word_states;
    // Cleared first, so a second call does not add to the lists and counts of an earlier one.
    states = {};
    if (history.attempts.empty()) return;
    states.kept = true;
    // `today` counts days from 1 January 1970, like DayNumber. For day 40, 10 February 1970, the
    // month starts at day 31, so words mastered on days 31 to 40 are listed as this month's.
    const std::chrono::year_month_day date{std::chrono::sys_days(std::chrono::days(today))};
    const int month_start = static_cast<int>(
        std::chrono::sys_days(date.year() / date.month() / 1).time_since_epoch().count());
    for (const shared::WordProgress& word : shared::WordProgressOf(history)) {
        if (word.state == shared::WordState::Learning) ++states.learning;
        // Words in any state other than Learning or Mastered add to neither count.
        if (word.state != shared::WordState::Mastered) continue;
        ++states.mastered;
        if (word.mastered_day >= month_start && word.mastered_day <= today)
            states.mastered_this_month.push_back(word.word);
    }
    for (const shared::LetterTally& letter :
         shared::LettersMostOftenWrong(history, kWrongLettersShown))
        states.wrong_letters.push_back({letter.letter, letter.times});
}

}  // namespace worksheets
