/*
 * Draws a summary page of the class report: the page frame, a header row, a table row for each
 * learner it is given and, when some were left out, a closing note. ClassRowsPerPage tells a
 * caller how many learners fit, because the drawing never starts a new page itself. Both work from
 * the same body area, row height and header room, so a change to one of these moves the count and
 * the drawing together.
 */
#include "worksheets/class_report_page.h"

#include <algorithm>
#include <array>
#include <string>

#include "worksheets/page_frame.h"
#include "worksheets/progress.h"

namespace worksheets {
namespace {

constexpr double kTableSizePt = 9.5;
constexpr double kRowPt = 17;
constexpr double kHeaderRoomPt = 24;
constexpr size_t kMissedWordsListed = 3;

// Each number is a share of the body's width. Left columns start there and Right columns end
// there, so "Mastered" ends at 0.77 just before "Most missed" starts at 0.79. The cells built for
// each learner below must keep this order.
constexpr std::array<TableColumn, 8> kColumns = {{{"Learner", 0.0, Align::Left},
                                                  {"Word list", 0.20, Align::Left},
                                                  {"Mode", 0.34, Align::Left},
                                                  {"Last set", 0.42, Align::Left},
                                                  {"Test", 0.60, Align::Right},
                                                  {"Due", 0.66, Align::Right},
                                                  {"Mastered", 0.77, Align::Right},
                                                  {"Most missed", 0.79, Align::Left}}};

}  // namespace

// Part rows are dropped: a 700 pt body gives (700 - 24) / 17 = 39.8, so 39 rows. The floor of 1
// keeps the count usable on very short paper.
int ClassRowsPerPage(const Paper& paper) {
    const PageArea body = BodyArea(paper);
    return std::max(1, static_cast<int>((body.height() - kHeaderRoomPt) / kRowPt));
}

void DrawClassSummaryPage(cairo_t* cr, const Paper& paper, const PageHeading& heading,
                          std::span<const LearnerProgress> learners, int page_number,
                          int page_count, int left_out) {
    const PageArea area =
        DrawPageFrame(cr, paper, "Class Report", heading, page_number, page_count);
    const TextStyle head{kTextFamily, kTableSizePt, true, kInk};
    const TextStyle cell{kTextFamily, kTableSizePt, false, kInk};
    DrawTableHeader(cr, area, area.top, kColumns, head);
    double y = area.top + kHeaderRoomPt;
    if (learners.empty()) DrawText(cr, "There are no learners yet.", cell, area.left, y);
    for (const LearnerProgress& learner : learners) {
        const GlanceFigures& glance = learner.glance;
        const std::array<std::string, 8> cells = {
            learner.learner,
            learner.word_list.empty() ? "-" : learner.word_list,
            glance.mode,
            glance.last_set,
            glance.last_test_percent,
            glance.due,
            glance.mastered,
            JoinWords(learner.missed, kMissedWordsListed)};
        DrawTableRow(cr, area, y, kColumns, cells, cell);
        y += kRowPt;
    }
    // By now y is one row below the last learner, and half a row more sets the note apart from the
    // table.
    if (left_out > 0)
        DrawText(cr,
                 std::to_string(left_out) + (left_out == 1 ? " learner has" : " learners have") +
                     " nothing to report yet and no page of their own.",
                 cell, area.left, y + kRowPt / 2);
}

}  // namespace worksheets
