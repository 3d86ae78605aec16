/*
 * Draws a learner's report as a stack of sections down one page. Each section helper takes the y
 * of its top edge and returns the y below what it drew, and DrawProgressReportPage passes that on,
 * plus a gap, as the next section's top. The figures are worked out once from the learner's data
 * and shared by the summary, the chart and the table of sets; the missed words, letter positions
 * and word history read the learner's data directly. The chart and the table are drawn only when
 * there are sets, because the chart reads the first and the last one.
 */
#include "worksheets/progress_report_page.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/cp437.h"
#include "worksheets/page_frame.h"
#include "worksheets/progress.h"

namespace worksheets {
namespace {

constexpr double kSummarySizePt = 13;
constexpr double kNoteSizePt = 9;
constexpr double kSectionSizePt = 12;
constexpr double kTableSizePt = 9.5;
constexpr double kTableRowPt = 15;
constexpr double kChartHeightPt = 210;
constexpr double kAxisRoomLeftPt = 58;
// Has to hold two lines of text under the plot: the dates 4 pt below the axis and the title "Date"
// 18 pt below it.
constexpr double kAxisRoomBottomPt = 34;
constexpr double kBandLabelRoomPt = 18;
constexpr double kPointRadiusPt = 2.8;
constexpr double kChartInsetPt = 10;  // the first and last points stand clear of the chart's sides
constexpr double kSectionGapPt = 14;
constexpr int kPercentStep = 20;
constexpr double kMinutesPerDay = 1440;
// Where the count of a missed word ends, from the word's left edge: room for the longest word.
constexpr double kMissedCountRightPt = 190;

// Percent floors of the grades, as ten- and twenty-word sets give them.
struct GradeBand {
    const char* grade;
    int from;
    int to;
    Colour colour;
};
// Neighbouring bands share an edge (B ends at 90, where A starts), so together they colour the
// plot from 0 to 100 without a gap.
constexpr std::array<GradeBand, 5> kGradeBands = {{
    {"A", 90, 100, {0.82, 0.94, 0.82}},
    {"B", 80, 90, {0.88, 0.95, 0.80}},
    {"C", 70, 80, {0.97, 0.96, 0.80}},
    {"D", 60, 70, {0.99, 0.90, 0.78}},
    {"F", 0, 60, {0.99, 0.86, 0.84}},
}};
constexpr Colour kLineInk = {0.13, 0.33, 0.65};

const TextStyle kSection{kTextFamily, kSectionSizePt, true, kInk};
const TextStyle kNote{kTextFamily, kNoteSizePt, false, kGreyInk};
const TextStyle kCell{kTextFamily, kTableSizePt, false, kInk};
const TextStyle kCellHead{kTextFamily, kTableSizePt, true, kInk};

// The day number with the time of day as its fraction, so that differences come out in days: a set
// at 18:00 is minute 1080 and adds 0.75. The divisor is a double; whole-number division would drop
// the time.
double TimeOf(const ScorePoint& point) {
    return DayNumber(point.year, point.month, point.day) + point.minute_of_day / kMinutesPerDay;
}

// Needs at least one set, and the sets oldest first, as the time scale runs from front() to
// back(). The y returned lies below the dates and the axis title, not just below the plot.
double DrawChart(cairo_t* cr, const PageArea& area, double top, const ProgressFigures& figures) {
    const double left = area.left + kAxisRoomLeftPt;
    const double right = area.right - kBandLabelRoomPt;
    const double bottom = top + kChartHeightPt - kAxisRoomBottomPt;
    const double height = bottom - top;
    // Cairo's y grows downwards, so a percent is taken off the bottom edge. The plot is 210 - 34 =
    // 176 pt high, which puts 50% at 88 pt above the axis.
    auto y_of = [&](double percent) { return bottom - percent / 100.0 * height; };

    // The bands are painted first because later painting covers them: the grid lines, the axes and
    // the curve must stay visible.
    for (const GradeBand& band : kGradeBands) {
        SetColour(cr, band.colour);
        cairo_rectangle(cr, left, y_of(band.to), right - left, y_of(band.from) - y_of(band.to));
        cairo_fill(cr);
        DrawText(cr, band.grade, kNote, right + 4, (y_of(band.from) + y_of(band.to)) / 2 - 6);
    }
    cairo_save(cr);
    cairo_set_line_width(cr, 0.4);
    for (int percent = 0; percent <= 100; percent += kPercentStep) {
        SetColour(cr, kRuleInk);
        cairo_move_to(cr, left, y_of(percent));
        cairo_line_to(cr, right, y_of(percent));
        cairo_stroke(cr);
        DrawText(cr, std::to_string(percent) + "%", kCell, left - 4, y_of(percent) - 6,
                 Align::Right);
    }
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 1.0);
    cairo_move_to(cr, left, top);
    cairo_line_to(cr, left, bottom);
    cairo_line_to(cr, right, bottom);
    cairo_stroke(cr);
    cairo_restore(cr);

