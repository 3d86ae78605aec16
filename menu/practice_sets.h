// The sets a learner practised, in both modes: a Test-mode set is a score record of the .DAT, a
// Tutor-mode set is known only from the word history, where each of its words has a line. The
// scores screen, the class at a glance and the reports all count sets through here.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "shared/word_history.h"

namespace menu {

// One Tutor-mode set as the word history tells it.
struct HistorySet {
    std::string date;  // MM-DD-YYYY
    std::string time;  // HH:MM:SS of its last word
    std::string word_list;
    int set = 0;
    int words = 0;
    int right_first_time = 0;
};

// The Tutor-mode sets of the history, in the file's order. The tutor appends a set's lines
// together, so a set is a run of lines of one day, list, set number and mode; a word that comes
// again starts the next set, for the same set may be practised twice in a row.
std::vector<HistorySet> TutorSetsOf(const shared::WordHistory& history);

// The same, attempt by attempt as a shared::HistoryReader hands them on.
class TutorSetTally {
  public:
    void Add(const shared::WordAttempt& attempt);
    std::vector<HistorySet> Take() { return std::move(sets_); }

  private:
    std::vector<HistorySet> sets_;
    std::set<std::string> words_of_set_;
    bool open_ = false;
};

// Minutes since midnight of "10:42 A.M." (the score record's time) or "14:05:10" (the
// history's); -1 when it is neither.
int MinuteOfDay(const std::string& time_text);

// "2:05 P.M." for "14:05:10", as the score records show the time (leading blank kept for
// hours below ten, as the tutor writes it); the text as it is when it is no time.
std::string RecordStyleTime(const std::string& history_time);

}  // namespace menu
