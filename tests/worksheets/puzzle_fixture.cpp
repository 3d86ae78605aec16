/*
 * Hides the first words of the animal list in a grid drawn from a fixed seed and converts it for
 * the worksheet code.
 */
#include "tests/worksheets/puzzle_fixture.h"

#include "shared/word_search_grid.h"
#include "worksheets/word_search_from_grid.h"

namespace worksheets::testing {

WordSearch MakePuzzle(int words, int puzzle_mode) {
    namespace ws = shared::wordsearch;
    // At most 20, the length of kAnimals.
    std::vector<std::string> list(kAnimals.begin(), kAnimals.begin() + words);
    // Ten words in mode 2 give seed 102.
    ws::SeededObserver observer(static_cast<uint64_t>(words * 10 + puzzle_mode));
    const ws::PlacementRules rules = ws::RulesForPuzzleMode(puzzle_mode, '.');
    const ws::WordSearch built = ws::MakeWordSearch(list, ws::GridSize(words), rules, observer);
    return WordSearchFromGrid(built.grid, built.build.placed, rules.allowed);
}

}  // namespace worksheets::testing
