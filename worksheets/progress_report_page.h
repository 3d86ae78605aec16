// A learner's progress report on one page: the plain-words summary, a chart of the percent of
// every Test-mode set over time with the grade bands behind it, the last sets as a table, and the
// words missed most often. A learner without records gets a page that says so.
#pragma once

#include <cairo.h>

#include "worksheets/paper.h"
#include "worksheets/worksheet_data.h"

namespace worksheets {

inline constexpr int kLastSetsShown = 8;
inline constexpr int kMissedWordsShown = 10;

void DrawProgressReportPage(cairo_t* cr, const Paper& paper, const PageHeading& heading,
                            const LearnerProgress& learner, int page_number, int page_count);

}  // namespace worksheets
