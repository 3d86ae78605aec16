// Whole-program runs of the word search puzzle: F5 on the selection screen for sets of 5, 10 and
// 20 words in both puzzle modes, the page checked against its layout and its grid against the
// words it lists; the offer after a finished set; redo, ESC, a long word limit and a puzzle
// file that cannot be written.
#include "tests/tutor_e2e/puzzle_harness.h"

namespace puzzle_e2e {
namespace {

// Five letters or more, so that filler letters do not spell a listed word by chance.
const std::vector<std::string> kTwentyWords = {"apple",  "bread",  "chair",  "dragon",  "eagle",
                                               "forest", "garden", "hammer", "island",  "jacket",
                                               "kitten", "lemon",  "mirror", "needle",  "orange",
                                               "pillow", "rabbit", "spider", "thunder", "window"};

// Keys for a perfect ten-word set in Test mode, from start-up to the end of the results.
std::string PerfectSetKeys(int set_number) {
    // One line of each praise message of a perfect ten-word set, to wait for.
    const std::vector<std::string> praise = {
        "that's one",    "Two right,",   "Three right", "You're up", "Five right",
        "You've gotten", "That's seven", "Eight, not",  "nine",      "them all,"};
    // The script chooses the set by number at the prompt, then accepts it on the selection screen
    // to start the test.
    std::string keys = R"k(UNTIL "(Press A Key)" ENTER UNTIL "Choose from" WAIT 40 )k" +
                       std::to_string(set_number) +
                       R"k( ENTER UNTIL "ENTER=Accept" WAIT 10 ENTER )k";
    // Words are picked by set and position: set 2, word 1 is index 10, "kitten", and word 10 is
    // index 19, "window". With twenty words only sets 1 and 2 stay within the list. Waiting for
    // each word's own praise keeps the keys in step with the program.
    for (int k = 1; k <= 10; ++k) {
        keys += Counter(k, 10) + Typed(kTwentyWords[(set_number - 1) * 10 + k - 1]) +
                "ENTER UNTIL \"" + praise[k - 1] + "\" ENTER ";
    }
    // The script stops once the results are dismissed, so the caller decides what follows: the
    // puzzle offer, or quitting straight away.
    return keys + R"k(UNTIL "Congratulations" ENTER )k";
}

// The grid side n depends on the number of words alone, the second instruction on the puzzle mode
// alone.
struct PuzzleCase {
    int words_per_set;
    int puzzle_mode;
    int n;
    std::string second_instruction;
};

TEST_F(PuzzleTest, F5MakesAPageThatHidesEveryListedWord) {
    const PuzzleCase cases[] = {
        {5, 1, 10, "are hidden vertically and horizontally."},
        {5, 2, 10, "are hidden vertically, horizontally, diagonally, and backwards."},
        {10, 1, 15, "are hidden vertically and horizontally."},
        {10, 2, 15, "are hidden vertically, horizontally, diagonally, and backwards."},
        {20, 1, 18, "are hidden vertically and horizontally."},
        {20, 2, 18, "are hidden vertically, horizontally, diagonally, and backwards."},
    };
    for (const PuzzleCase& c : cases) {
        SCOPED_TRACE("words " + std::to_string(c.words_per_set) + ", mode " +
                     std::to_string(c.puzzle_mode));
        Learner ann;
        ann.plain_mode = -1;
        ann.words_per_set = static_cast<int16_t>(c.words_per_set);
        PrepareLearner(ann, kTwentyWords, c.puzzle_mode);
        // Every case writes the same file name, so a page left by the case before would hide a run
        // that wrote none.
        fs::remove(File("WORDS.1"));
        // Two SNAPs, one at the accept prompt and one after printing, give three screens; the
        // finished grid is the second.
        const std::string keys = ToSelection() +
                                 R"k(F5 UNTIL "Any other key to Redo" SNAP ENTER )k"
                                 R"k(UNTIL "Puzzle printed to WORDS.1" SNAP x )k"
                                 R"k(UNTIL "ENTER=Accept" WAIT 10 F10 UNTIL "Y/N" y)k";
        const TutorRun run = Run(keys);
        ASSERT_EQ(run.status, 0) << run.end().Text();
        ASSERT_EQ(run.screens.size(), 3u);
        ASSERT_TRUE(fs::exists(File("WORDS.1")));

        const Page page =
            ReadPage(ReadFile(File("WORDS.1")), "Word Set 1 from Word List: WORDS.TXT", c.n);
        std::vector<std::string> expected_words;
        for (int i = 0; i < c.words_per_set; ++i) expected_words.push_back(Upper(kTwentyWords[i]));
        EXPECT_EQ(page.words, expected_words);  // the set is in alphabetical order already
        const std::string count = std::to_string(c.words_per_set), size = std::to_string(c.n);
        std::string first = "Find the following " + count + " words in the " + size + " X " + size +
                            " puzzle above which";
        std::string second = c.second_instruction;
        // The shorter instruction is padded to the length of the longer. For five words the first
        // has 60 characters: in mode 1 the second grows from 39 to 60, while in mode 2 the second
        // has 63 and the first is the one padded.
        const size_t width = std::max(first.size(), second.size());
        first.resize(width, ' ');
        second.resize(width, ' ');
        EXPECT_EQ(page.first_instruction, first);
        EXPECT_EQ(page.second_instruction, second);

        for (const std::string& word : page.words) {
            SCOPED_TRACE(word);
            const std::vector<int> found = Occurrences(page.grid, word);
            ASSERT_FALSE(found.empty());
            // Mode 1 allows just two of the eight directions. All readings of the word are tested,
            // so even a diagonal one made by chance would fail here.
            if (c.puzzle_mode == 1) {
                for (int d : found) EXPECT_TRUE(d == 6 || d == 8) << "direction " << d;
            }
        }

        // The screen shows the page's grid transposed: line a of the page is column a on screen.
        const Screen& printed = run.screens[1];
        // The grid is centred on a screen of 25 rows and 40 columns, with a blank between letters.
        // For n = 10 it starts at row 8 after 10 blank columns; for n = 18 at row 4 after 2.
        const int top = (25 - c.n) / 2 + 1, left = (40 - 2 * c.n) / 2;
        for (int b = 1; b <= c.n; ++b) {
            // The row is split into cells because a character outside ASCII takes several bytes,
            // which would shift plain string indexes.
            const std::vector<std::string> cells = Cells(printed.Row(top + b - 1));
            for (int a = 1; a <= c.n; ++a) {
                // The row may be shorter than the grid is wide, so its length is checked before
                // the cell is read. For n = 10 the letters sit at indexes 10, 12, up to 28, that
                // is columns 11 to 29.
                ASSERT_GT(cells.size(), static_cast<size_t>(left + 2 * a - 2));
                EXPECT_EQ(cells[left + 2 * a - 2], std::string(1, page.grid[a - 1][b - 1]))
                    << "screen row " << top + b - 1 << ", letter " << a;
            }
        }
        EXPECT_EQ(printed.Columns(2, 7, 33), "Creating Word Search Puzzle");
        EXPECT_EQ(printed.Row(25), CentredRow("Puzzle printed to WORDS.1").substr(0, 33));

        const std::string record = ReadFile(CfgFile());
        std::string last_puzzle = "WORDS.1";
        last_puzzle.resize(45, ' ');
        EXPECT_EQ(record.substr(cfg::kLastPuzzleFile, 45), last_puzzle);
    }
}

TEST_F(PuzzleTest, TheAcceptPromptAndTheScreenGridBeforeFilling) {
    Learner ann;
    ann.plain_mode = -1;
    ann.words_per_set = 5;
    PrepareLearner(ann, kTwentyWords, 1);
    // The picture is taken at the prompt, before any key answers it, while the unused cells still
    // show their bullets.
    const TutorRun run = Run(ToSelection() + R"k(F5 UNTIL "Any other key to Redo" SNAP ESC )k"
                                             R"k(UNTIL "ENTER=Accept" WAIT 10 F10 UNTIL "Y/N" y)k");
    ASSERT_EQ(run.status, 0) << run.end().Text();
    const Screen& prompt = run.screens[0];
    EXPECT_EQ(prompt.Row(25), " (ENTER=Accept, Any other key to Redo)");
    // Ten rows of ten cells from row 8, letters and the bullets of empty cells in columns 11 to 29.
    for (int row = 8; row <= 17; ++row) {
        const std::vector<std::string> cells = Cells(prompt.Row(row));
        // The loop below reads up to index 28, so a shorter row must end the test here.
        ASSERT_GE(cells.size(), 29u) << prompt.Text();
        for (int column = 11; column <= 29; column += 2) {
            const std::string& cell = cells[column - 1];
            // A bullet is a string of several bytes and a letter a string of one, which is why the
            // size is tested before the character.
            EXPECT_TRUE(cell == "\u2219" || (cell.size() == 1 && cell[0] >= 'A' && cell[0] <= 'Z'))
                << row << "," << column << ": " << cell;
        }
    }
    // ESC at the prompt makes no file, and the record keeps its last puzzle file as it was.
    EXPECT_FALSE(fs::exists(File("WORDS.1")));
    EXPECT_EQ(ReadFile(CfgFile()).substr(cfg::kLastPuzzleFile, 45),
              record_before_.substr(cfg::kLastPuzzleFile, 45));
}

TEST_F(PuzzleTest, AnyOtherKeyAtThePromptBuildsAnotherGrid) {
    Learner ann;
    ann.plain_mode = -1;
    ann.words_per_set = 10;
    PrepareLearner(ann, kTwentyWords, 2);
    // After r the script waits for "Word 1 of 10", a sign that building has begun again. Without
    // that step the wait for the prompt could be met by the first one, still on the screen, and
    // both pictures would show the same grid.
    const TutorRun run =
        Run(ToSelection() + R"k(F5 UNTIL "Any other key to Redo" SNAP r )k"
                            R"k(UNTIL "Word 1 of 10" UNTIL "Any other key to Redo" SNAP ENTER )k"
                            R"k(UNTIL "Puzzle printed to" x )k"
                            R"k(UNTIL "ENTER=Accept" WAIT 10 F10 UNTIL "Y/N" y)k");
    ASSERT_EQ(run.status, 0) << run.end().Text();
    ASSERT_EQ(run.screens.size(), 3u);
    // Same frame and title, a grid of the same size drawn over the first.
    EXPECT_EQ(run.screens[1].Columns(2, 7, 33), "Creating Word Search Puzzle");
    // The rest of the screen is the same both times, so the texts differ only if the letters were
    // placed anew.
    EXPECT_NE(run.screens[0].Text(), run.screens[1].Text());
    ASSERT_TRUE(fs::exists(File("WORDS.1")));
    // The page is read for the checks made while reading it, here with a side of 15 for ten words;
    // the result is not needed.
    ReadPage(ReadFile(File("WORDS.1")), "Word Set 1 from Word List: WORDS.TXT", 15);
}

TEST_F(PuzzleTest, OfferedAfterAFinishedSetWithPuzzleModeNormalised) {
    Learner ann;
    ann.test_mode = -1;
    ann.words_per_set = 10;
    PrepareLearner(ann, kTwentyWords, 7);  // not 1, 2 or 3: taken as 2
    const std::string keys =
        PerfectSetKeys(2) +
        R"k(UNTIL "ENTER=Create Puzzle, Any Other=Skip" SNAP ENTER )k"
        R"k(UNTIL "Any other key to Redo" ENTER UNTIL "Puzzle printed to WORDS.2" x )k" +
        QuitScript();
    const TutorRun run = Run(keys);
    ASSERT_EQ(run.status, 0) << run.end().Text();
    EXPECT_EQ(run.screens[0].Columns(24, 3, 37), "ENTER=Create Puzzle, Any Other=Skip")
        << run.screens[0].Text();
    const Page page =
        ReadPage(ReadFile(File("WORDS.2")), "Word Set 2 from Word List: WORDS.TXT", 15);
    EXPECT_EQ(page.second_instruction,
              "are hidden vertically, horizontally, diagonally, and backwards.");
    std::vector<std::string> expected;
    // Set 2 holds indexes 10 to 19, "kitten" to "window".
    for (int i = 10; i < 20; ++i) expected.push_back(Upper(kTwentyWords[i]));
    EXPECT_EQ(page.words, expected);
    // The corrected mode is also saved: the record was prepared with 7 and must hold 2 after the
    // run.
    EXPECT_EQ(IntAt(ReadFile(CfgFile()), cfg::kPuzzleMode), 2);
}

TEST_F(PuzzleTest, NoOfferAfterASetInPuzzleModeThree) {
    Learner ann;
    ann.test_mode = -1;
    ann.words_per_set = 10;
    PrepareLearner(ann, kTwentyWords, 3);
    // The keys go from the results directly to quitting, with no answer to an offer in between.
    const TutorRun run = Run(PerfectSetKeys(1) + QuitScript());
    ASSERT_EQ(run.status, 0) << run.end().Text();
    for (const Screen& screen : run.screens) EXPECT_FALSE(screen.Shows("ENTER=Create Puzzle"));
    EXPECT_FALSE(fs::exists(File("WORDS.1")));
}

TEST_F(PuzzleTest, AWordLengthLimitOfSixteenGetsTheSorryMessage) {
    Learner ann;
    ann.plain_mode = -1;
    ann.words_per_set = 5;
    // The longest word in the list, "thunder", has seven letters, so it is the limit in the record
    // and not any word that brings the message.
    ann.max_length = 16;
    PrepareLearner(ann, kTwentyWords, 2);
    // The message appears in place of the accept prompt, and any key leads back to the selection
    // screen, from which the script quits.
    const TutorRun run = Run(ToSelection() + R"k(F5 UNTIL "Sorry, Word Length Has" SNAP x )k"
                                             R"k(UNTIL "ENTER=Accept" WAIT 10 F10 UNTIL "Y/N" y)k");
    ASSERT_EQ(run.status, 0) << run.end().Text();
    const Screen& sorry = run.screens[0];
    // The message fills every second row from 10 to 16. Columns 9 to 32 are 24 wide, the same
    // stretch that substr(8, 24) cuts from the centred text, where positions count from 0.
    for (auto [row, text] : {std::pair{10, "Sorry, Word Length Has"},
                             {12, "Been Set Too Long"},
                             {14, "For Puzzle Creation,"},
                             {16, "Ann."}}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(sorry.Columns(row, 9, 32), CentredRow(text).substr(8, 24)) << sorry.Text();
    }
    EXPECT_FALSE(fs::exists(File("WORDS.1")));
}

TEST_F(PuzzleTest, APuzzleFileThatCannotBeWrittenIsReportedAndTheTutorGoesOn) {
    Learner ann;
    ann.plain_mode = -1;
    ann.words_per_set = 5;
    PrepareLearner(ann, kTwentyWords, 1);
    // A folder of the puzzle file's name: the file cannot be created there.
    fs::create_directory(File("WORDS.1"));
    // The failure shows only after the grid is accepted, since that is when the file is written.
    // The second SNAP comes after the message is dismissed, to show where the tutor goes next.
    const TutorRun run =
        Run(ToSelection() + R"k(F5 UNTIL "Any other key to Redo" ENTER )k"
                            R"k(UNTIL "Could Not Be Written." SNAP x )k"
                            R"k(UNTIL "ENTER=Accept" WAIT 10 SNAP F10 UNTIL "Y/N" y)k");
    ASSERT_EQ(run.status, 0) << run.end().Text();
    ASSERT_EQ(run.screens.size(), 3u);
    const Screen& report = run.screens[0];
    for (auto [row, text] : {std::pair{10, "Sorry, The Puzzle File"},
                             {12, "WORDS.1"},
                             {14, "Could Not Be Written."},
                             {16, "Press A Key"}}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(report.Columns(row, 9, 32), CentredRow(text).substr(8, 24)) << report.Text();
    }
    EXPECT_FALSE(report.Shows("Puzzle printed to"));
    // The folder must survive as it was, neither replaced by a file nor given one inside it.
    EXPECT_TRUE(fs::is_directory(File("WORDS.1")));
    EXPECT_TRUE(fs::is_empty(File("WORDS.1")));
    EXPECT_TRUE(run.screens[1].Shows("F5=Puzzle"));  // back on the selection screen
    // No page was printed, so the record must go on naming the puzzle file it named before the
    // run.
    EXPECT_EQ(ReadFile(CfgFile()).substr(cfg::kLastPuzzleFile, 45),
              record_before_.substr(cfg::kLastPuzzleFile, 45));
}

}  // namespace
}  // namespace puzzle_e2e