    // The axis titles: "Percent correct" up the left side, "Date" under the dates.
    cairo_save(cr);
    // The origin moves to the middle of the left edge before the quarter turn, so the title is
    // centred on the plot's height at (0, 0) and reads upwards. Without the save and restore
    // around this, all later drawing would be turned too.
    cairo_translate(cr, area.left, (top + bottom) / 2);
    cairo_rotate(cr, -std::numbers::pi / 2);
    DrawText(cr, "Percent correct", kCellHead, 0, 0, Align::Centre);
    cairo_restore(cr);

    const auto& sets = figures.in_time_order;
    const double first = TimeOf(sets.front());
    const double span = TimeOf(sets.back()) - first;
    // Sets less than a day apart would crowd into one spot: they stand evenly instead, in order.
    const bool by_time = span >= 1.0;
    // A lone set goes in the middle, and leaving early also avoids dividing by size() - 1 = 0.
    // Otherwise share runs from 0 for the first set to 1 for the last. By time, sets on days 0, 1
    // and 4 at the same hour get 0, 0.25 and 1; spaced evenly, three sets get 0, 0.5 and 1. A span
    // of 0 is never divided by, as by_time asks for at least a day.
    auto x_of = [&](const ScorePoint& point, size_t index) {
        if (sets.size() == 1) return (left + right) / 2;
        const double share =
            by_time ? (TimeOf(point) - first) / span
                    : static_cast<double>(index) / static_cast<double>(sets.size() - 1);
        return left + kChartInsetPt + share * (right - left - 2 * kChartInsetPt);
    };
    // Calendar days are compared here, not the span: sets at 20:00 and at 08:00 the next morning
    // are half a day apart and so spaced evenly, yet they still get two dates.
    const bool one_day = DayNumber(sets.front().year, sets.front().month, sets.front().day) ==
                         DayNumber(sets.back().year, sets.back().month, sets.back().day);
    if (one_day) {
        DrawText(cr, ShortDate(sets.front()), kCell, (left + right) / 2, bottom + 4, Align::Centre);
    } else {
        DrawText(cr, ShortDate(sets.front()), kCell, left + kChartInsetPt, bottom + 4, Align::Left);
        DrawText(cr, ShortDate(sets.back()), kCell, right - kChartInsetPt, bottom + 4,
                 Align::Right);
    }
    DrawText(cr, "Date", kCellHead, (left + right) / 2, bottom + 18, Align::Centre);

