// The class report's first pages: the class at a glance, one table row per learner with their
// word list, mode, the day of their last set of either mode, their last Test-mode percent, the
// words due and mastered, and their most-missed words. The progress report of each learner with
// something to report follows in the document; the last summary page says how many had none.
#pragma once

#include <cairo.h>

#include <span>

#include "worksheets/paper.h"
#include "worksheets/worksheet_data.h"

namespace worksheets {

int ClassRowsPerPage(const Paper& paper);

void DrawClassSummaryPage(cairo_t* cr, const Paper& paper, const PageHeading& heading,
                          std::span<const LearnerProgress> learners, int page_number,
                          int page_count, int left_out);

}  // namespace worksheets
