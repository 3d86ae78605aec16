// The figures a progress report shows, worked out from a learner's score records: the sets in
// time order, the span they cover, the first, last and average percent, and the sentence that
// says it in plain words.
#pragma once

#include <string>
#include <vector>

#include "worksheets/worksheet_data.h"

namespace worksheets {

struct ProgressFigures {
    std::vector<ScorePoint> in_time_order;
    int sets = 0;
    int days_spanned = 0;  // from the first set's day to the last one's, both counted
    int first_percent = 0;
    int last_percent = 0;
    int average_percent = 0;  // rounded, halves to even
    std::string summary;      // "12 sets in 5 weeks, from 60% to 90%."
};

ProgressFigures FigureProgress(const LearnerProgress& learner);

// Days since 1 January 1970 of a calendar date.
int DayNumber(int year, int month, int day);
// "15 Mar 1991"
std::string ShortDate(const ScorePoint& point);
// "1991-03-15", as spreadsheets read dates
std::string IsoDate(const ScorePoint& point);
// "10:42" from the minutes since midnight
std::string ClockTime(const ScorePoint& point);
// "cat, dog, mouse": the first words of a list, for a table cell
std::string JoinWords(const std::vector<WordCount>& words, size_t at_most);

}  // namespace worksheets
