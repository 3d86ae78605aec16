// Sorting, duplicate purge, order restore and shuffle.
#include "listproc/ordering.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "listproc/gap_pass.h"
#include "listproc/screen.h"
#include "listproc/text_format.h"
#include "machine/machine.h"
#include "machine/rounding.h"

namespace listproc {
namespace {

constexpr double kSecondsPerDay = 86400;

int HalfRounded(int n) {
    return static_cast<int>(machine::RoundHalfEven(n / 2.0));
}

using gap_pass::Entry;
using gap_pass::KeyOf;
using gap_pass::SlotOf;

// Each word's place among the distinct words: comparing two ranks gives what comparing the two
// words gives. The distinct words are few beside all the words of a text, so they are found by
// hashing and only they are sorted (std::string_view compares bytes as unsigned values, the
// exact order of the word list).
std::vector<uint32_t> WordRanks(const std::vector<std::string>& words) {
    // An open-addressed table of the distinct words, at most half full.
    size_t size = 16;
    while (size < 2 * words.size()) size *= 2;
    constexpr uint32_t kEmpty = UINT32_MAX;
    std::vector<uint32_t> table(size, kEmpty);
    std::vector<std::string_view> distinct;
    std::vector<uint32_t> rank(words.size());
    const std::hash<std::string_view> hash;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string_view word = words[i];
        size_t at = hash(word) & (size - 1);
        while (table[at] != kEmpty && distinct[table[at]] != word) at = (at + 1) & (size - 1);
        if (table[at] == kEmpty) {
            table[at] = static_cast<uint32_t>(distinct.size());
            distinct.push_back(word);
        }
        rank[i] = table[at];
    }
    std::vector<uint32_t> by_word(distinct.size());
    for (size_t d = 0; d < distinct.size(); ++d) by_word[d] = static_cast<uint32_t>(d);
    std::sort(by_word.begin(), by_word.end(),
              [&](uint32_t a, uint32_t b) { return distinct[a] < distinct[b]; });
    std::vector<uint32_t> rank_of_distinct(distinct.size());
    for (size_t k = 0; k < by_word.size(); ++k)
        rank_of_distinct[by_word[k]] = static_cast<uint32_t>(k);
    for (uint32_t& r : rank) r = rank_of_distinct[r];
    return rank;
}

std::vector<Entry> SortEntries(const RunState& state, SortKey key) {
    const size_t n = state.words.size();
    // The word count is bounded by the 16-bit order index long before this.
    assert(static_cast<int64_t>(n) <= gap_pass::kMaxEntries);
    std::vector<Entry> entries(n);
    if (key == SortKey::OrderIndex) {
        // Shifted by 32768 so that the signed entries keep their order as unsigned numbers.
        for (size_t i = 0; i < n; ++i)
            entries[i] = (static_cast<Entry>(state.order_index[i] + 32768) << gap_pass::kSlotBits) |
                         static_cast<Entry>(i);
    } else {
        const std::vector<uint32_t> rank = WordRanks(state.words);
        for (size_t i = 0; i < n; ++i)
            entries[i] = (rank[i] << gap_pass::kSlotBits) | static_cast<Entry>(i);
    }
    return entries;
}

// Puts every word, and its order index entry, into the slot that the sort moved it to: each
// cycle of the permutation is followed in place, so every word moves once and no second list is
// made. A slot done is marked in `entries` itself, whose keys are no longer needed.
void MoveWordsAfter(RunState& state, std::vector<Entry>& entries) {
    const bool with_index = !state.order_index.empty();
    constexpr Entry kPlaced = UINT32_MAX;
    for (size_t start = 0; start < entries.size(); ++start) {
        if (entries[start] == kPlaced) continue;
        std::string word = std::move(state.words[start]);
        const int16_t index = with_index ? state.order_index[start] : 0;
        size_t k = start;
        for (;;) {
            const size_t from = SlotOf(entries[k]);
            entries[k] = kPlaced;
            if (from == start) break;
            state.words[k] = std::move(state.words[from]);
            if (with_index) state.order_index[k] = state.order_index[from];
            k = from;
        }
        state.words[k] = std::move(word);
        if (with_index) state.order_index[k] = index;
    }
}

// The alphabetical order of the entries, by counting the keys: equal keys are equal words,
// which the order among them cannot tell apart, so any correct sort gives the same list.
void CountingSort(std::vector<Entry>& entries) {
    uint32_t most = 0;
    for (const Entry entry : entries) most = std::max(most, KeyOf(entry));
    std::vector<uint32_t> start(static_cast<size_t>(most) + 2, 0);
    for (const Entry entry : entries) ++start[KeyOf(entry) + 1];
    for (size_t k = 1; k < start.size(); ++k) start[k] += start[k - 1];
    std::vector<Entry> sorted(entries.size());
    for (const Entry entry : entries) sorted[start[KeyOf(entry)]++] = entry;
    entries.swap(sorted);
}

}  // namespace

