// Grid geometry. Cells are square and the letter size follows the cell, so a 10 x 10 grid of a
// five-word set prints in large letters and an 18 x 18 grid still fits the page's width.
#include "worksheets/grid_layout.h"

#include <algorithm>
#include <numbers>

namespace worksheets {
namespace {

constexpr double kLargestCellPt = 34;
constexpr double kLargestLargePrintCellPt = 48;
constexpr double kLetterShareOfCell = 0.55;
constexpr double kLargePrintLetterShareOfCell = 0.7;
constexpr double kGapBelowGridPt = 14;
constexpr double kFrameLinePt = 1.2;
constexpr double kFrameCornerPt = 6;
constexpr double kPi = std::numbers::pi;

// Rounds up, so a part-filled last row counts: 10 words in 4 columns give (10 + 3) / 4 = 3 rows,
// and no words give 0.
int BankRows(const WordSearch& puzzle, const WordBankLayout& bank) {
    const int words = static_cast<int>(puzzle.words.size());
    return (words + bank.columns - 1) / bank.columns;
}

}  // namespace

// Normal print gives rows of 12.5 * 1.6 = 20 pt and an instruction height of 11 * 2.6 + 12.5 =
// 41.1 pt. Large print gives 27.2 pt and 53.4 pt, with a column fewer for the wider words.
WordBankLayout PuzzleWordBankLayout(const PrintStyle& style) {
    WordBankLayout bank;
    bank.text_size_pt = style.large_print ? 17 : 12.5;
    bank.columns = style.large_print ? 3 : 4;
    bank.row_height = bank.text_size_pt * 1.6;
    bank.instruction_size_pt = style.large_print ? 14 : 11;
    // Two lines of instruction at most, and a gap before the words.
    bank.instruction_height = bank.instruction_size_pt * 1.3 * 2 + bank.text_size_pt;
    return bank;
}

// The word bank's height is taken off first, then the cell is the smallest of the cap, the width's
// share and the remaining height's share. On a body 500 pt wide with height to spare, 10 columns
// would allow 50 pt but stop at the cap of 34, and 18 columns give 27.8.
GridLayout PuzzleGridLayout(const Paper& paper, const WordSearch& puzzle, const PrintStyle& style) {
    const PageArea body = BodyArea(paper);
    const WordBankLayout bank = PuzzleWordBankLayout(style);
    const double below =
        kGapBelowGridPt + bank.instruction_height + BankRows(puzzle, bank) * bank.row_height;
    // Keeps the divisions below from dividing by zero when the puzzle is empty.
    const int n = std::max(1, puzzle.size);
    const double largest = style.large_print ? kLargestLargePrintCellPt : kLargestCellPt;
    const double cell = std::min({largest, body.width() / n, (body.height() - below) / n});
    GridLayout layout;
    layout.size = puzzle.size;
    layout.cell = cell;
    // Spare width is split evenly: a 340 pt grid on a 500 pt body has 80 pt on each side. Spare
    // height stays below the grid.
    layout.left = body.left + (body.width() - cell * n) / 2;
    layout.top = body.top;
    return layout;
}

// The cell at row and column has index row * size + column, which DrawGridLetters relies on. A
// cell where words cross is simply marked twice.
std::vector<bool> WordCells(const WordSearch& puzzle) {
    std::vector<bool> in_word(static_cast<size_t>(puzzle.size) * puzzle.size, false);
    for (const PlacedWord& word : puzzle.words) {
        for (int k = 0; k < word.length; ++k) {
            const int row = word.row + k * word.step_row;
            const int column = word.column + k * word.step_column;
            // The vector does no bounds check of its own, so letters that fall outside the grid
            // are skipped here.
            if (row >= 0 && row < puzzle.size && column >= 0 && column < puzzle.size)
                in_word[row * puzzle.size + column] = true;
        }
    }
    return in_word;
}

// The answer key draws its bands before calling this, so that the letters lie on top of them.
void DrawGridLetters(cairo_t* cr, const GridLayout& layout, const WordSearch& puzzle,
                     const PrintStyle& style, FillerInk filler) {
    cairo_save(cr);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, kFrameLinePt);
    // The frame stands clear of the outer cells by this much, 5.1 pt for a 34 pt cell.
    const double pad = layout.cell * 0.15;
    const double x0 = layout.left - pad, y0 = layout.top - pad;
    const double side = layout.size * layout.cell + 2 * pad;
    // Text drawn earlier can leave a current point, which cairo's save and restore do not cover;
    // without a new sub-path a stray line would run from it to the first corner. Each arc is
    // joined to the one before by a straight line, so the four corners, taken clockwise from the
    // top right, draw the sides as well.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x0 + side - kFrameCornerPt, y0 + kFrameCornerPt, kFrameCornerPt, -kPi / 2, 0);
    cairo_arc(cr, x0 + side - kFrameCornerPt, y0 + side - kFrameCornerPt, kFrameCornerPt, 0,
              kPi / 2);
    cairo_arc(cr, x0 + kFrameCornerPt, y0 + side - kFrameCornerPt, kFrameCornerPt, kPi / 2, kPi);
    cairo_arc(cr, x0 + kFrameCornerPt, y0 + kFrameCornerPt, kFrameCornerPt, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
    cairo_stroke(cr);
    cairo_restore(cr);

    const std::vector<bool> in_word = WordCells(puzzle);
    const double share = style.large_print ? kLargePrintLetterShareOfCell : kLetterShareOfCell;
    // The two styles differ only in ink, so a letter keeps its size and place on both pages: 34 *
    // 0.55 = 18.7 pt, or 48 * 0.7 = 33.6 pt in large print.
    const TextStyle word_letter{LetterFamily(), layout.cell * share, false, kInk};
    const TextStyle filler_letter{LetterFamily(), layout.cell * share, false, kFillerInk};
    for (int row = 0; row < puzzle.size; ++row) {
        for (int column = 0; column < puzzle.size; ++column) {
            const bool pale = filler == FillerInk::Pale && !in_word[row * puzzle.size + column];
            DrawCentredLetter(cr, StyledLetters(puzzle.cell(row, column), style),
                              pale ? filler_letter : word_letter, layout.centre_x(column),
                              layout.centre_y(row));
        }
    }
}

}  // namespace worksheets
