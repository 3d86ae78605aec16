// Sorting, duplicate purge, order restore and shuffle.
#include "listproc/ordering.h"

#include <cmath>
#include <utility>

#include "listproc/screen.h"
#include "listproc/text_format.h"
#include "machine/machine.h"
#include "machine/rounding.h"

namespace listproc {
namespace {

constexpr double kSecondsPerDay = 86400;

int HalfRounded(int n) { return static_cast<int>(machine::RoundHalfEven(n / 2.0)); }

// std::string compares through char_traits<char>, which takes bytes as unsigned: the exact
// byte order that the word list is sorted in.
bool SlotAfter(const RunState& state, SortKey key, int a, int b) {
    if (key == SortKey::OrderIndex) return state.order_index[a] > state.order_index[b];
    return state.words[a].compare(state.words[b]) > 0;
}

}  // namespace

void KeepingSort(RunState& state, SortKey key) {
    const int n = state.word_count();
    const bool with_index = !state.order_index.empty();
    int gap = HalfRounded(n);
    while (gap > 0) {
        int limit = n - gap;
        int last = 0;
        do {
            last = 0;
            CheckKeys(state);
            // Slots r and r + gap, 1-based, are elements r - 1 and r - 1 + gap.
            for (int r = 1; r <= limit; ++r) {
                const int a = r - 1;
                const int b = a + gap;
                if (SlotAfter(state, key, a, b)) {
                    std::swap(state.words[a], state.words[b]);
                    if (with_index) std::swap(state.order_index[a], state.order_index[b]);
                    last = r;
                }
            }
            limit = last - gap;
        } while (last != 0);
        gap = HalfRounded(gap);
    }
}

int RandomBetween(shared::Random& random, int low, int high) {
    const int drawn =
        static_cast<int>(std::floor(random.Fraction() * (high - low + 1))) + low;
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
        machine::SortStrings(state.words.data(), state.word_count(), false,
                             machine::Collation::Exact);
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