void KeepingSort(RunState& state, SortKey key) {
    const int n = state.word_count();
    std::vector<Entry> entries = SortEntries(state, key);
    Entry* const slot = entries.data();
    int gap = HalfRounded(n);
    while (gap > 0) {
        int limit = n - gap;
        int last = 0;
        do {
            last = 0;
            // A run ended here leaves the words where they were: they move only at the end.
            CheckKeys(state);
            last = gap_pass::Widest(slot, gap, limit);
            limit = last - gap;
        } while (last != 0);
        gap = HalfRounded(gap);
    }
    MoveWordsAfter(state, entries);
}

int RandomBetween(shared::Random& random, int low, int high) {
    const int drawn = static_cast<int>(std::floor(random.Fraction() * (high - low + 1))) + low;
    return drawn > high ? high : drawn;
}

void SortWords(RunState& state) {
    platform::Display& d = state.pc.display();
    d.Print("Sorting ");
    state.trail.start_column = d.cursor_column();
    const double started_s = state.pc.TimeOfDay();
    if (state.order == WordOrder::Input) {
        state.trail.on = true;
        KeepingSort(state, SortKey::Word);
        state.trail.on = false;
    } else {
        std::vector<Entry> entries = SortEntries(state, SortKey::Word);
        CountingSort(entries);
        MoveWordsAfter(state, entries);
    }
    double took_s = state.pc.TimeOfDay() - started_s;
    // A sort that ran past midnight would otherwise report a negative time.
    if (took_s < 0) took_s += kSecondsPerDay;
    took_s = std::floor(took_s * 100) / 100;
    const int start = state.trail.start_column;
    d.Locate(d.cursor_row(), start);
    d.Print(FitField("Took " + ShortestNumber(took_s) + " Seconds", kLineWidth - start), true);
}

void PurgeDuplicates(RunState& state) {
    std::vector<std::string>& words = state.words;
    const bool with_index = !state.order_index.empty();
    size_t kept = 0;
    if (!words.empty()) {
        kept = 1;
        for (size_t i = 0; i + 1 < words.size(); ++i) {
            if (words[i] != words[i + 1]) {
                ++kept;
                // A copy, not a move: slot i + 1 is the left side of the next comparison.
                if (kept - 1 != i + 1) {
                    words[kept - 1] = words[i + 1];
                    if (with_index) state.order_index[kept - 1] = state.order_index[i + 1];
                }
            }
        }
    }
    words.resize(kept);
    if (with_index) state.order_index.resize(kept);
    state.pc.display().Print(std::to_string(kept) + " Survived Duplicate Purge.");
}

void RestoreInputOrder(RunState& state) {
    platform::Display& d = state.pc.display();
    d.NewLine();
    d.Print("Restoring Original Order. ");
    state.trail.start_column = d.cursor_column();
    state.trail.on = true;
    KeepingSort(state, SortKey::OrderIndex);
    state.trail.on = false;
}

void ShuffleWords(RunState& state) {
    platform::Display& d = state.pc.display();
    d.NewLine();
    const int n = state.word_count();
    d.Print("Shuffling" + ShownNumber(n) + "Words");
    state.random.SeedFromTime(state.pc);
    for (int i = 1; i <= n; ++i) {
        const int r = RandomBetween(state.random, 1, n);
        std::swap(state.words[i - 1], state.words[r - 1]);
    }
}

}  // namespace listproc
