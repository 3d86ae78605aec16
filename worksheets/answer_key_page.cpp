#include "worksheets/answer_key_page.h"

#include "worksheets/grid_layout.h"

namespace worksheets {
namespace {

constexpr double kBandEdgePt = 1.0;

// A band is one stroke from the first letter's centre to the last one's with round ends; the
// edge is the same stroke a little wider underneath. Edges first, then fills, so that where
// words cross the fills stay whole.
void StrokeBand(cairo_t* cr, const GridLayout& grid, const PlacedWord& word, double width) {
    const int last = word.length - 1;
    cairo_move_to(cr, grid.centre_x(word.column), grid.centre_y(word.row));
    cairo_line_to(cr, grid.centre_x(word.column + last * word.step_column),
                  grid.centre_y(word.row + last * word.step_row));
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

}  // namespace

void DrawAnswerKeyPage(cairo_t* cr, const Paper& paper, const PageHeading& heading,
                       const WordSearch& puzzle, const PrintStyle& style, int page_number,
                       int page_count) {
    DrawPageFrame(cr, paper, "Word Search: Answer Key", heading, page_number, page_count);
    const GridLayout grid = PuzzleGridLayout(paper, puzzle, style);
    const double band = 2 * kBandHalfWidthShare * grid.cell;
    cairo_save(cr);
    SetColour(cr, kBandEdge);
    for (const PlacedWord& word : puzzle.words)
        if (word.length > 0) StrokeBand(cr, grid, word, band + 2 * kBandEdgePt);
    SetColour(cr, kBandFill);
    for (const PlacedWord& word : puzzle.words)
        if (word.length > 0) StrokeBand(cr, grid, word, band);
    cairo_restore(cr);
    DrawGridLetters(cr, grid, puzzle, style, FillerInk::Pale);
}

}  // namespace worksheets
