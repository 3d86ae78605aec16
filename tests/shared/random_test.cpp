// RandomInRange: inside its range, and not stuck on one value while the clock stands still.
#include "shared/random.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/machine/pc_fixture.h"

namespace shared {
namespace {

TEST(RandomInRange, StaysInRangeAndReachesBothEnds) {
    struct Case {
        int lo, hi;
        const char* note;
    };
    const Case cases[] = {
        {1, 3, "small"},
        {-5, -1, "negative: the integer part rounds down"},
        {7, 7, "one value"},
        {0, 1, "coin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        machine::testing::HeadlessPc headless;
        Random random;
        std::set<int> seen;
        for (int k = 0; k < 400; ++k) {
            const int value = random.RandomInRange(headless.pc, c.lo, c.hi);
            ASSERT_GE(value, c.lo);
            ASSERT_LE(value, c.hi);
            seen.insert(value);
        }
        EXPECT_EQ(seen.size(), static_cast<size_t>(c.hi - c.lo + 1));
    }
    // The widest range: its width does not fit an int, so a width computed in int would wrap
    // and pile every draw up at the low end.
    machine::testing::HeadlessPc headless;
    Random random;
    int negative = 0, positive = 0;
    for (int k = 0; k < 200; ++k) {
        const int wide = random.RandomInRange(headless.pc, -2147483647, 2147483647);
        ASSERT_GE(wide, -2147483647);
        (wide < 0 ? negative : positive)++;
    }
    EXPECT_GT(negative, 50);
    EXPECT_GT(positive, 50);
}

TEST(RandomInRange, DrawsWithinOneTickDiffer) {
    machine::testing::HeadlessPc headless;
    Random random;
    const uint32_t tick = headless.pc.Ticks();
    std::set<int> seen;
    for (int k = 0; k < 100; ++k) seen.insert(random.RandomInRange(headless.pc, 1, 1000000));
    ASSERT_EQ(headless.pc.Ticks(), tick) << "the draws all fell into one clock tick";
    EXPECT_GT(seen.size(), 95u);
}

TEST(RandomInRange, SameClockSameDraws) {
    machine::testing::HeadlessPc first, second;
    Random a, b;
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(a.RandomInRange(first.pc, 1, 1000), b.RandomInRange(second.pc, 1, 1000));
}

TEST(Random, FractionAfterSeeding) {
    machine::testing::HeadlessPc headless;
    Random random;
    random.SeedFromTime(headless.pc);
    for (int k = 0; k < 1000; ++k) {
        const double r = random.Fraction();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
    }
}

}  // namespace
}  // namespace shared
