// One pass of the order-keeping sort at one gap, on packed entries: slots r and r + gap (1-based)
// compared for r = 1..limit in turn and swapped when the first key is the greater. The passes are
// the sort's whole cost, so they come in widths that compare several pairs at once where the
// processor has the vector units; every width swaps exactly as the one-at-a-time pass.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace listproc::gap_pass {

// The key in the upper half, the slot the entry came from in the lower. Both are 16-bit: the
// word count and the order index are 16-bit numbers.
using Entry = uint32_t;
inline constexpr int kSlotBits = 16;
inline constexpr int64_t kMaxEntries = int64_t{1} << kSlotBits;

inline uint32_t KeyOf(Entry entry) {
    return entry >> kSlotBits;
}
inline uint32_t SlotOf(Entry entry) {
    return entry & (kMaxEntries - 1);
}

// A pass returns the last r that swapped, 0 for none.
using Function = int (*)(Entry* slot, int gap, int limit);

// The one-at-a-time pass, which the wider ones must equal.
int OneAtATime(Entry* slot, int gap, int limit);

// The widest pass this processor runs for each gap.
int Widest(Entry* slot, int gap, int limit);

// Each pass this processor can run, with its name and the least gap it takes, for the tests
// that hold the wide ones to the one-at-a-time pass.
struct Width {
    const char* name;
    int least_gap;
    Function pass;
};
std::vector<Width> AvailableWidths();

}  // namespace listproc::gap_pass
