// Whole-program runs of the puzzle PDF: with puzzle_pdf=on in the learner's extra settings the
// tutor writes, beside the unchanged text page, a PDF in the learner's own folder whose grid is
// the page's grid and whose answer key bands exactly the cells where the page's words lie. Two
// learners on one list and set keep a PDF each. Without the setting nothing but the text page
// is written; a PDF that cannot be written is reported and the tutor goes on.
#include <map>

#include "tests/tutor_e2e/puzzle_harness.h"
#include "tests/worksheets/key_reading.h"
#include "worksheets/grid_layout.h"
#include "worksheets/page_frame.h"
#include "worksheets/paper.h"

namespace puzzle_e2e {
namespace {

// Twenty words fill the largest case, one set of 20. The key check needs each listed word to read
// in exactly one place, so a replacement must not be a palindrome, which would read from both
// ends, nor lie inside another word. Short words would also risk being spelt by filler letters.
const std::vector<std::string> kWords = {"apple",  "bread",  "chair",  "dragon",  "eagle",
                                         "forest", "garden", "hammer", "island",  "jacket",
                                         "kitten", "lemon",  "mirror", "needle",  "orange",
                                         "pillow", "rabbit", "spider", "thunder", "window"};

// The same resolution goes to the rendering of the page and to the band measurement, which must
// agree on where a cell's pixels are.
constexpr int kDpi = 100;

// The script pictures the screen once, when the page is reported as printed, and then quits from
// the selection screen. A run returns one screen more than the script has SNAPs, so callers find
// two.
std::string PuzzleKeys() {
    return ToSelection() +
           R"k(F5 UNTIL "Any other key to Redo" ENTER UNTIL "Puzzle printed to WORDS.1" SNAP x )k"
           R"k(UNTIL "ENTER=Accept" WAIT 10 F10 UNTIL "Y/N" y)k";
}

// The cells (line, position, from 0) of every place where the word reads in the grid.
std::vector<std::vector<std::pair<int, int>>> Places(const std::vector<std::string>& grid,
                                                     const std::string& word) {
    std::vector<std::vector<std::pair<int, int>>> places;
    const int n = static_cast<int>(grid.size());
    // Each cell is tried as a start in directions 1 to 8 of kSteps. The row count serves as the
    // limit for both coordinates, so the grid has to be square.
    for (int d = 1; d <= 8; ++d)
        for (int a = 0; a < n; ++a)
            for (int b = 0; b < n; ++b) {
                std::vector<std::pair<int, int>> cells;
                for (int k = 0; k < static_cast<int>(word.size()); ++k) {
                    const int ak = a + k * kSteps[d].da, bk = b + k * kSteps[d].db;
                    // The limits are tested before the letter, so a word running off the edge ends
                    // the attempt without reading outside the grid.
                    if (ak < 0 || ak >= n || bk < 0 || bk >= n || grid[ak][bk] != word[k]) break;
                    cells.push_back({ak, bk});
                }
                // Only an attempt that never broke off has a cell for every letter; "apple"
                // stopped at its fourth letter has three cells and is dropped.
                if (cells.size() == word.size()) places.push_back(cells);
            }
    return places;
}

// The search goes into subfolders, so a PDF in a learner's own folder counts too, and the
// extension matches in either case.
bool HasPdf(const fs::path& folder) {
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (Upper(entry.path().extension().string()) == ".PDF") return true;
    return false;
}

class PuzzlePdfTest : public PuzzleTest {
  protected:
    // Twenty words at five a set make four sets. The extra settings go to a separate ANN.INI,
    // written after the learner is prepared.
    void PrepareFiveWordLearner(int puzzle_mode, const std::string& extra_settings) {
        Learner ann;
        ann.plain_mode = -1;
        ann.words_per_set = 5;
        PrepareLearner(ann, kWords, puzzle_mode);
        WriteFile(File("ANN.INI"), extra_settings);
    }
};

// The grid side n follows from the number of words: 5 give 10, 10 give 15 and 20 give 18. The two
// flags are the styles that change the PDF but not the text page.
struct PdfCase {
    int words_per_set;
    int puzzle_mode;
    int n;
    bool lowercase;
    bool large_print;
};

TEST_F(PuzzlePdfTest, ThePdfHoldsThePagesGridAndItsKeyBandsThePagesWords) {
    // Each size runs in both puzzle modes, and the four combinations of lower case and large print
    // each occur at least once.
    const PdfCase cases[] = {
        {5, 1, 10, false, false},  {5, 2, 10, true, true},   {10, 1, 15, true, false},
        {10, 2, 15, false, false}, {20, 1, 18, false, true}, {20, 2, 18, true, false},
    };
    for (const PdfCase& c : cases) {
        SCOPED_TRACE("words " + std::to_string(c.words_per_set) + ", mode " +
                     std::to_string(c.puzzle_mode) + (c.lowercase ? ", lower case" : "") +
                     (c.large_print ? ", large print" : ""));
        Learner ann;
        ann.plain_mode = -1;
        ann.words_per_set = static_cast<int16_t>(c.words_per_set);
        PrepareLearner(ann, kWords, c.puzzle_mode);
        // The cases share one folder, so the last case's files must go first; otherwise they could
        // pass for the output of this run.
        for (const char* file : {"WORDS.1", "ANN/WORDS1.PDF"}) fs::remove(File(file));
        WriteFile(File("ANN.INI"), std::string("puzzle_pdf=on\r\n") +
                                       (c.lowercase ? "lowercase=on\r\n" : "") +
                                       (c.large_print ? "large_print=on\r\n" : ""));
        const TutorRun run = Run(PuzzleKeys());
        ASSERT_EQ(run.status, 0) << run.end().Text();
        ASSERT_EQ(run.screens.size(), 2u);
        EXPECT_EQ(run.screens[0].Row(24),
                  CentredRow("With Answer Key In ANN\\WORDS1.PDF").substr(0, 37));
        EXPECT_EQ(run.screens[0].Row(25), CentredRow("Puzzle printed to WORDS.1").substr(0, 33));

        const Page page =
            ReadPage(ReadFile(File("WORDS.1")), "Word Set 1 from Word List: WORDS.TXT", c.n);
        const fs::path pdf = File("ANN/WORDS1.PDF");
        ASSERT_TRUE(fs::exists(pdf));
        ASSERT_EQ(worksheets::testing::PdfPageCount(pdf), 2);
        EXPECT_EQ(worksheets::testing::PageFooterProblems(pdf), "");
        const worksheets::PrintStyle style{c.lowercase, c.large_print};
        // The text page keeps its capitals whatever the settings say, so its grid is put through
        // the same styling before it is compared with the PDF's letters.
        std::vector<std::string> styled_grid;
        for (const std::string& line : page.grid)
            styled_grid.push_back(worksheets::StyledLetters(line, style));
        const std::string text = worksheets::testing::PdfPageText(pdf, 1);
        EXPECT_EQ(worksheets::testing::GridRowsOf(text), styled_grid) << text;
        // The second page is the answer key and has to repeat the whole grid, not just the hidden
        // words.
        EXPECT_EQ(worksheets::testing::GridRowsOf(worksheets::testing::PdfPageText(pdf, 2)),
                  styled_grid);
        for (const char* heading : {"Ann", "WORDS.TXT", "Set 1", "15 March 1991"})
            EXPECT_NE(text.find(heading), std::string::npos) << heading;
        for (const std::string& word : page.words)
            EXPECT_NE(text.find(worksheets::StyledLetters(word, style)), std::string::npos) << word;

        // Where the page's words lie, found in the page's own grid.
        std::vector<bool> in_word(c.n * c.n, false);
        for (const std::string& word : page.words) {
            const auto places = Places(page.grid, word);
            // With none the index below would be out of range, and with two it would be unclear
            // which place the key should band.
            ASSERT_EQ(places.size(), 1u) << word << " reads in exactly one place";
            for (const auto& [a, b] : places[0]) in_word[a * c.n + b] = true;
        }
        // The layout is worked out from the grid size and the number of words alone, so the words
        // themselves are left empty. Style and paper must match those of the run, or the measured
        // cells would miss the printed ones.
        worksheets::WordSearch shape;
        shape.size = c.n;
        shape.words.resize(page.words.size());
        const worksheets::GridLayout grid = worksheets::PuzzleGridLayout(
            worksheets::PaperDimensions(worksheets::PaperFromEnvironment()), shape, style);
        const worksheets::testing::Image key = worksheets::testing::RenderPdfPage(pdf, 2, kDpi);
        ASSERT_GT(key.width, 0);
        for (int a = 0; a < c.n; ++a)
            for (int b = 0; b < c.n; ++b) {
                SCOPED_TRACE("line " + std::to_string(a) + ", position " + std::to_string(b));
                const int band = worksheets::testing::BandPixelsAround(key, kDpi, grid, a, b);
                // Every cell is tested one way or the other, so a missing band fails as surely as
                // a stray one: 100 cells for five words, 324 for twenty.
                if (in_word[a * c.n + b])
                    EXPECT_GE(band, worksheets::testing::kBandedAtLeast);
                else
                    EXPECT_EQ(band, 0);
            }
    }
}

TEST_F(PuzzlePdfTest, WithoutTheSettingOnlyTheTextPageIsWritten) {
    // Lower case stays on to show that a style setting alone does not bring a PDF about.
    PrepareFiveWordLearner(2, "puzzle_pdf=off\r\nlowercase=on\r\n");
    const TutorRun run = Run(PuzzleKeys());
    ASSERT_EQ(run.status, 0) << run.end().Text();
    EXPECT_TRUE(fs::exists(File("WORDS.1")));
    EXPECT_FALSE(HasPdf(File("")));
    // Row 24 is where the answer key's path would be announced.
    EXPECT_EQ(run.screens[0].Row(24), "");
}

TEST_F(PuzzlePdfTest, APdfThatCannotBeWrittenIsReportedAndTheTextPageStands) {
    struct Case {
        const char* blocker;
        bool folder;
        const char* note;
    };
    // The first case takes the PDF's own name with a folder; the second takes the folder's name
    // with a file, so the folder cannot be made at all.
    const Case cases[] = {
        {"ANN/WORDS1.PDF", true, "a folder where the PDF would go"},
        {"ANN", false, "a file where the learner's folder would go"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        PrepareFiveWordLearner(1, "puzzle_pdf=on\r\n");
        // The first case leaves a folder inside ANN, and a plain remove would fail on a folder
        // that is not empty.
        fs::remove_all(File("ANN"));
        fs::remove(File("WORDS.1"));
        if (c.folder)
            fs::create_directories(File(c.blocker));
        else
            WriteFile(File(c.blocker), "");
        // The failure message must come first and be dismissed with a key before the text page is
        // reported, hence two SNAPs and three screens.
        const TutorRun run =
            Run(ToSelection() + R"k(F5 UNTIL "Any other key to Redo" ENTER )k"
                                R"k(UNTIL "Could Not Be Written." SNAP x )k"
                                R"k(UNTIL "Puzzle printed to WORDS.1" SNAP x )k"
                                R"k(UNTIL "ENTER=Accept" WAIT 10 F10 UNTIL "Y/N" y)k");
        ASSERT_EQ(run.status, 0) << run.end().Text();
        ASSERT_EQ(run.screens.size(), 3u);
        const Screen& report = run.screens[0];
        for (auto [row, text] : {std::pair{10, "Sorry, The Puzzle PDF"},
                                 {12, "ANN\\WORDS1.PDF"},
                                 {14, "Could Not Be Written."},
                                 {16, "Press A Key"}}) {
            SCOPED_TRACE(text);
            EXPECT_EQ(report.Columns(row, 9, 32), CentredRow(text).substr(8, 24)) << report.Text();
        }
        EXPECT_FALSE(run.screens[1].Shows("Answer Key"));
        EXPECT_TRUE(fs::exists(File("WORDS.1")));
        // Whatever stood in the way must be left as it was: the folder still empty, the file still
        // without content.
        EXPECT_TRUE(c.folder ? fs::is_empty(File(c.blocker)) : ReadFile(File(c.blocker)).empty());
        // The field is 45 bytes, padded with blanks. The page was printed, so its name is recorded
        // although the PDF failed.
        std::string last_puzzle = "WORDS.1";
        last_puzzle.resize(45, ' ');
        EXPECT_EQ(ReadFile(CfgFile()).substr(cfg::kLastPuzzleFile, 45), last_puzzle);
    }
}

// The page is named by the list and the set alone, so the second learner's page replaces the
// first's as it always did; each learner's PDF is in a folder of their own and stays.
TEST_F(PuzzlePdfTest, TwoLearnersOnOneListAndSetKeepAPdfEach) {
    std::map<std::string, std::string> pdf_text;
    for (const char* name : {"Ann", "Ava"}) {
        SCOPED_TRACE(name);
        Learner learner;
        learner.name = name;
        learner.plain_mode = -1;
        learner.words_per_set = 5;
        PrepareLearner(learner, kWords, 2);
        WriteFile(File(Upper(name) + ".INI"), "puzzle_pdf=on\r\n");
        const TutorRun run = Run(PuzzleKeys());
        ASSERT_EQ(run.status, 0) << run.end().Text();
        EXPECT_TRUE(run.screens[0].Shows("With Answer Key In " + Upper(name) + "\\WORDS1.PDF"))
            << run.screens[0].Text();
        // On Ann's turn the map is empty and nothing is compared; on Ava's turn Ann's PDF is read
        // again and must still give the text saved before Ava's run.
        for (const auto& [earlier, text] : pdf_text)
            EXPECT_EQ(worksheets::testing::PdfPageText(File(Upper(earlier) + "/WORDS1.PDF"), 1),
                      text)
                << earlier << "'s PDF is as it was";
        const fs::path pdf = File(Upper(name) + "/WORDS1.PDF");
        ASSERT_TRUE(fs::exists(pdf));
        pdf_text[name] = worksheets::testing::PdfPageText(pdf, 1);
    }
    EXPECT_NE(ReadFile(File("ANN/WORDS1.PDF")), ReadFile(File("AVA/WORDS1.PDF")));
    for (const auto& [name, text] : pdf_text) {
        SCOPED_TRACE(name);
        EXPECT_NE(text.find(name), std::string::npos) << text;
        // Each first page must name its own learner and not the other, which would catch two files
        // made from one learner's data.
        const std::string other = name == "Ann" ? "Ava" : "Ann";
        EXPECT_EQ(text.find(other), std::string::npos) << text;
        EXPECT_NE(text.find("WORDS.TXT"), std::string::npos) << text;
    }
    EXPECT_FALSE(fs::exists(File("WORDS1.PDF"))) << "no PDF beside the page any more";
}

}  // namespace
}  // namespace puzzle_e2e
