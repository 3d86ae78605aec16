// Page 2 of a word search: the same grid with each hidden word outlined by a rounded band over
// its cells, the filler letters paler, so that a teacher sees every answer at a glance.
#pragma once

#include <cairo.h>

#include "worksheets/page_frame.h"
#include "worksheets/paper.h"
#include "worksheets/worksheet_data.h"

namespace worksheets {

// The band's fill, which the tests look for at the cells' centres.
inline constexpr Colour kBandFill = {1.0, 0.85, 0.45};
inline constexpr Colour kBandEdge = {0.80, 0.55, 0.10};
// Half the band's width, as a share of a cell: wide enough to hold the letter, narrow enough
// that a diagonal band stays clear of the centres of the cells beside it (0.71 of a cell away).
inline constexpr double kBandHalfWidthShare = 0.36;

void DrawAnswerKeyPage(cairo_t* cr, const Paper& paper, const PageHeading& heading,
                       const WordSearch& puzzle, const PrintStyle& style, int page_number,
                       int page_count);

}  // namespace worksheets
