// The mastery rules, in one place.
#include "shared/mastery.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <unordered_map>

namespace shared {
namespace {

// Relies on kBoxDays being in ascending order: the first entry above box_days is the next box, so
// 3 gives 7. From 14 there is none and the word stays at 14.
int NextBox(int box_days) {
    for (int days : kBoxDays)
        if (days > box_days) return days;
    return kBoxDays[std::size(kBoxDays) - 1];
}

// Expects at most one call per word and day, in rising day order, which Add sees to. Right on each
// due day from day 100, a new word is due on 101, 104, 111 and 125, and is mastered on 125.
void ApplySession(WordProgress& p, int day, bool right_first_time) {
    p.last_day = day;
    if (p.state == WordState::Mastered && right_first_time) return;
    // A miss also takes a mastered word back to learning. mastered_day keeps its old value then,
    // so it means something only while the state is Mastered.
    if (!right_first_time) {
        p.state = WordState::Learning;
        p.box_days = kBoxDays[0];
        p.due_day = day + p.box_days;
        p.right_sessions = 0;
        ++p.misses;
        return;
    }
    if (p.state == WordState::New) {
        p.state = WordState::Learning;
        p.box_days = kBoxDays[0];
        p.due_day = day + p.box_days;
        p.right_sessions = 1;
        return;
    }
    if (day < p.due_day) return;  // practised early: not yet a sign it has stuck
    // Mastery asks for the box the word was in when tried. A right answer at box 7 moves it to 14
    // but does not master it; it must be right once more, 14 days on.
    const int box_at_attempt = p.box_days;
    ++p.right_sessions;
    if (p.right_sessions >= kSessionsToMaster &&
        box_at_attempt == kBoxDays[std::size(kBoxDays) - 1]) {
        p.state = WordState::Mastered;
        p.mastered_day = day;
        return;
    }
    p.box_days = NextBox(p.box_days);
    p.due_day = day + p.box_days;
}

}  // namespace

int DayNumber(const std::string& date) {
    if (date.size() != 10 || date[2] != '-' || date[5] != '-') return -1;
    int digits[10] = {};
    for (size_t i : {0, 1, 3, 4, 6, 7, 8, 9}) {
        if (date[i] < '0' || date[i] > '9') return -1;
        digits[i] = date[i] - '0';
    }
    const int month = digits[0] * 10 + digits[1];
    const int day = digits[3] * 10 + digits[4];
    const int year = digits[6] * 1000 + digits[7] * 100 + digits[8] * 10 + digits[9];
    const std::chrono::year_month_day ymd{std::chrono::year(year),
                                          std::chrono::month(static_cast<unsigned>(month)),
                                          std::chrono::day(static_cast<unsigned>(day))};
    // The digits can form a day that the calendar lacks, such as 02-30; ok() turns those away
    // before the conversion to days.
    if (!ymd.ok()) return -1;
    return static_cast<int>(std::chrono::sys_days(ymd).time_since_epoch().count());
}

void WordProgressTally::Add(const WordAttempt& attempt) {
    // Attempts of one session share a date, so it is parsed only when it changes.
    if (attempt.date != last_date_) {
        last_date_ = attempt.date;
        day_ = DayNumber(attempt.date);
    }
    // Attempts with an unreadable date, or one before 1970, are dropped before the word is
    // entered, so they do not create a record.
    if (day_ < 0) return;
    // Letters a-z only, as std::toupper does in the C locale, without a call per letter.
    key_ = attempt.word;
    for (char& c : key_)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // The index is taken before the push_back below and so names the slot about to be filled. An
    // index stays valid when the vector grows, where a pointer would not.
    auto [it, inserted] = seen_.try_emplace(key_, Seen{progress_.size(), -1});
    if (inserted) {
        progress_.push_back(WordProgress{});
        progress_.back().word = attempt.word;
    }
    // Besides repeats on the same day, this skips an attempt dated before the last counted one, so
    // a word's days only move forward.
    if (it->second.counted_day >= day_) return;
    it->second.counted_day = day_;
    ApplySession(progress_[it->second.index], day_, attempt.right_first_time);
}

std::vector<WordProgress> WordProgressOf(const WordHistory& history) {
    WordProgressTally tally;
    for (const WordAttempt& attempt : history.attempts) tally.Add(attempt);
    return tally.Take();
}

std::vector<WordProgress> DueWords(const std::vector<WordProgress>& progress, int today,
                                   int limit) {
    std::vector<WordProgress> due;
    for (const WordProgress& p : progress)
        if (p.state == WordState::Learning && p.due_day <= today) due.push_back(p);
    // The stable sort keeps first-seen order among words due on the same day.
    std::stable_sort(due.begin(), due.end(), [](const WordProgress& a, const WordProgress& b) {
        return a.due_day < b.due_day;
    });
    // The cut comes after the sort, so the most overdue words are the ones kept. A negative limit
    // means no limit; 0 gives an empty list.
    if (limit >= 0 && due.size() > static_cast<size_t>(limit))
        due.resize(static_cast<size_t>(limit));
    return due;
}

}  // namespace shared
