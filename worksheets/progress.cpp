/*
 * Turns a learner's score points into figures and a summary sentence, and formats dates, times and
 * word lists as text. FigureProgress copies the scores, sorts them by day and minute, and reads
 * the first, last and span from the two ends of the sorted list, so the sort must come before
 * everything else. DayNumber reduces a date to a single integer, which serves both for the
 * ordering and for counting the days between sets.
 */
#include "worksheets/progress.h"

#include <algorithm>
#include <array>

#include "machine/rounding.h"

namespace worksheets {
namespace {

constexpr int kDaysPerWeek = 7;
constexpr int kMinutesPerDay = 24 * 60;
// Spans shorter than two weeks read better in days.
constexpr int kDaysBeforeWeeks = 14;
constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

int DayOf(const ScorePoint& point) {
    return DayNumber(point.year, point.month, point.day);
}

// A number of at least `width` digits, zeros in front.
std::string Digits(int value, size_t width) {
    // Negative values become 0, and longer numbers are not cut: 7 at width 2 gives "07", 1991 at
    // width 4 stays as it is.
    std::string text = std::to_string(std::max(0, value));
    if (text.size() < width) text.insert(0, width - text.size(), '0');
    return text;
}

std::string Plural(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string SpanText(int days) {
    if (days < kDaysBeforeWeeks) return Plural(days, "day", "days");
    // A started week counts as a whole one: 14 days are 2 weeks, 15 days are (15 + 6) / 7 = 3.
    return Plural((days + kDaysPerWeek - 1) / kDaysPerWeek, "week", "weeks");
}

}  // namespace

int DayNumber(int year, int month, int day) {
    // Days from civil, after H. Hinnant's public-domain date algorithms.
    year -= month <= 2 ? 1 : 0;
    // Division truncates towards zero, so negative years are shifted first to round down: year -1
    // belongs to era -1, not 0.
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int year_of_era = year - era * 400;
    // Months count from March as 0, which puts a leap day at the very end of the year. April gives
    // (153 + 2) / 5 = 31, the days of March before it.
    const int day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    // An era is 400 years, or 146097 days. For 1 January 1970 the sum before the subtraction is 4
    // * 146097 + 135080 = 719468, so that day is 0.
    return era * 146097 + day_of_era - 719468;
}

std::string ShortDate(const ScorePoint& point) {
    // Keeps the table index in range for a month such as 0 or 13; day and year are printed as they
    // come.
    const int month = std::clamp(point.month, 1, 12);
    return std::to_string(point.day) + " " + kMonths[month - 1] + " " + std::to_string(point.year);
}

std::string IsoDate(const ScorePoint& point) {
    return Digits(point.year, 4) + "-" + Digits(point.month, 2) + "-" + Digits(point.day, 2);
}

std::string ClockTime(const ScorePoint& point) {
    const int minute = std::clamp(point.minute_of_day, 0, kMinutesPerDay - 1);
    return Digits(minute / 60, 2) + ":" + Digits(minute % 60, 2);
}

std::string JoinWords(const std::vector<WordCount>& words, size_t at_most) {
    std::string text;
    const size_t n = std::min(words.size(), at_most);
    for (size_t i = 0; i < n; ++i) {
        if (i > 0) text += ", ";
        text += words[i].word;
    }
    return text;
}

ProgressFigures FigureProgress(const LearnerProgress& learner) {
    ProgressFigures figures;
    figures.in_time_order = learner.scores;
    // Sets with the same day and minute keep the order they were given in, so the first and last
    // percent do not depend on the sort.
    std::stable_sort(figures.in_time_order.begin(), figures.in_time_order.end(),
                     [](const ScorePoint& x, const ScorePoint& y) {
                         const int dx = DayOf(x), dy = DayOf(y);
                         return dx != dy ? dx < dy : x.minute_of_day < y.minute_of_day;
                     });
    const auto& sets = figures.in_time_order;
    figures.sets = static_cast<int>(sets.size());
    // Must come before front() and back(), and before the average divides by the number of sets.
    if (sets.empty()) {
        figures.summary = "No Test-mode sets yet.";
        return figures;
    }
    figures.first_percent = sets.front().percent;
    figures.last_percent = sets.back().percent;
    // Both end days count, so sets all on one day span 1 day, not 0.
    figures.days_spanned = DayOf(sets.back()) - DayOf(sets.front()) + 1;
    double total = 0;
    for (const ScorePoint& point : sets) total += point.percent;
    // Percents of 70 and 75 average 72.5, which goes to the even 72.
    figures.average_percent = static_cast<int>(machine::RoundHalfEven(total / figures.sets));
    if (figures.sets == 1) {
        figures.summary = "1 set, on " + ShortDate(sets.front()) + ": " +
                          std::to_string(figures.first_percent) + "%.";
    } else {
        figures.summary = Plural(figures.sets, "set", "sets") + " in " +
                          SpanText(figures.days_spanned) + ", from " +
                          std::to_string(figures.first_percent) + "% to " +
                          std::to_string(figures.last_percent) + "%.";
    }
    return figures;
}

}  // namespace worksheets
