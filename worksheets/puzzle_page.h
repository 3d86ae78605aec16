// Page 1 of a word search: the grid in large letters, the instruction for its directions and
// the word bank, each word with a box to tick when it is found.
#pragma once

#include <cairo.h>

#include <string>

#include "worksheets/paper.h"
#include "worksheets/worksheet_data.h"

namespace worksheets {

// "Find the 10 words hidden in the 15 × 15 grid. They read across and down." and its kin.
std::string PuzzleInstruction(int words, int grid_size, bool diagonal, bool backwards);

void DrawPuzzlePage(cairo_t* cr, const Paper& paper, const PageHeading& heading,
                    const WordSearch& puzzle, const PrintStyle& style, int page_number,
                    int page_count);

}  // namespace worksheets
