// How well a learner knows each word, worked out from the word history, so that a missed word
// comes back after a day, then a few days, then a week and two, until it is known.
//
// A word is new until its first attempt. Only the first attempt of a word on a day counts (a
// session is a day). A miss puts the word in box 1; a right-first-time attempt on or after the
// day the word is due moves it to the next box (1, 3, 7, 14: the days until it is due again);
// one before it is due leaves the box as it is. A word is mastered once it has been right first
// time in 3 sessions on different days since its last miss, the last of them at box 14.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "shared/word_history.h"

namespace shared {

enum class WordState { New, Learning, Mastered };

inline constexpr int kBoxDays[] = {1, 3, 7, 14};
inline constexpr int kSessionsToMaster = 3;

struct WordProgress {
    std::string word;  // as first written in the history
    WordState state = WordState::New;
    int box_days = 0;        // 1, 3, 7 or 14 while learning
    int due_day = 0;         // day number when it is due again (learning)
    int right_sessions = 0;  // right-first-time sessions since the last miss
    int misses = 0;          // sessions whose first attempt was wrong
    int last_day = 0;        // day number of the last session with the word
    int mastered_day = 0;    // day number it became mastered
};

// Days since 1970-01-01 of a "MM-DD-YYYY" date; -1 for a date that is not one.
int DayNumber(const std::string& mm_dd_yyyy);

// Every word of the history (letters compared without regard to case), in first-seen order.
std::vector<WordProgress> WordProgressOf(const WordHistory& history);

// The same, attempt by attempt as a HistoryReader hands them on: memory by the words, not the
// attempts.
class WordProgressTally {
  public:
    void Add(const WordAttempt& attempt);
    const std::vector<WordProgress>& progress() const { return progress_; }
    std::vector<WordProgress> Take() { return std::move(progress_); }

  private:
    struct Seen {
        size_t index = 0;
        int counted_day = -1;  // later attempts that day are repeats
    };
    std::vector<WordProgress> progress_;
    std::unordered_map<std::string, Seen> seen_;
    std::string key_;
    std::string last_date_;
    int day_ = -1;
};

// The words due on `today` (a day number): learning words whose due day has come, most overdue
// first (then in first-seen order), at most `limit`.
std::vector<WordProgress> DueWords(const std::vector<WordProgress>& progress, int today, int limit);

}  // namespace shared
