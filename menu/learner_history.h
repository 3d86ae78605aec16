// What the menu program makes of a learner's word history: the file read with its damage
// counted, and the review set of the words that are due.
#pragma once

#include <string>
#include <vector>

#include "menu/practice_sets.h"
#include "platform/pc.h"
#include "shared/mastery.h"
#include "shared/word_history.h"
#include "shared/wrong_letters.h"

namespace menu {

// A history larger than this is not read: reading costs memory by the words, not the lines, but
// time by the lines, and no learner writes that much (a line is about 50 bytes, so this is five
// million attempts).
inline constexpr size_t kMaxHistoryBytes = 256u << 20;
// The printed reports still read a history whole, attempts and all: for them the old limit.
inline constexpr size_t kMaxWholeHistoryBytes = 24u << 20;

// What the screens need of a learner's word history, gathered in one reading of the file line by
// line: nothing is kept of an attempt once it is counted.
struct LearnerHistory {
    bool present = false;  // a .HIS file lies in the data folder
    int attempts = 0;      // the lines read
    std::vector<shared::WordProgress> progress;
    std::vector<shared::LetterTally> letters;  // the letters most often wrong, most first
    std::vector<HistorySet> tutor_sets;        // the Tutor-mode sets, in the file's order
    std::string problem;  // what is wrong with the file, for a person; empty when fine
};

LearnerHistory ReadLearnerHistory(platform::Pc& pc, const std::string& data_directory,
                                  const std::string& user_name);

// The date ("MM-DD-YYYY") of the newest Tutor-mode set in the learner's word history, read
// from the file's end only (the tutor appends a set's lines together, so its last sets are
// there); empty when there is none. For the picker, which must stay cheap for a whole school.
std::string NewestTutorSetDate(platform::Pc& pc, const std::string& data_directory,
                               const std::string& user_name);

// The words of one review set.
struct ReviewSet {
    int due = 0;                     // words due today that the tutor can drill
    std::vector<std::string> words;  // as the history writes them ('^' for a blank)
    int from_due = 0;                // how many of `words` are due; the rest make the set whole
};

// The set of `per_set` words (at most a set the tutor can hold) for a review on `today`: the
// due words most overdue first, then, while the set is not whole, the learning words that come
// due soonest, then the mastered words, last learnt first, and at the end the due words again.
// Only words the tutor keeps under the record's length limits go in. No words when none is due
// or `per_set` is no set size the tutor accepts.
ReviewSet MakeReviewSet(const std::vector<shared::WordProgress>& progress, int today, int per_set,
                        int min_length, int max_length);

// "MM-DD-YYYY" of a day number (days since 1970-01-01).
std::string DateOfDay(int day_number);

// The review list's name: <data directory><first 8 of the user name>.REV, one of the learner's
// own files, so no word list can share it.
std::string ReviewListName(const std::string& data_directory, const std::string& user_name);

}  // namespace menu
