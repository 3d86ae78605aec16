/*
 * Converts a finished grid, its placed words and the allowed directions into the plain data the
 * pages draw, with text in UTF-8 and cells counted from 0.
 */
#include "worksheets/word_search_from_grid.h"

#include "platform/cp437.h"

namespace worksheets {

WordSearch WordSearchFromGrid(const shared::wordsearch::Grid& grid,
                              std::span<const shared::wordsearch::PlacedWord> placed,
                              const shared::wordsearch::DirectionSet& allowed) {
    namespace ws = shared::wordsearch;
    WordSearch puzzle;
    puzzle.size = grid.size();
    // Cell (a, b) stands in line a of the page, at position b along it.
    for (int a = 1; a <= grid.size(); ++a)
        for (int b = 1; b <= grid.size(); ++b)
            puzzle.cells.push_back(platform::Cp437ToUtf8(std::string(1, grid.at(a, b))));
    // Start cells go from counting by 1 to counting by 0: a = 3, b = 5 becomes row 2, column 4.
    // The length is passed along because the UTF-8 text can hold more bytes than the word has
    // letters.
    for (const ws::PlacedWord& word : placed) {
        const ws::Direction& step = ws::DirectionNumber(word.direction);
        puzzle.words.push_back({platform::Cp437ToUtf8(word.word), word.a - 1, word.b - 1,
                                step.step_a, step.step_b, word.length});
    }
    // The flags follow the directions allowed, not those the placed words happen to use.
    for (int d = 1; d <= ws::kDirections; ++d) {
        if (!allowed.Has(d)) continue;
        puzzle.diagonal = puzzle.diagonal || ws::DirectionNumber(d).needs_diagonal;
        puzzle.backwards = puzzle.backwards || ws::DirectionNumber(d).needs_backwards;
    }
    return puzzle;
}

}  // namespace worksheets
