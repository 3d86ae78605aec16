// The class report's first pages: one table row per learner with their sets, average and last
// percent, the day of their last set and their most-missed words. Each learner's own progress
// report follows in the document.
#pragma once

#include <cairo.h>

#include <span>

#include "worksheets/paper.h"
#include "worksheets/worksheet_data.h"

namespace worksheets {

int ClassRowsPerPage(const Paper& paper);

void DrawClassSummaryPage(cairo_t* cr, const Paper& paper, const PageHeading& heading,
                          std::span<const LearnerProgress> learners, int page_number,
                          int page_count);

}  // namespace worksheets
