// The grid builder without a screen: directions by level and by set, the placements it reports
// against the grid it built, seeded builds, and what it tells its observer.
#include "shared/word_search_grid.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace shared::wordsearch {
namespace {

// Ten different words in lower case, the longest of nine letters, so each of them fits a 15 by 15
// grid in any direction. The tests pass this one list throughout, which leaves the rules and the
// seed as the only things that vary.
const std::vector<std::string> kAnimals = {"alligator", "buffalo", "cheetah", "dolphin",
                                           "elephant",  "giraffe", "iguana",  "jaguar",
                                           "kangaroo",  "leopard"};

// The word as the grid holds it along its reported place.
std::string ReadPlaced(const Grid& grid, const PlacedWord& placed) {
    // Cell k of the word lies k steps from the reported start, so k = 0 is the start itself and an
    // eight-letter word ends seven steps away.
    const Direction& dir = DirectionNumber(placed.direction);
    std::string word;
    for (int k = 0; k < placed.length; ++k) {
        const int a = placed.a + k * dir.step_a, b = placed.b + k * dir.step_b;
        // Both coordinates count from 1. A place that runs off the grid returns the letters read
        // so far with a mark that no word contains, so the comparison fails with a readable text
        // instead of reading past the grid.
        if (a < 1 || a > grid.size() || b < 1 || b > grid.size()) return word + "<outside>";
        word += grid.at(a, b);
    }
    return word;
}

TEST(WordSearchGrid, PlacementsReportedAreWhereTheWordsAre) {
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        SeededObserver observer(seed);
        const WordSearch puzzle = MakeWordSearch(kAnimals, 15, RulesForLevel(3, '.'), observer);
        // These three checks stop the test at once, because the loop below indexes placed and
        // words up to hidden.
        ASSERT_EQ(puzzle.build.end, BuildEnd::Complete);
        ASSERT_EQ(puzzle.build.hidden, 10);
        ASSERT_EQ(puzzle.build.placed.size(), 10u);
        for (int i = 0; i < puzzle.build.hidden; ++i) {
            const PlacedWord& placed = puzzle.build.placed[i];
            EXPECT_EQ(placed.word, puzzle.words[i]);
            EXPECT_EQ(placed.length, static_cast<int>(placed.word.size()));
            EXPECT_EQ(ReadPlaced(puzzle.grid, placed), placed.word);
        }
        // The rules were given '.', so a single cell left as '.' fails here: every cell around the
        // words must have received a capital letter.
        for (int a = 1; a <= 15; ++a)
            for (int b = 1; b <= 15; ++b)
                ASSERT_TRUE(puzzle.grid.at(a, b) >= 'A' && puzzle.grid.at(a, b) <= 'Z');
    }
}

