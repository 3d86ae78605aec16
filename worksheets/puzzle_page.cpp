/*
 * Draws the puzzle page from top to bottom: the letter grid, the instruction beneath it, then the
 * word bank with a tick box before each word. Positions and sizes come from the grid and word bank
 * layouts, both worked out from the print style, and y carries the lower edge of one part to the
 * next.
 */
#include "worksheets/puzzle_page.h"

#include <algorithm>
#include <vector>

#include "worksheets/grid_layout.h"
#include "worksheets/page_frame.h"

namespace worksheets {
namespace {

constexpr double kTickBoxShare = 0.7;  // of the bank text's size
constexpr double kTickBoxGapPt = 6;

// The style is applied before sorting, so the order is that of the letters as printed. The
// comparison is by bytes, which puts accented UTF-8 letters after plain z. The puzzle's own list
// keeps its order.
std::vector<std::string> SortedWords(const WordSearch& puzzle, const PrintStyle& style) {
    std::vector<std::string> words;
    for (const PlacedWord& word : puzzle.words) words.push_back(StyledLetters(word.word, style));
    std::sort(words.begin(), words.end());
    return words;
}

}  // namespace

// The case with both flags has to be tested first, or the single tests would catch it and name
// only half of the directions.
std::string PuzzleInstruction(int words, int grid_size, bool diagonal, bool backwards) {
    const std::string n = std::to_string(grid_size);
    std::string text = "Find the " + std::to_string(words) + (words == 1 ? " word" : " words") +
                       " hidden in the " + n + " × " + n + " grid. ";
    if (diagonal && backwards) return text + "They run in all eight directions, backwards too.";
    if (diagonal) return text + "They run across, down and along the diagonals.";
    if (backwards) return text + "They run across and down, forwards and backwards.";
    return text + "They run across and down.";
}

void DrawPuzzlePage(cairo_t* cr, const Paper& paper, const PageHeading& heading,
                    const WordSearch& puzzle, const PrintStyle& style, int page_number,
                    int page_count) {
    const PageArea body = DrawPageFrame(cr, paper, "Word Search", heading, page_number, page_count);
    const GridLayout grid = PuzzleGridLayout(paper, puzzle, style);
    DrawGridLetters(cr, grid, puzzle, style, FillerInk::Full);

    const WordBankLayout bank = PuzzleWordBankLayout(style);
    double y = grid.bottom() + grid.cell * 0.15 + 14;
    const std::string instruction = PuzzleInstruction(
        static_cast<int>(puzzle.words.size()), puzzle.size, puzzle.diagonal, puzzle.backwards);
    DrawText(cr, instruction, TextStyle{kTextFamily, bank.instruction_size_pt, false, kInk},
             body.left, y, Align::Left, body.width());
    // Moves on by the layout's fixed height, not by what DrawText used, so the bank starts at the
    // same place however the instruction wraps.
    y += bank.instruction_height;

    const std::vector<std::string> words = SortedWords(puzzle, style);
    const double column_width = body.width() / bank.columns;
    const double box = bank.text_size_pt * kTickBoxShare;
    const TextStyle word_style{LetterFamily(), bank.text_size_pt, false, kInk};
    // Rounded up so that no word is left over: 10 words in 3 columns give (10 + 2) / 3 = 4 rows,
    // filled as 4, 4 and 2.
    const int rows = (static_cast<int>(words.size()) + bank.columns - 1) / bank.columns;
    // One sample is measured for all rows, so each box sits at the same height beside its word
    // whatever letters the word has.
    const double line_height = MeasureText(cr, "Hg", word_style).height;
    for (size_t i = 0; i < words.size(); ++i) {
        // Down the columns, as a reader runs a sorted list.
        const int column = static_cast<int>(i) / std::max(1, rows);
        const int row = static_cast<int>(i) % std::max(1, rows);
        const double x = body.left + column * column_width;
        const double top = y + row * bank.row_height;
        cairo_save(cr);
        SetColour(cr, kInk);
        cairo_set_line_width(cr, 0.8);
        cairo_rectangle(cr, x, top + (line_height - box) / 2, box, box);
        cairo_stroke(cr);
        cairo_restore(cr);
        DrawText(cr, words[i], word_style, x + box + kTickBoxGapPt, top);
    }
}

}  // namespace worksheets
