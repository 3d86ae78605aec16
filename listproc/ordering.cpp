// Sorting, duplicate purge, order restore and shuffle.
#include "listproc/ordering.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "listproc/screen.h"
#include "listproc/text_format.h"
#include "machine/machine.h"
#include "machine/quick_sort.h"
#include "machine/rounding.h"

namespace listproc {
namespace {

constexpr double kSecondsPerDay = 86400;

int HalfRounded(int n) {
    return static_cast<int>(machine::RoundHalfEven(n / 2.0));
}

// The sort's key of each slot in the upper half, the slot it came from in the lower: the gap
// passes compare and swap these plain numbers, and the words follow once at the end.
using SortEntry = uint64_t;
constexpr int kSlotBits = 32;

uint32_t KeyOf(SortEntry entry) {
    return static_cast<uint32_t>(entry >> kSlotBits);
}
size_t SlotOf(SortEntry entry) {
    return static_cast<size_t>(entry & 0xFFFFFFFFu);
}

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

std::vector<SortEntry> SortEntries(const RunState& state, SortKey key) {
    const size_t n = state.words.size();
    std::vector<SortEntry> entries(n);
    if (key == SortKey::OrderIndex) {
        // Shifted by 32768 so that the signed entries keep their order as unsigned numbers.
        for (size_t i = 0; i < n; ++i)
            entries[i] = (static_cast<SortEntry>(state.order_index[i] + 32768) << kSlotBits) | i;
    } else {
        const std::vector<uint32_t> rank = WordRanks(state.words);
        for (size_t i = 0; i < n; ++i)
            entries[i] = (static_cast<SortEntry>(rank[i]) << kSlotBits) | i;
    }
    return entries;
}

// Puts every word, and its order index entry, into the slot that the sort moved it to: each
// cycle of the permutation is followed in place, so every word moves once and no second list is
// made.
void MoveWordsAfter(RunState& state, const std::vector<SortEntry>& entries) {
    const bool with_index = !state.order_index.empty();
    std::vector<bool> placed(entries.size(), false);
    for (size_t start = 0; start < entries.size(); ++start) {
        if (placed[start]) continue;
        std::string word = std::move(state.words[start]);
        const int16_t index = with_index ? state.order_index[start] : 0;
        size_t k = start;
        for (;;) {
            placed[k] = true;
            const size_t from = SlotOf(entries[k]);
            if (from == start) break;
            state.words[k] = std::move(state.words[from]);
            if (with_index) state.order_index[k] = state.order_index[from];
            k = from;
        }
        state.words[k] = std::move(word);
        if (with_index) state.order_index[k] = index;
    }
}

// One pass at a gap: slots r and r + gap (1-based) compared for r = first..limit in turn and
// swapped when out of order. Returns the last r that swapped, 0 for none. Branch-free: in the
// early passes a swap is a coin toss that no branch predictor guesses.
int GapPassFrom(SortEntry* slot, int gap, int limit, int first) {
    int last = 0;
    for (int r = first; r <= limit; ++r) {
        const SortEntry a = slot[r - 1];
        const SortEntry b = slot[r - 1 + gap];
        const bool out_of_order = KeyOf(a) > KeyOf(b);
        slot[r - 1] = out_of_order ? b : a;
        slot[r - 1 + gap] = out_of_order ? a : b;
        last = out_of_order ? r : last;
    }
    return last;
}

int GapPass(SortEntry* slot, int gap, int limit) {
    return GapPassFrom(slot, gap, limit, 1);
}

#if defined(__x86_64__)
// The same pass, four comparisons at a time. While the gap is at least four, the four pairs of
// a block share no slot, and every slot a block reads was last written by an earlier block, so
// the swaps are exactly those of the pass done one comparison at a time.
__attribute__((target("avx2"))) int GapPassWide(SortEntry* slot, int gap, int limit) {
    if (gap < 4) return GapPass(slot, gap, limit);
    int last = 0;
    int r = 1;
    for (; r + 3 <= limit; r += 4) {
        auto* at_a = reinterpret_cast<__m256i*>(slot + r - 1);
        auto* at_b = reinterpret_cast<__m256i*>(slot + r - 1 + gap);
        const __m256i a = _mm256_loadu_si256(at_a);
        const __m256i b = _mm256_loadu_si256(at_b);
        // The keys are below 2^32 once shifted down, so the signed comparison orders them.
        const __m256i out_of_order =
            _mm256_cmpgt_epi64(_mm256_srli_epi64(a, kSlotBits), _mm256_srli_epi64(b, kSlotBits));
        const unsigned swapped = _mm256_movemask_pd(_mm256_castsi256_pd(out_of_order));
        _mm256_storeu_si256(at_a, _mm256_blendv_epi8(a, b, out_of_order));
        _mm256_storeu_si256(at_b, _mm256_blendv_epi8(b, a, out_of_order));
        const int block_last = r + 31 - __builtin_clz(swapped | 1);
        last = swapped != 0 ? block_last : last;
    }
    const int tail_last = GapPassFrom(slot, gap, limit, r);
    return tail_last != 0 ? tail_last : last;
}
#endif

using GapPassFunction = int (*)(SortEntry*, int, int);

GapPassFunction ChooseGapPass() {
#if defined(__x86_64__)
    if (__builtin_cpu_supports("avx2")) return GapPassWide;
#endif
    return GapPass;
}

}  // namespace

void KeepingSort(RunState& state, SortKey key) {
    const int n = state.word_count();
    std::vector<SortEntry> entries = SortEntries(state, key);
    SortEntry* const slot = entries.data();
    static const GapPassFunction gap_pass = ChooseGapPass();
    int gap = HalfRounded(n);
    while (gap > 0) {
        int limit = n - gap;
        int last = 0;
        do {
            last = 0;
            // A run ended here leaves the words where they were: they move only at the end.
            CheckKeys(state);
            last = gap_pass(slot, gap, limit);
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
        // The string sort, run on the ranks: the same comparisons and moves as on the words.
        std::vector<SortEntry> entries = SortEntries(state, SortKey::Word);
        machine::QuickSort(entries.data(), state.word_count(),
                           [](SortEntry a, SortEntry b) { return KeyOf(a) < KeyOf(b); });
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