TEST(WordSearchGrid, DirectionsFollowTheLevelOrTheGivenSet) {
    struct Case {
        PlacementRules rules;
        std::set<int> expected;
        const char* note;
    };
    const Case cases[] = {
        {RulesForLevel(1, '.'), {6, 8}, "level 1: across and down"},
        {RulesForLevel(2, '.'), {3, 4, 6, 8}, "level 2: and the diagonals read left to right"},
        {RulesForLevel(3, '.'), {1, 2, 3, 4, 5, 6, 7, 8}, "level 3: all eight"},
        {RulesForLevel(0, '.'), {6, 8}, "below 1 is level 1"},
        {RulesForPuzzleMode(1, '.'), {6, 8}, "the tutor's straight mode"},
        {RulesForPuzzleMode(2, '.'), {1, 2, 3, 4, 5, 6, 7, 8}, "the tutor's other modes"},
        {{DirectionSet::Of({5, 7}), DirectionDraw::AmongAllowed, '.'}, {5, 7}, "backwards only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        // The set gathers directions over 40 builds of up to ten words each. Comparing it whole
        // with the expected one fails both for a direction that is not allowed and for an allowed
        // one that never turns up.
        std::set<int> seen;
        for (uint64_t seed = 1; seed <= 40; ++seed) {
            SeededObserver observer(seed);
            const WordSearch puzzle = MakeWordSearch(kAnimals, 15, c.rules, observer);
            for (const PlacedWord& placed : puzzle.build.placed) seen.insert(placed.direction);
        }
        EXPECT_EQ(seen, c.expected);
    }
}

TEST(WordSearchGrid, TheSameSeedBuildsTheSameGrid) {
    auto letters = [](uint64_t seed) {
        // A new observer for each call starts the draws from the seed again; one shared between
        // calls would carry on where the last build stopped.
        SeededObserver observer(seed);
        const WordSearch puzzle = MakeWordSearch(kAnimals, 15, RulesForLevel(2, '.'), observer);
        std::string all;
        for (int a = 1; a <= 15; ++a)
            for (int b = 1; b <= 15; ++b) all += puzzle.grid.at(a, b);
        return all;
    };
    EXPECT_EQ(letters(7), letters(7));
    // Without this check a builder that ignored its seed would pass the line above.
    EXPECT_NE(letters(7), letters(8));
}

// Notes what the builder tells it, and draws from a seed.
class Recorder : public SeededObserver {
  public:
    Recorder() : SeededObserver(1) {}
    bool ShowGrid(const Grid&) override {
        ++grids_shown;
        // The count goes up before the comparison, so with abandon_after at 1 the first call gives
        // 1 > 1, false, and the second 2 > 1, true, which breaks the build off.
        return grids_shown > abandon_after;
    }
    void ShowWord(int position, int count, std::string_view word) override {
        // The text is copied into a string of its own, since a string_view may not outlive the
        // call.
        words.push_back(std::to_string(position) + "/" + std::to_string(count) + " " +
                        std::string(word));
    }
    void ShowDropped(DropReason why, std::string_view word) override {
        dropped.push_back((why == DropReason::TooLong ? "too long " : "no room ") +
                          std::string(word));
    }
    int grids_shown = 0;
    int abandon_after = 1000;
    std::vector<std::string> words, dropped;
};

// HIPPOPOTAMUS has 12 letters and the grid only 10 cells a side, so it is dropped and moved to the
// end of the list. DOG then takes over position 2, which is why that position is announced twice
// while the count stays at 3.
TEST(WordSearchGrid, TheObserverSeesEachWordAndEachDrop) {
    Recorder recorder;
    std::vector<std::string> list = {"cat", "hippopotamus", "dog"};
    Grid grid(10, '.');
    const BuildResult build = BuildGrid(grid, list, 3, RulesForLevel(1, '.'), recorder);
    EXPECT_EQ(build.end, BuildEnd::Complete);
    EXPECT_EQ(build.hidden, 2);
    EXPECT_EQ(list, (std::vector<std::string>{"CAT", "DOG", "HIPPOPOTAMUS"}));
    EXPECT_EQ(recorder.words, (std::vector<std::string>{"1/3 CAT", "2/3 HIPPOPOTAMUS", "2/3 DOG"}));
    EXPECT_EQ(recorder.dropped, (std::vector<std::string>{"too long HIPPOPOTAMUS"}));
    EXPECT_EQ(recorder.grids_shown, 3) << "once before every word tried";

    Recorder breaks_off;
    // The first word is still tried; the build ends when the grid is shown before the second.
    breaks_off.abandon_after = 1;
    std::vector<std::string> again = {"cat", "dog"};
    Grid other(10, '.');
    EXPECT_EQ(BuildGrid(other, again, 2, RulesForLevel(1, '.'), breaks_off).end,
              BuildEnd::Abandoned);
    EXPECT_EQ(breaks_off.words, (std::vector<std::string>{"1/2 CAT"}));
}

}  // namespace
}  // namespace shared::wordsearch
