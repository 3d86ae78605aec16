// Every width of the order-keeping sort's pass that this processor runs swaps exactly as the
// one-at-a-time pass: the same slots in the end and the same last swap.
#include "listproc/gap_pass.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace listproc::gap_pass {
namespace {

std::vector<Entry> RandomEntries(std::mt19937& generator, int n, uint32_t keys) {
    std::vector<Entry> entries(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        // Keys from both ends of the 16 bits, so that a comparison that took them as signed fails.
        const uint32_t key = generator() % 2 == 0 ? generator() % keys : 65535 - generator() % keys;
        entries[static_cast<size_t>(i)] = (key << kSlotBits) | static_cast<Entry>(i);
    }
    return entries;
}

TEST(GapPass, EveryWidthSwapsAsOneAtATime) {
    std::mt19937 generator(5);
    const int n = 300;
    for (const Width& width : AvailableWidths()) {
        SCOPED_TRACE(width.name);
        for (const uint32_t keys : {3u, 40000u}) {
            for (int gap = width.least_gap; gap < n; gap += 1 + gap / 8) {
                // The whole pass, and the shorter ones after a last swap, some not a whole
                // number of blocks long.
                for (const int limit : {n - gap, (n - gap) / 2, (n - gap) / 3 + 1, 1, 0}) {
                    SCOPED_TRACE(testing::Message()
                                 << "keys " << keys << " gap " << gap << " limit " << limit);
                    std::vector<Entry> expected = RandomEntries(generator, n, keys);
                    std::vector<Entry> actual = expected;
                    const int expected_last = OneAtATime(expected.data(), gap, limit);
                    EXPECT_EQ(width.pass(actual.data(), gap, limit), expected_last);
                    EXPECT_EQ(actual, expected);
                }
            }
        }
    }
}

}  // namespace
}  // namespace listproc::gap_pass
