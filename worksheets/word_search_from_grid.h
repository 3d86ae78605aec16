// A word search as the grid builder leaves it (code page 437 cells, words placed by start cell
// and direction number) turned into what the pages are drawn from.
#pragma once

#include <span>

#include "shared/word_search_grid.h"
#include "worksheets/worksheet_data.h"

namespace worksheets {

WordSearch WordSearchFromGrid(const shared::wordsearch::Grid& grid,
                              std::span<const shared::wordsearch::PlacedWord> placed,
                              const shared::wordsearch::DirectionSet& allowed);

}  // namespace worksheets
