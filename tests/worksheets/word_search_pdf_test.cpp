// The word search PDF read back: page 1 holds the grid's letters row by row, the instruction and
// every hidden word; page 2, rendered, has a band over exactly the cells of the hidden words.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "tests/platform/disk_test_folder.h"
#include "tests/worksheets/key_reading.h"
#include "tests/worksheets/puzzle_fixture.h"
#include "worksheets/answer_key_page.h"
#include "worksheets/documents.h"
#include "worksheets/grid_layout.h"

namespace worksheets {
namespace {

using testing::Image;

// Both pages are rendered at this resolution, and BandPixelsAround is given the same value to
// match cells to pixels.
constexpr int kDpi = 100;

// Gathers the raw letters of one row first and styles them together, giving the text the PDF
// should show for that row.
std::string Row(const WordSearch& puzzle, int row, const PrintStyle& style) {
    std::string text;
    for (int column = 0; column < puzzle.size; ++column) text += puzzle.cell(row, column);
    return StyledLetters(text, style);
}

struct Case {
    int words;
    // Mode 1 expects the across and down instruction, mode 2 the eight directions one.
    int puzzle_mode;
    bool lowercase;
    PaperSize paper;
};

// {10, 1, true, Letter} becomes "10 words, mode 1, lower case, Letter" in the trace of a failure.
std::string Name(const Case& c) {
    return std::to_string(c.words) + " words, mode " + std::to_string(c.puzzle_mode) +
           (c.lowercase ? ", lower case" : "") +
           (c.paper == PaperSize::Letter ? ", Letter" : ", A4");
}

// Each set size runs in both modes; 20 words in mode 2 run twice, once in lower case on Letter and
// once with lowercase off on A4.
const Case kCases[] = {
    {5, 1, false, PaperSize::A4},  {5, 2, true, PaperSize::A4},   {10, 1, true, PaperSize::Letter},
    {10, 2, false, PaperSize::A4}, {20, 1, false, PaperSize::A4}, {20, 2, true, PaperSize::Letter},
    {20, 2, false, PaperSize::A4},
};

TEST(WordSearchPdf, PuzzlePageHoldsTheGridTheInstructionAndTheWords) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(Name(c));
        const WordSearch puzzle = testing::MakePuzzle(c.words, c.puzzle_mode);
        const PrintStyle style{c.lowercase, false};
        const auto pdf = WordSearchPdf(PaperDimensions(c.paper),
                                       {"Ann", "ANIMALS.LST", 3, "1 May 2026"}, puzzle, style);
        // Stops the test here, since *pdf below must not be read from an empty result.
        ASSERT_TRUE(pdf);
        platform::testing::TestFolder dir;
        const auto file = dir.path() / "puzzle.pdf";
        // The temporary stream closes at the end of this statement, so the file is written out
        // before the readers open it.
        std::ofstream(file, std::ios::binary) << *pdf;
        ASSERT_EQ(testing::PdfPageCount(file), 2);
        EXPECT_EQ(testing::PageFooterProblems(file), "");

        // The key repeats the headings and the grid, so both pages are held to the same rows.
        for (int page = 1; page <= 2; ++page) {
            SCOPED_TRACE(page);
            const std::string text = testing::PdfPageText(file, page);
            for (const char* heading : {"Ann", "ANIMALS.LST", "Set 3", "1 May 2026"})
                EXPECT_NE(text.find(heading), std::string::npos) << heading;
            std::vector<std::string> expected;
            for (int row = 0; row < puzzle.size; ++row) expected.push_back(Row(puzzle, row, style));
            EXPECT_EQ(testing::GridRowsOf(text), expected);
        }
        const std::string text = testing::PdfPageText(file, 1);
        EXPECT_NE(text.find("Find the " + std::to_string(puzzle.words.size()) + " words"),
                  std::string::npos);
        EXPECT_NE(text.find(c.puzzle_mode == 1 ? "across and down." : "all eight directions"),
                  std::string::npos);
        for (const PlacedWord& word : puzzle.words)
            EXPECT_NE(text.find(StyledLetters(word.word, style)), std::string::npos) << word.word;
        EXPECT_NE(testing::PdfPageText(file, 2).find("Answer Key"), std::string::npos);
    }
}

TEST(WordSearchPdf, EveryBandCoversExactlyItsWordsCells) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(Name(c));
        const WordSearch puzzle = testing::MakePuzzle(c.words, c.puzzle_mode);
        // The expected cells come from the puzzle itself, so a word missing there would drop out
        // of the expectation too and go unnoticed below.
        ASSERT_EQ(puzzle.words.size(), static_cast<size_t>(c.words)) << "every word hidden";
        const PrintStyle style{c.lowercase, false};
        const Paper paper = PaperDimensions(c.paper);
        const auto pdf =
            WordSearchPdf(paper, {"Ann", "ANIMALS.LST", 3, "1 May 2026"}, puzzle, style);
        ASSERT_TRUE(pdf);
        platform::testing::TestFolder dir;
        const auto file = dir.path() / "puzzle.pdf";
        std::ofstream(file, std::ios::binary) << *pdf;
        const Image puzzle_page = testing::RenderPdfPage(file, 1, kDpi);
        const Image key = testing::RenderPdfPage(file, 2, kDpi);
        ASSERT_GT(key.width, 0);
        // The puzzle page should show zero band pixels, which an empty image might satisfy too.
        ASSERT_GT(puzzle_page.width, 0);

        // One layout locates the cells on both pages, so the key's grid has to sit where the
        // puzzle's does.
        const GridLayout grid = PuzzleGridLayout(paper, puzzle, style);
        const std::vector<bool> in_word = WordCells(puzzle);
        for (int row = 0; row < puzzle.size; ++row) {
            for (int column = 0; column < puzzle.size; ++column) {
                SCOPED_TRACE("row " + std::to_string(row) + ", column " + std::to_string(column));
                const int band = testing::BandPixelsAround(key, kDpi, grid, row, column);
                // Cells are stored row by row: in a grid of size 10, row 2, column 3 is element
                // 23. A cell outside the words must have no band pixel at all, so a band that runs
                // on too far fails just as a missing one does.
                if (in_word[row * puzzle.size + column])
                    EXPECT_GE(band, testing::kBandedAtLeast);
                else
                    EXPECT_EQ(band, 0);
                EXPECT_EQ(testing::BandPixelsAround(puzzle_page, kDpi, grid, row, column), 0)
                    << "the puzzle shows no answers";
            }
        }
    }
}

}  // namespace
}  // namespace worksheets
