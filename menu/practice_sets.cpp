// Tutor-mode sets read back from the word history.
#include "menu/practice_sets.h"

#include <cctype>
#include <cstdio>
#include <set>

#include "machine/machine.h"

namespace menu {
namespace {

// Turns the attempts of a word history into Tutor-mode sets and converts clock texts between their
// two forms. TutorSetsOf feeds the attempts to one TutorSetTally in history order; Add either
// extends the last entry of sets_ or appends a new one, so attempts handed over in another order
// would split or join sets wrongly. MinuteOfDay reads both time forms, using Digits to check every
// stretch before std::stoi sees it, and RecordStyleTime formats what MinuteOfDay returns.
bool Digits(const std::string& text, size_t from, size_t count) {
    if (from + count > text.size()) return false;
    for (size_t i = from; i < from + count; ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

}  // namespace

void TutorSetTally::Add(const shared::WordAttempt& attempt) {
    // A Test-mode attempt closes the open set, so Tutor lines after it start a new one even when
    // date, list and set number are unchanged.
    if (attempt.mode != shared::DrillMode::Tutor) {
        open_ = false;
        return;
    }
    const std::string word = machine::UpperCase(attempt.word);
    // open_ must be tested first, because back() on an empty vector is undefined. Words are
    // compared in upper case: "cat", "dog", "CAT" under one set number give a set of two words and
    // then a set of one.
    const bool same_set = open_ && sets_.back().date == attempt.date &&
                          sets_.back().word_list == attempt.word_list &&
                          sets_.back().set == attempt.set && !words_of_set_.contains(word);
    if (!same_set) {
        HistorySet set;
        set.date = attempt.date;
        set.word_list = attempt.word_list;
        set.set = attempt.set;
        sets_.push_back(set);
        words_of_set_.clear();
        open_ = true;
    }
    HistorySet& set = sets_.back();
    set.time = attempt.time;
    ++set.words;
    if (attempt.right_first_time) ++set.right_first_time;
    words_of_set_.insert(word);
}

std::vector<HistorySet> TutorSetsOf(const shared::WordHistory& history) {
    TutorSetTally tally;
    for (const shared::WordAttempt& attempt : history.attempts) tally.Add(attempt);
    return tally.Take();
}

int MinuteOfDay(const std::string& time_text) {
    const std::string text = machine::TrimBlanks(time_text);
    const size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0 || colon > 2 || !Digits(text, 0, colon) ||
        !Digits(text, colon + 1, 2))
        return -1;
    int hour = std::stoi(text.substr(0, colon));
    const int minute = std::stoi(text.substr(colon + 1, 2));
    const std::string rest = text.substr(colon + 3);
    if (rest == " A.M." || rest == " P.M.") {
        if (hour < 1 || hour > 12) return -1;
        // The remainder turns 12 into 0 before the afternoon's 12 hours are added: "12:05 A.M."
        // gives 5 and "12:05 P.M." gives 725.
        hour = hour % 12 + (rest == " P.M." ? 12 : 0);
    } else if (!(rest.size() == 3 && rest[0] == ':' && Digits(rest, 1, 2))) {
        return -1;
    }
    if (hour > 23 || minute > 59) return -1;
    return hour * 60 + minute;
}

std::string RecordStyleTime(const std::string& history_time) {
    const int minute = MinuteOfDay(history_time);
    if (minute < 0) return history_time;
    const int hour = minute / 60;
    const int shown_hour = hour % 12 == 0 ? 12 : hour % 12;
    char text[16];
    std::snprintf(text, sizeof text, "%2d:%02d %s", shown_hour, minute % 60,
                  hour < 12 ? "A.M." : "P.M.");
    return text;
}

}  // namespace menu
