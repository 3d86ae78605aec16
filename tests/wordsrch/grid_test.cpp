// The grid builder: sizes, the length sort, placement by puzzle mode, dropped words, the screen
// grid and the filler letters.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/wordsrch/rig.h"

namespace tutor::wordsrch::testing {
namespace {

// Checks the making of a word-search puzzle from the grid's size to the finished drawing. A Rig
// supplies the tutor with a keyboard the tests can fill and a screen they can read, and a
// PuzzleGrid holds the letters in cells counted from 1. BuildGrid is tested as a whole, while the
// sort, PlaceWord, FillGrid and ShowPuzzleGrid are also called directly. Places are random, so the
// tests repeat rounds or look a word up with FindWord instead of expecting fixed cells. Keys are
// pushed before the call that should notice them.
const std::string kEsc = "\x1b";

TEST(GridSize, FollowsTheWordsPerSet) {
    struct Case {
        int count;
        int expected;
    };
    // Only 20 and 10 have sizes of their own. Any other count here gets 10, even 21, which is not
    // rounded to its neighbour.
    const Case cases[] = {{20, 18}, {10, 15}, {5, 10}, {0, 10}, {7, 10}, {21, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(GridSize(c.count), c.expected);
    }
}

// Pins a stable order: CAT, DOG and OWL are all three letters long and must come out as they went
// in. Empty strings count as the shortest and so end up last.
TEST(SortByLength, LongestFirstEqualLengthsKeepTheirOrderEmptiesSink) {
    Rig rig;
    std::vector<std::string> words = {"", "CAT", "ELEPHANT", "DOG", "", "ZEBRA", "OWL"};
    SortByLength(rig.tutor, words, static_cast<int>(words.size()));
    EXPECT_EQ(words, (std::vector<std::string>{"ELEPHANT", "ZEBRA", "CAT", "DOG", "OWL", "", ""}));
}

TEST(SortByLength, AKeyEndsTheSortAfterThePassAndIsLost) {
    Rig rig;
    std::vector<std::string> words = {"A", "BB", "CCC", "DDDD"};
    rig.pc.keyboard().Push("x");
    SortByLength(rig.tutor, words, 4);
    // One pass has carried the longest word to the front, and no more.
    EXPECT_EQ(words, (std::vector<std::string>{"DDDD", "A", "BB", "CCC"}));
    // The key that cut the sort short is used up, so whatever reads the keyboard next does not see
    // it.
    EXPECT_FALSE(rig.pc.KeyWaiting());
}

TEST(PlaceWord, PuzzleModeOneKeepsToLinesAndColumnsOtherModesUseAllEight) {
    struct Case {
        int puzzle_mode;
        bool only_straight;
    };
    const Case cases[] = {{1, true}, {2, false}, {3, false}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.puzzle_mode);
        // One rig serves all 300 rounds and only the grid and the word are new, so each round goes
        // on from the random state the last one left. That many rounds make it very unlikely that
        // a permitted direction never turns up.
        Rig rig;
        std::set<int> seen;
        for (int round = 0; round < 300; ++round) {
            PuzzleGrid grid(10, kBulletCharacter);
            // Made anew each round because PlaceWord changes the caller's string to capitals.
            std::string word = "rabbit";
            ASSERT_EQ(PlaceWord(rig.tutor, grid, word, 1, 5, c.puzzle_mode).placement,
                      Placement::Placed);
            EXPECT_EQ(word, "RABBIT");
            const auto found = FindWord(grid, "RABBIT");
            ASSERT_EQ(found.size(), 1u);
            seen.insert(found[0].d);
        }
        if (c.only_straight) {
            // Lines and columns offer four directions, counting both ways along each, but mode 1
            // uses just these two.
            EXPECT_EQ(seen, (std::set<int>{6, 8}));
        } else {
            EXPECT_EQ(seen.size(), 8u);
        }
    }
}

TEST(PlaceWord, AWordAsLongAsTheGridFillsALineAColumnOrAMainDiagonal) {
    Rig rig;
    for (int round = 0; round < 100; ++round) {
        PuzzleGrid grid(10, kBulletCharacter);
        // Ten letters in a grid of ten: the last letter lies nine steps from the first, so a start
        // at 10 with step -1 ends at 1, and any other start would run off the grid.
        std::string word = "CROCODILES";
        ASSERT_EQ(PlaceWord(rig.tutor, grid, word, 1, 5, 2).placement, Placement::Placed);
        const auto found = FindWord(grid, word);
        ASSERT_EQ(found.size(), 1u);
        const Found& f = found[0];
        const Direction& dir = DirectionNumber(f.d);
        const int end_a = f.a + 9 * dir.step_a, end_b = f.b + 9 * dir.step_b;
        // Both ends on the edge of the grid in every direction the word runs.
        if (dir.step_a != 0) {
            EXPECT_TRUE((f.a == 1 && end_a == 10) || (f.a == 10 && end_a == 1));
        }
        if (dir.step_b != 0) {
            EXPECT_TRUE((f.b == 1 && end_b == 10) || (f.b == 10 && end_b == 1));
        }
    }
}

TEST(PlaceWord, CrossesOnlyWhereTheLettersAgree) {
    Rig rig;
    for (int round = 0; round < 100; ++round) {
        PuzzleGrid grid(10, kBulletCharacter);
        std::string first = "HORSE", second = "SHEEP";
        ASSERT_EQ(PlaceWord(rig.tutor, grid, first, 1, 5, 2).placement, Placement::Placed);
        // A copy taken between the two words, so that each letter of HORSE can be compared after
        // SHEEP went in. The words share S, H and E, so they can cross, but no cell already filled
        // may change.
        PuzzleGrid before = grid;
        ASSERT_EQ(PlaceWord(rig.tutor, grid, second, 2, 5, 2).placement, Placement::Placed);
        for (int a = 1; a <= 10; ++a)
            for (int b = 1; b <= 10; ++b)
                if (before.at(a, b) != kBulletCharacter) {
                    EXPECT_EQ(grid.at(a, b), before.at(a, b));
                }
        EXPECT_EQ(FindWord(grid, "HORSE").size(), 1u);
        EXPECT_GE(FindWord(grid, "SHEEP").size(), 1u);
    }
}

TEST(PlaceWord, AWordMayLieEntirelyOnLettersAlreadyThere) {
    Rig rig;
    // A filled cell is no obstacle when it already holds the letter wanted there.
    PuzzleGrid grid(10, 'Q');  // no empty cell at all, only Qs
    std::string word = "QQQ";
    EXPECT_EQ(PlaceWord(rig.tutor, grid, word, 1, 5, 1).placement, Placement::Placed);
}

TEST(PlaceWord, NoPlaceIn999TriesReportsNoRoomAndLeavesTheGrid) {
    Rig rig;
    // No letter of CAT matches an X and no cell is empty, so every try must fail and the limit is
    // reached for certain.
    PuzzleGrid grid(10, 'X');
    std::string word = "cat";
    EXPECT_EQ(PlaceWord(rig.tutor, grid, word, 3, 10, 2).placement, Placement::Failed);
    // The message is set flush right: 27 blanks and 12 characters end in column 39, as do the 17
    // blanks and 22 characters of the "Too Long" message in the BuildGrid tests.
    EXPECT_EQ(rig.Row(24), std::string(27, ' ') + "No Room: CAT");
    EXPECT_EQ(rig.Row(25), "Word 3 of 10: CAT Try: 999");
    EXPECT_TRUE(FindWord(grid, "CAT").empty());
}

TEST(PlaceWord, EscDuringPlacementAsksForTheAbort) {
    Rig rig;
    // On a grid full of X the word cannot be placed, so the search cannot succeed before the key
    // is noticed.
    PuzzleGrid grid(10, 'X');
    std::string word = "CAT";
    rig.pc.keyboard().Push(kEsc);
    EXPECT_TRUE(PlaceWord(rig.tutor, grid, word, 1, 5, 2).abandon);
}

TEST(PlaceWord, StatusLineNamesTheWordAndCountsTries) {
    Rig rig;
    PuzzleGrid grid(15, kBulletCharacter);
    std::string word = "elephant";
    PlaceWord(rig.tutor, grid, word, 3, 10, 1);
    const std::string row = rig.Row(25);
    EXPECT_EQ(row.rfind("Word 3 of 10: ELEPHANT Try: ", 0), 0u) << row;
    // The text before the number is 14 + 8 + 6 = 28 characters long, so the count starts at index
    // 28. Its value depends on chance and only has a lower bound.
    EXPECT_GE(std::stoi(row.substr(28)), 1);
}

// Clears the grid before each build, as the tests hand in grids filled with blanks. The words go
// in by reference because the build reorders them, and the tests read the new order afterwards.
struct BuildRig : Rig {
    BuildResult Build(std::vector<std::string>& words, int count, int mode, PuzzleGrid& grid) {
        ClearGrid(tutor, grid);
        return BuildGrid(tutor, grid, words, count, mode);
    }
};

TEST(BuildGrid, WordsTooLongForTheGridAreDroppedBehindTheOthers) {
    BuildRig rig;
    std::vector<std::string> words = {"HIPPOPOTAMUS", "CAT", "DOG", "EMU", "YAK"};
    PuzzleGrid grid(10, ' ');
    const BuildResult result = rig.Build(words, 5, 2, grid);
    EXPECT_EQ(result.end, BuildEnd::Complete);
    EXPECT_EQ(result.hidden, 4);
    // The 12 letters of HIPPOPOTAMUS do not fit in 10 cells, so it moves behind the rest. The
    // first result.hidden entries are then the words in the puzzle, which the loop below relies
    // on.
    EXPECT_EQ(words, (std::vector<std::string>{"CAT", "DOG", "EMU", "YAK", "HIPPOPOTAMUS"}));
    EXPECT_EQ(rig.Row(24), std::string(17, ' ') + "Too Long: HIPPOPOTAMUS");
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(FindWord(grid, words[i]).empty()) << words[i];
}

TEST(BuildGrid, AnEmptyEntryEndsTheList) {
    BuildRig rig;
    std::vector<std::string> words = {"CAT", "", "DOG", "EMU", "YAK"};
    PuzzleGrid grid(10, ' ');
    const BuildResult result = rig.Build(words, 5, 1, grid);
    EXPECT_EQ(result.end, BuildEnd::Complete);
    // The list stops at the gap: DOG, EMU and YAK would fit but are not tried.
    EXPECT_EQ(result.hidden, 1);
    EXPECT_EQ(FindWord(grid, "CAT").size(), 1u);
    EXPECT_TRUE(FindWord(grid, "DOG").empty());
}

TEST(BuildGrid, AnEmptySetHidesNothing) {
    BuildRig rig;
    std::vector<std::string> words(5);
    PuzzleGrid grid(10, ' ');
    const BuildResult result = rig.Build(words, 5, 2, grid);
    // Having nothing to hide counts as a complete build, unlike a list whose words all fail, which
    // the next test shows to be abandoned.
    EXPECT_EQ(result.end, BuildEnd::Complete);
    EXPECT_EQ(result.hidden, 0);
}

TEST(BuildGrid, IsAbandonedWhenTheLastWordInUseFails) {
    BuildRig rig;
    // Each word has 11 letters, one more than the grid can take, so they drop out one after
    // another until the last one in use fails too.
    std::vector<std::string> words = {"ABCDEFGHIJK", "BCDEFGHIJKL", "CDEFGHIJKLM", "DEFGHIJKLMN",
                                      "EFGHIJKLMNO"};
    PuzzleGrid grid(10, ' ');
    EXPECT_EQ(rig.Build(words, 5, 2, grid).end, BuildEnd::Abandoned);
}

TEST(BuildGrid, EscWhileTheGridIsDrawnAbandonsTheBuild) {
    BuildRig rig;
    // These words all fit easily, so the waiting key is the only reason for the build to stop.
    std::vector<std::string> words = {"CAT", "DOG", "EMU", "YAK", "OWL"};
    PuzzleGrid grid(10, ' ');
    rig.pc.keyboard().Push(kEsc);
    EXPECT_EQ(rig.Build(words, 5, 2, grid).end, BuildEnd::Abandoned);
}

TEST(BuildGrid, TwentyWordsAllHiddenInAllowedDirections) {
    const std::vector<std::string> set = {
        "ALLIGATOR", "BUFFALO", "CHEETAH", "DOLPHIN",  "ELEPHANT", "FLAMINGO", "GIRAFFE",
        "HEDGEHOG",  "IGUANA",  "JAGUAR",  "KANGAROO", "LEOPARD",  "MONGOOSE", "NARWHAL",
        "OSTRICH",   "PENGUIN", "RACCOON", "SQUIRREL", "TORTOISE", "WALRUS"};
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        BuildRig rig;
        std::vector<std::string> words = set;
        PuzzleGrid grid(18, ' ');
        const BuildResult result = rig.Build(words, 20, mode, grid);
        ASSERT_EQ(result.end, BuildEnd::Complete);
        // Runs to result.hidden and not to 20, since a word that found no room is dropped from the
        // puzzle without making the build incomplete.
        for (int i = 0; i < result.hidden; ++i) {
            const auto found = FindWord(grid, words[i]);
            ASSERT_FALSE(found.empty()) << words[i];
            if (mode == 1) {
                for (const Found& f : found) EXPECT_TRUE(IsStraightDirection(f.d)) << words[i];
            }
        }
    }
}

TEST(FillGrid, EveryEmptyCellGetsACapitalAndHiddenLettersStay) {
    // The rig is told that "-" marks an empty cell, and the grid is filled with the same character
    // to match.
    Rig rig('-');
    PuzzleGrid grid(10, '-');
    std::string word = "PUZ-ZLE";  // its hyphen marks an empty cell once placed
    ASSERT_EQ(PlaceWord(rig.tutor, grid, word, 1, 5, 1).placement, Placement::Placed);
    const PuzzleGrid before = grid;
    FillGrid(rig.tutor, grid);
    std::set<char> letters;
    for (int a = 1; a <= 10; ++a) {
        for (int b = 1; b <= 10; ++b) {
            const char c = grid.at(a, b);
            ASSERT_TRUE(c >= 'A' && c <= 'Z') << int(c);
            // Six letters of PUZ-ZLE stay as they are. Its hyphen is filled like the 93 cells
            // outside the word, so 94 cells get new letters.
            if (before.at(a, b) != '-') {
                EXPECT_EQ(c, before.at(a, b));
            }
            letters.insert(c);
        }
    }
    // The word brings only P, U, Z, L and E, so a filler that kept to a few letters would not get
    // past 15.
    EXPECT_GT(letters.size(), 15u);
}

TEST(ShowPuzzleGrid, ShowsTheTableTransposedAtItsRowsAndColumns) {
    struct Case {
        int n;
        int first_row;
        int line_column;
    };
    // Letters stand two columns apart from line_column + 1 on. For size 10 that is columns 11, 13
    // and so on to 29, in rows 8 to 17; the length 10 + 2 * 10 - 1 = 29 checked below is the last
    // of those columns.
    const Case cases[] = {{10, 8, 10}, {15, 6, 5}, {18, 4, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        Rig rig;
        PuzzleGrid grid(c.n, '.');
        // "CAT" along the second line of the page, left to right.
        grid.at(2, 1) = 'C';
        grid.at(2, 2) = 'A';
        grid.at(2, 3) = 'T';
        ShowPuzzleGrid(rig.tutor, grid);
        // On the screen it reads down the second column of letters.
        const size_t letter_column = c.line_column + 3 - 1;  // 0-based: second letter column
        // The first index picks the column on the screen and the second the row, so cells (2, 1),
        // (2, 2) and (2, 3) stand one below the other.
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(rig.Row(c.first_row + k)[letter_column], "CAT"[k]) << k;
        EXPECT_EQ(rig.Row(c.first_row + 3)[letter_column], '.');
        EXPECT_EQ(rig.Row(c.first_row - 1), "");
        EXPECT_EQ(rig.Row(c.first_row + c.n - 1).size(),
                  static_cast<size_t>(c.line_column + 2 * c.n - 1));
        EXPECT_EQ(rig.Row(c.first_row + c.n), "");
    }
}

TEST(ShowPuzzleGrid, EscStopsTheDrawingAndSaysSoOtherKeysDoNot) {
    struct Case {
        const char* key;
        GridShown expected;
        size_t last_line_length;  // the row of the grid's last line: 0 when never drawn
    };
    // 29 is the full width of a row in a grid of ten. After ESC the last row stays empty, while
    // "x" changes nothing. The pointer from c_str() stays valid because kEsc lives as long as the
    // program.
    const Case cases[] = {{nullptr, GridShown::Whole, 29},
                          {"x", GridShown::Whole, 29},
                          {kEsc.c_str(), GridShown::Escaped, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key == nullptr ? "no key" : c.key);
        Rig rig;
        PuzzleGrid grid(10, '.');
        if (c.key != nullptr) rig.pc.keyboard().Push(c.key);
        EXPECT_EQ(ShowPuzzleGrid(rig.tutor, grid), c.expected);
        EXPECT_EQ(rig.Row(8 + 9).size(), c.last_line_length);
    }
}

TEST(ShowPuzzleGrid, ARedrawAfterChangesShowsWhatAFreshDrawWould) {
    Rig redrawn, fresh;
    PuzzleGrid grid(15, kBulletCharacter);
    ShowPuzzleGrid(redrawn.tutor, grid);
    std::string word = "KANGAROO";
    // PlaceWord also writes its status to row 25, which the fresh screen never has, so that text
    // must be gone by the last redraw for the two screens to match.
    ASSERT_EQ(PlaceWord(redrawn.tutor, grid, word, 1, 10, 2).placement, Placement::Placed);
    ShowPuzzleGrid(redrawn.tutor, grid);
    FillGrid(redrawn.tutor, grid);
    ShowPuzzleGrid(redrawn.tutor, grid);
    ShowPuzzleGrid(fresh.tutor, PuzzleGrid(grid));
    EXPECT_EQ(redrawn.pc.display().ScreenText(), fresh.pc.display().ScreenText());
    // The pixels are compared too, because dots left over from an earlier draw need not show up in
    // the text.
    EXPECT_EQ(redrawn.pc.display().graphics().pixels(), fresh.pc.display().graphics().pixels());
}

}  // namespace
}  // namespace tutor::wordsrch::testing
