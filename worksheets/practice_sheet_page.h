// The look-say-cover-write-check sheet: each word of the set in large letters, three columns to
// write it from memory with handwriting lines, and a box to tick once it is right.
#pragma once

#include <cairo.h>

#include <span>
#include <string>

#include "worksheets/paper.h"
#include "worksheets/worksheet_data.h"

namespace worksheets {

// How many words one sheet holds on this paper.
int PracticeWordsPerPage(const Paper& paper, const PrintStyle& style);

// One page with the given words (at most PracticeWordsPerPage of them).
void DrawPracticeSheetPage(cairo_t* cr, const Paper& paper, const PageHeading& heading,
                           std::span<const std::string> words, const PrintStyle& style,
                           int page_number, int page_count);

}  // namespace worksheets
