// Where a word search grid stands on its page, shared by the puzzle and its answer key so that
// the two grids lie exactly on top of each other, and the drawing of the letters.
#pragma once

#include <cairo.h>

#include "worksheets/page_frame.h"
#include "worksheets/paper.h"
#include "worksheets/worksheet_data.h"

namespace worksheets {

struct GridLayout {
    int size = 0;
    double left = 0;
    double top = 0;
    double cell = 0;  // the side of one square cell, in points
    double centre_x(int column) const { return left + (column + 0.5) * cell; }
    double centre_y(int row) const { return top + (row + 0.5) * cell; }
    double right() const { return left + size * cell; }
    double bottom() const { return top + size * cell; }
};

// The grid as large as the page allows once the instruction and the word bank have their room.
GridLayout PuzzleGridLayout(const Paper& paper, const WordSearch& puzzle, const PrintStyle& style);

// The word bank below the grid: its type and how it is laid out.
struct WordBankLayout {
    double text_size_pt = 0;
    int columns = 0;
    double row_height = 0;
    double instruction_size_pt = 0;
    double instruction_height = 0;
};
WordBankLayout PuzzleWordBankLayout(const PrintStyle& style);

enum class FillerInk { Full, Pale };
// The square frame and every letter centred in its cell; with FillerInk::Pale the letters that
// belong to no hidden word are drawn paler.
void DrawGridLetters(cairo_t* cr, const GridLayout& layout, const WordSearch& puzzle,
                     const PrintStyle& style, FillerInk filler);

// Which cells hold letters of hidden words, row by row.
std::vector<bool> WordCells(const WordSearch& puzzle);

}  // namespace worksheets
