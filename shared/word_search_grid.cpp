// The grid builder's rules: the direction table, the length sort, one word's tries, the build
// over the list and the filler letters.
#include "shared/word_search_grid.h"

#include <algorithm>
#include <array>

#include "machine/machine.h"

namespace shared::wordsearch {
namespace {

// Hides words in a square letter grid. MakeWordSearch sorts the list longest first, BuildGrid
// places one word after another through PlaceWord and moves those that do not fit out of the way,
// and FillGrid puts random letters into the cells left over. Random numbers, key presses and
// progress displays all pass through the Observer, so the order of its calls is part of the
// result. Cells and directions are numbered from 1.
constexpr int kPuzzleModeStraight = 1;
constexpr int kLowestTop = 2;  // FavourLow's upper bound never leaves direction 1 alone

// Where a start cell may lie so that the whole word stays inside the grid.
enum class Span { Low, High, Full };

// Each span follows from the step on its axis: +1 needs Low, -1 needs High and 0 allows Full. A
// mismatch would let TryDirection reach outside the grid.
struct DirectionRanges {
    Direction direction;
    Span a_span;
    Span b_span;
};

// Direction d is entry d - 1. The order matters: FavourLow prefers the early entries and PlaceWord
// steps through them upwards. Only 6 and 8 need neither diagonal nor backwards.
constexpr std::array<DirectionRanges, kDirections> kDirectionTable = {{
    {{+1, -1, true, true}, Span::Low, Span::High},
    {{-1, -1, true, true}, Span::High, Span::High},
    {{+1, +1, true, false}, Span::Low, Span::Low},
    {{-1, +1, true, false}, Span::High, Span::Low},
    {{0, -1, false, true}, Span::Full, Span::High},
    {{+1, 0, false, false}, Span::Low, Span::Full},
    {{-1, 0, false, true}, Span::High, Span::Full},
    {{0, +1, false, false}, Span::Full, Span::Low},
}};

void UpperCase(std::string& word) {
    for (char& c : word)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}

// Needs a length no greater than n, which PlaceWord checks first. With n = 10 and length 4, Low
// gives 1 to 7, where a start at 7 ends on 10, and High gives 4 to 10, where a start at 4 ends on
// 1.
int DrawIn(Observer& observer, Span span, int n, int length) {
    switch (span) {
        case Span::Low:
            return observer.RandomInRange(1, n - length + 1);
        case Span::High:
            return observer.RandomInRange(length, n);
        case Span::Full:
            break;
    }
    return observer.RandomInRange(1, n);
}

// The direction returned is only where PlaceWord starts; OneToEight and FavourLow may return one
// that the rules forbid, which TryDirection then refuses.
int FirstDirection(const PlacementRules& rules, Observer& observer) {
    switch (rules.draw) {
        case DirectionDraw::OneToEight:
            break;
        case DirectionDraw::FavourLow:
            // Two draws on purpose: a random upper bound first makes the low-numbered
            // (diagonal and backwards) directions come up more often.
            return observer.RandomInRange(1, observer.RandomInRange(kLowestTop, kDirections));
        case DirectionDraw::AmongAllowed: {
            const int count = rules.allowed.count();
            // An empty set has nothing to pick from, so the plain draw below is used. Each try
            // then fails in TryDirection until PlaceWord reaches its limit.
            if (count == 0) break;
            // Picks the k-th allowed direction. With 6 and 8 allowed and k = 2, direction 6 brings
            // k to 1 and direction 8 brings it to 0, so 8 is returned.
            int k = observer.RandomInRange(1, count);
            for (int d = 1; d <= kDirections; ++d)
                if (rules.allowed.Has(d) && --k == 0) return d;
            break;
        }
    }
    return observer.RandomInRange(1, kDirections);
}

// One try in direction d: all cells checked first, so a failed try leaves the grid untouched.
// A direction the rules forbid fails at once, without a draw, but counts as a try.
bool TryDirection(Grid& grid, const std::string& word, int d, const PlacementRules& rules,
                  Observer& observer, PlacedWord& where) {
    if (!rules.allowed.Has(d)) return false;
    const DirectionRanges& entry = kDirectionTable[d - 1];
    const Direction& dir = entry.direction;
    const int n = grid.size();
    const int length = static_cast<int>(word.size());
    const int a0 = DrawIn(observer, entry.a_span, n, length);
    const int b0 = DrawIn(observer, entry.b_span, n, length);
    for (int k = 0; k < length; ++k) {
        const char cell = grid.at(a0 + k * dir.step_a, b0 + k * dir.step_b);
        // A cell that already holds the needed letter is accepted, which lets words cross, and
        // also lets a word lie wholly on top of an earlier one.
        if (cell != rules.empty && cell != word[k]) return false;
    }
    for (int k = 0; k < length; ++k) grid.at(a0 + k * dir.step_a, b0 + k * dir.step_b) = word[k];
    where = {word, a0, b0, d, length};
    return true;
}

}  // namespace

int GridSize(int word_count) {
    if (word_count == 20) return 18;
    if (word_count == 10) return 15;
    return 10;
}

// Out-of-range numbers are clamped: 0 gives direction 1 and 9 gives direction 8.
const Direction& DirectionNumber(int d) {
    return kDirectionTable[std::clamp(d, 1, kDirections) - 1].direction;
}

Directions DirectionsFor(int puzzle_mode) {
    const bool all = puzzle_mode != kPuzzleModeStraight;
    return {all, all};
}

// Direction d is bit d - 1, so 6 and 8 give 32 + 128 = 160. Numbers outside the table are ignored
// and repeats change nothing.
DirectionSet DirectionSet::Of(std::initializer_list<int> directions) {
    DirectionSet set;
    for (int d : directions)
        if (d >= 1 && d <= kDirections) set.bits_ |= 1u << (d - 1);
    return set;
}

DirectionSet DirectionSet::Allowing(Directions directions) {
    DirectionSet set;
    for (int d = 1; d <= kDirections; ++d) {
        const Direction& dir = DirectionNumber(d);
        if ((!dir.needs_diagonal || directions.diagonal) &&
            (!dir.needs_backwards || directions.backwards))
            set.bits_ |= 1u << (d - 1);
    }
    return set;
}

int DirectionSet::count() const {
    int count = 0;
    for (int d = 1; d <= kDirections; ++d) count += Has(d) ? 1 : 0;
    return count;
}

// In straight mode the draw still covers all eight directions though only 6 and 8 are allowed.
// PlaceWord steps upwards past forbidden ones, so a start at 1 to 6 tries 6 first and a start at 7
// or 8 tries 8.
PlacementRules RulesForPuzzleMode(int puzzle_mode, char empty) {
    const DirectionDraw draw =
        puzzle_mode == kPuzzleModeStraight ? DirectionDraw::OneToEight : DirectionDraw::FavourLow;
    return {DirectionSet::Allowing(DirectionsFor(puzzle_mode)), draw, empty};
}

// Level 1 leaves directions 6 and 8, and level 3 allows all eight. Levels outside 1 to 3 take the
// nearest.
PlacementRules RulesForLevel(int level, char empty) {
    const int clamped = std::clamp(level, 1, 3);
    const Directions directions{clamped >= 2, clamped >= 3};
    return {DirectionSet::Allowing(directions), DirectionDraw::AmongAllowed, empty};
}

void ClearGrid(Grid& grid, char empty) {
    for (int a = 1; a <= grid.size(); ++a)
        for (int b = 1; b <= grid.size(); ++b) grid.at(a, b) = empty;
}

// A bubble sort working from the end, so pass p brings the p-th longest word to its place. Lengths
// 3, 5, 4 become 5, 3, 4 and then 5, 4, 3. The strict comparison keeps words of equal length in
// their order.
void SortByLength(std::span<std::string> words, int count, Observer& observer) {
    count = std::min<int>(count, static_cast<int>(words.size()));
    for (int p = 1; p <= count; ++p) {
        bool swapped = false;
        for (int j = count; j >= p + 1; --j) {
            if (words[j - 1].size() > words[j - 2].size()) {
                std::swap(words[j - 1], words[j - 2]);
                swapped = true;
            }
        }
        // A key here is the learner's way to cut a slow sort short; it is not kept.
        const bool key_pressed = observer.PollKey() != KeyPoll::None;
        if (!swapped || key_pressed) return;
    }
}

PlaceResult PlaceWord(Grid& grid, std::string& word, int position, int count,
                      const PlacementRules& rules, Observer& observer) {
    // Changes the caller's entry, so the list ends up in the same capitals as the grid.
    UpperCase(word);
    const int length = static_cast<int>(word.size());
    observer.ShowWord(position, count, word);
    PlaceResult result;
    if (length > grid.size()) {
        observer.ShowDropped(DropReason::TooLong, word);
        return result;
    }

    // Counts across all sweeps of this word, not per starting direction, so the loops end at
    // kMaxTries even when nothing fits.
    int tries = 0;
    for (;;) {
        int d = FirstDirection(rules, observer);
        bool placed = false;
        KeyPoll key = KeyPoll::None;
        for (;;) {
            placed = TryDirection(grid, word, d, rules, observer, result.where);
            ++tries;
            observer.ShowTries(tries);
            key = observer.PollKey();
            // Tested before Escape is acted on, so a word that fails its last try is reported as
            // dropped even if Escape was pressed then.
            if (!placed && tries >= kMaxTries) {
                observer.ShowDropped(DropReason::NoRoom, word);
                return result;
            }
            if (placed) break;
            ++d;
            // A blank ends this sweep and the outer loop draws a new starting direction; Escape
            // ends it too, but abandons the word below.
            if (d > kDirections || key == KeyPoll::Escape || key == KeyPoll::Blank) break;
        }
        if (placed) result.placement = Placement::Placed;
        if (key == KeyPoll::Escape) {
            result.abandon = true;
            return result;
        }
        if (placed) return result;
    }
}

BuildResult BuildGrid(Grid& grid, std::span<std::string> words, int count,
                      const PlacementRules& rules, Observer& observer) {
    const int listed = std::clamp(count, 0, static_cast<int>(words.size()));
    BuildResult result;
    int i = 0;
    // The words before position i are placed, those up to in_use are still to be tried, and those
    // beyond it were dropped.
    int in_use = listed;
    for (;;) {
        if (observer.ShowGrid(grid)) return {};
        ++i;
        // Entries past the list count as empty: a list shorter than its count ends there.
        std::string none;
        std::string& word = i <= listed ? words[i - 1] : none;
        const PlaceResult placement = PlaceWord(grid, word, i, count, rules, observer);
        if (placement.abandon) return {};
        // An empty entry ends the list and is not counted as hidden. With no words at all, the
        // first round stops here with 0 hidden.
        if (word.empty()) {
            result.end = BuildEnd::Complete;
            result.hidden = i - 1;
            return result;
        }
        if (placement.placement == Placement::Failed) {
            if (in_use <= 1) return {};
            machine::MoveItemToEnd(&words[i - 1], in_use - i);
            --in_use;
            // Stepping back makes the next round try the word that moved into this position. If B
            // fails in A B C D, the list becomes A C D B with three in use, and C is tried at
            // position 2.
            --i;
        } else {
            result.placed.push_back(placement.where);
        }
        if (i == in_use) {
            result.end = BuildEnd::Complete;
            result.hidden = i;
            return result;
        }
    }
}

// The empty mark must be a character that no word contains, or letters of placed words would be
// overwritten here.
void FillGrid(Grid& grid, char empty, Observer& observer) {
    for (int a = 1; a <= grid.size(); ++a)
        for (int b = 1; b <= grid.size(); ++b)
            if (grid.at(a, b) == empty)
                grid.at(a, b) = static_cast<char>(observer.RandomInRange('A', 'Z'));
}

WordSearch MakeWordSearch(std::vector<std::string> words, int grid_size,
                          const PlacementRules& rules, Observer& observer) {
    WordSearch puzzle{Grid(grid_size, rules.empty), std::move(words), {}};
    const int count = static_cast<int>(puzzle.words.size());
    SortByLength(puzzle.words, count, observer);
    puzzle.build = BuildGrid(puzzle.grid, puzzle.words, count, rules, observer);
    // A build that did not complete keeps its empty cells. After a complete one, the first
    // build.hidden entries of the word list are the hidden words, in the order of build.placed.
    if (puzzle.build.end == BuildEnd::Complete) FillGrid(puzzle.grid, rules.empty, observer);
    return puzzle;
}

}  // namespace shared::wordsearch
