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

constexpr std::array<TableColumn, 6> kColumns = {{{"Learner", 0.0, Align::Left},
                                                  {"Sets", 0.30, Align::Right},
                                                  {"Average", 0.41, Align::Right},
                                                  {"Last", 0.50, Align::Right},
                                                  {"Last set on", 0.53, Align::Left},
                                                  {"Most-missed words", 0.68, Align::Left}}};

}  // namespace

int ClassRowsPerPage(const Paper& paper) {
    const PageArea body = BodyArea(paper);
    return std::max(1, static_cast<int>((body.height() - kHeaderRoomPt) / kRowPt));
}

void DrawClassSummaryPage(cairo_t* cr, const Paper& paper, const PageHeading& heading,
                          std::span<const LearnerProgress> learners, int page_number,
                          int page_count) {
    const PageArea area =
        DrawPageFrame(cr, paper, "Class Report", heading, page_number, page_count);
    const TextStyle head{kTextFamily, kTableSizePt, true, kInk};
    const TextStyle cell{kTextFamily, kTableSizePt, false, kInk};
    DrawTableHeader(cr, area, area.top, kColumns, head);
    double y = area.top + kHeaderRoomPt;
    if (learners.empty()) DrawText(cr, "There are no learners yet.", cell, area.left, y);
    for (const LearnerProgress& learner : learners) {
        const ProgressFigures figures = FigureProgress(learner);
        const bool any = figures.sets > 0;
        const std::array<std::string, 6> cells = {
            learner.learner,
            std::to_string(figures.sets),
            any ? std::to_string(figures.average_percent) + "%" : "-",
            any ? std::to_string(figures.last_percent) + "%" : "-",
            any ? ShortDate(figures.in_time_order.back()) : "-",
            JoinWords(learner.missed, kMissedWordsListed)};
        DrawTableRow(cr, area, y, kColumns, cells, cell);
        y += kRowPt;
    }
}

}  // namespace worksheets
