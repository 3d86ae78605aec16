#include "tests/worksheets/puzzle_fixture.h"

namespace worksheets::testing {

WordSearch MakePuzzle(int words, int puzzle_mode) {
    // FIXME: temporary placer until the grid builder is below the programs.
    WordSearch puzzle;
    puzzle.size = words == 20 ? 18 : words == 10 ? 15 : 10;
    puzzle.diagonal = puzzle.backwards = puzzle_mode != 1;
    const int n = puzzle.size;
    std::vector<char> cells(n * n, 0);
    std::mt19937 random(static_cast<unsigned>(words * 10 + puzzle_mode));
    std::vector<std::pair<int, int>> steps = {{0, 1}, {1, 0}};
    if (puzzle_mode != 1) steps = {{0, 1}, {1, 0}, {1, 1}, {-1, 1}, {0, -1}, {-1, 0}, {1, -1}, {-1, -1}};
    for (int w = 0; w < words; ++w) {
        const std::string& word = kAnimals[w];
        const int length = static_cast<int>(word.size());
        for (int tries = 0; tries < 5000; ++tries) {
            const auto [dr, dc] = steps[random() % steps.size()];
            const int r = static_cast<int>(random() % n), c = static_cast<int>(random() % n);
            const int er = r + (length - 1) * dr, ec = c + (length - 1) * dc;
            if (er < 0 || er >= n || ec < 0 || ec >= n) continue;
            bool fits = true;
            for (int k = 0; k < length && fits; ++k) {
                const char cell = cells[(r + k * dr) * n + c + k * dc];
                fits = cell == 0 || cell == word[k];
            }
            if (!fits) continue;
            for (int k = 0; k < length; ++k) cells[(r + k * dr) * n + c + k * dc] = word[k];
            puzzle.words.push_back({word, r, c, dr, dc, length});
            break;
        }
    }
    for (char& cell : cells)
        if (cell == 0) cell = static_cast<char>('A' + random() % 26);
    for (char cell : cells) puzzle.cells.push_back(std::string(1, cell));
    return puzzle;
}

}  // namespace worksheets::testing