    cairo_save(cr);
    SetColour(cr, kLineInk);
    cairo_set_line_width(cr, 1.4);
    for (size_t i = 0; i < sets.size(); ++i) {
        // A percent outside 0 to 100 is held at the edge so that the line stays within the plot;
        // the table prints the number as recorded.
        const double x = x_of(sets[i], i), y = y_of(std::clamp(sets[i].percent, 0, 100));
        // With a single set the path is one move and no line, so the stroke leaves no mark and the
        // dot drawn below is what shows the set.
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_stroke(cr);
    // The dots need a pass of their own, as an arc added to an open path is joined to it by a
    // line. The stroke above and the fill in each round empty the path, so each circle starts
    // afresh.
    for (size_t i = 0; i < sets.size(); ++i) {
        cairo_arc(cr, x_of(sets[i], i), y_of(std::clamp(sets[i].percent, 0, 100)), kPointRadiusPt,
                  0, 2 * std::numbers::pi);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    return top + kChartHeightPt;
}

// Prints the newest set at the top, with at most kLastSetsShown rows, and returns the y just under
// the last row.
double DrawLastSets(cairo_t* cr, const PageArea& area, double y, const ProgressFigures& figures) {
    DrawText(cr, "Last sets", kSection, area.left, y);
    y += kSectionSizePt * 1.6;
    constexpr std::array<TableColumn, 7> kColumns = {{{"Date", 0.0, Align::Left},
                                                      {"Time", 0.17, Align::Left},
                                                      {"Word list", 0.28, Align::Left},
                                                      {"Set", 0.58, Align::Right},
                                                      {"Words", 0.70, Align::Right},
                                                      {"Percent", 0.84, Align::Right},
                                                      {"Grade", 0.97, Align::Right}}};
    DrawTableHeader(cr, area, y, kColumns, kCellHead);
    y += kTableRowPt;
    const auto& sets = figures.in_time_order;
    // The sizes are compared first because they are unsigned, and the subtraction would wrap round
    // for a short list. With 11 sets, from is 3 and the sets at indexes 10 down to 3 are printed.
    const size_t from = sets.size() > kLastSetsShown ? sets.size() - kLastSetsShown : 0;
    // The test looks at i before lowering it, so the body sees size() - 1 first and from last.
    // This also ends correctly when from is 0, where a test of i >= from would hold for ever on an
    // unsigned index.
    for (size_t i = sets.size(); i-- > from;) {
        const ScorePoint& point = sets[i];
        const std::array<std::string, 7> cells = {ShortDate(point),
                                                  ClockTime(point),
                                                  point.word_list,
                                                  std::to_string(point.set),
                                                  std::to_string(point.words_per_set),
                                                  std::to_string(point.percent) + "%",
                                                  point.grade};
        DrawTableRow(cr, area, y, kColumns, cells, kCell);
        y += kTableRowPt;
    }
    return y;
}

// Relies on the list already being sorted, most missed first, since it just takes the leading
// words. The early return for an empty list also keeps per_column above 0 for the remainder taken
// below.
double DrawMissedWords(cairo_t* cr, const PageArea& area, double y,
                       const LearnerProgress& learner) {
    DrawText(cr, "Most-missed words", kSection, area.left, y);
    y += kSectionSizePt * 1.6;
    if (learner.missed.empty()) {
        DrawText(cr, "No problem words so far.", kCell, area.left, y);
        return y + kTableRowPt;
    }
    const size_t shown = std::min<size_t>(learner.missed.size(), kMissedWordsShown);
    // Rounded up, so an odd word goes to the left: 7 words make 4 on the left and 3 on the right.
    // The ranking reads down the left column, then down the right.
    const size_t per_column = (shown + 1) / 2;
    for (size_t i = 0; i < shown; ++i) {
        const double x = area.left + (i < per_column ? 0 : area.width() / 2);
        const double row_y = y + static_cast<double>(i % per_column) * kTableRowPt;
        const WordCount& word = learner.missed[i];
        DrawText(cr, word.word, kCell, x, row_y);
        DrawText(cr, std::to_string(word.count) + (word.count == 1 ? " time" : " times"), kCell,
                 x + kMissedCountRightPt, row_y, Align::Right);
    }
    return y + static_cast<double>(per_column) * kTableRowPt;
}

// Without any positions this hands y back unchanged, and not even the heading is drawn.
double DrawWrongPositions(cairo_t* cr, const PageArea& area, double y,
                          const LearnerProgress& learner) {
    if (learner.wrong_positions.empty()) return y;
    DrawText(cr, "Letter positions most often wrong", kSection, area.left, y);
    y += kSectionSizePt * 1.6;
    std::string text;
    for (const PositionCount& position : learner.wrong_positions) {
        if (!text.empty()) text += ", ";
        // The separator is added first, so text is empty here only for the first entry, which
        // alone gets the capital: "Letter 3 (2 times), letter 1 (1 time)".
        text += (text.empty() ? "Letter " : "letter ") + std::to_string(position.position) + " (" +
                std::to_string(position.count) + (position.count == 1 ? " time)" : " times)");
    }
    return y + DrawText(cr, text, kCell, area.left, y, Align::Left, area.width());
}

std::string TimesText(int n) {
    return std::to_string(n) + (n == 1 ? " time" : " times");
}

// Whether a history exists is told by kept, not by the counts: a history with nothing mastered
// still gets its section, with zeros in the sentence.
double DrawWordStates(cairo_t* cr, const PageArea& area, double y, const LearnerProgress& learner) {
    const WordStates& states = learner.word_states;
    if (!states.kept) return y;
    DrawText(cr, "Word history", kSection, area.left, y);
    y += kSectionSizePt * 1.6;
    std::string text = std::to_string(states.learning) +
                       (states.learning == 1 ? " word" : " words") + " still being learnt, " +
                       std::to_string(states.mastered) + " mastered";
    if (states.mastered_this_month.empty()) {
        text += "; none mastered this month yet.";
    } else {
        text += "; mastered this month: ";
        for (size_t i = 0; i < states.mastered_this_month.size(); ++i) {
            std::string word = states.mastered_this_month[i];
            // These words still stand as the lists write them, so the '^' and the code page 437
            // letters are changed here, on a copy, before printing: "ice^cream" comes out as "ice
            // cream".
            std::replace(word.begin(), word.end(), '^', ' ');
            text += (i ? ", " : "") + platform::Cp437ToUtf8(word);
        }
        text += ".";
    }
    y += DrawText(cr, text, kCell, area.left, y, Align::Left, area.width());
    if (states.wrong_letters.empty()) return y;
    std::string letters = "Letters most often wrong: ";
    for (size_t i = 0; i < states.wrong_letters.size(); ++i)
        letters += (i ? ", " : "") + std::string(1, states.wrong_letters[i].letter) + " (" +
                   TimesText(states.wrong_letters[i].count) + ")";
    // The line starts 2 pt below the text above it, and the same 2 is added to the result so that
    // the returned y lies under the line.
    return y + DrawText(cr, letters + ".", kCell, area.left, y + 2, Align::Left, area.width()) + 2;
}

}  // namespace

void DrawProgressReportPage(cairo_t* cr, const Paper& paper, const PageHeading& heading,
                            const LearnerProgress& learner, int page_number, int page_count) {
    const PageArea area =
        DrawPageFrame(cr, paper, "Progress Report", heading, page_number, page_count);
    const ProgressFigures figures = FigureProgress(learner);
    double y = area.top;
    // DrawText's result is the height it used, so a summary that wraps onto more lines pushes
    // everything after it down.
    y += DrawText(cr, figures.summary, TextStyle{kTextFamily, kSummarySizePt, true, kInk},
                  area.left, y, Align::Left, area.width());
    if (figures.sets > 0)
        y += DrawText(cr, "Average " + std::to_string(figures.average_percent) + "% over all sets.",
                      kCell, area.left, y + 2);
    // Tutor-mode sets are counted apart from the score records, so this line can appear on a page
    // that has no chart.
    if (const TutorPractice& tutor = learner.tutor_practice; tutor.sets > 0)
        y += DrawText(cr,
                      "In Tutor mode: " + std::to_string(tutor.sets) +
                          (tutor.sets == 1 ? " set" : " sets") + ", the last on " + tutor.last_day +
                          " (" + std::to_string(tutor.last_right_first_time) + " of " +
                          std::to_string(tutor.last_words) + " words right first time).",
                      kCell, area.left, y + 2, Align::Left, area.width());
    // Both notes share one string: the first ends in a space so that the second can follow on. If
    // it stays empty, no note is drawn and no room is taken.
    std::string skipped;
    if (learner.skipped_scores > 0)
        skipped += std::to_string(learner.skipped_scores) +
                   (learner.skipped_scores == 1 ? " damaged score record was"
                                                : " damaged score records were") +
                   " left out. ";
    if (learner.skipped_problem_lines > 0)
        skipped += std::to_string(learner.skipped_problem_lines) +
                   (learner.skipped_problem_lines == 1 ? " damaged line" : " damaged lines") +
                   " of the problem words file left out.";
    if (!skipped.empty())
        y += DrawText(cr, skipped, kNote, area.left, y + 4, Align::Left, area.width()) + 4;
    y += kSectionGapPt;

    // This test keeps DrawChart from being called without a first and last set to read.
    if (figures.sets == 0) {
        y += DrawText(cr,
                      "There are no score records yet. The chart and the table fill in as sets are "
                      "finished in Test mode.",
                      kCell, area.left, y, Align::Left, area.width());
    } else {
        y = DrawChart(cr, area, y, figures);
        y = DrawLastSets(cr, area, y + kSectionGapPt, figures);
    }
    y = DrawMissedWords(cr, area, y + kSectionGapPt, learner);
    y = DrawWrongPositions(cr, area, y + kSectionGapPt, learner);
    DrawWordStates(cr, area, y + kSectionGapPt, learner);
}

}  // namespace worksheets
