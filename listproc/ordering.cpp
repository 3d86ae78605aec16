// Sorting, duplicate purge, order restore and shuffle.
#include "listproc/ordering.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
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

// The words' numbers, for a list that does not come straight from parsing as well.
void NumberWords(RunState& state) {
    if (state.word_numbers.size() == state.words.size()) return;
    state.word_numbers.clear();
    for (const std::string& word : state.words)
        state.word_numbers.push_back(state.vocabulary.Number(word));
}

// Each word's place among the distinct words: comparing two places gives what comparing the
// two words gives.
std::vector<uint32_t> WordPlaces(RunState& state) {
    NumberWords(state);
    const std::vector<uint32_t> place_of_number = state.vocabulary.Places();
    std::vector<uint32_t> places(state.words.size());
    for (size_t i = 0; i < places.size(); ++i) places[i] = place_of_number[state.word_numbers[i]];
    return places;
}

std::vector<Entry> SortEntries(RunState& state, SortKey key) {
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
        const std::vector<uint32_t> place = WordPlaces(state);
        for (size_t i = 0; i < n; ++i)
            entries[i] = (place[i] << gap_pass::kSlotBits) | static_cast<Entry>(i);
    }
    return entries;
}

// Puts every word, and its order index entry, into the slot that the sort moved it to. The
// words are written in slot order from the vocabulary, a few thousand words that the cache
// holds, rather than moved about the whole list.
void MoveWordsAfter(RunState& state, const std::vector<Entry>& entries) {
    NumberWords(state);
    if (!state.order_index.empty()) {
        std::vector<int16_t> index(entries.size());
        for (size_t k = 0; k < entries.size(); ++k)
            index[k] = state.order_index[SlotOf(entries[k])];
        state.order_index.swap(index);
    }
    for (size_t k = 0; k < entries.size(); ++k)
        state.words[k] = state.vocabulary.Word(state.word_numbers[SlotOf(entries[k])]);
    // They follow the order parsed only.
    state.word_numbers.clear();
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
