// The free-space check that asks the host only now and then stops a list at the same line as
// asking before every line would.
#include "listproc/free_space_watch.h"

#include <gtest/gtest.h>

#include <random>

#include "listproc/screen.h"

namespace listproc {
namespace {

constexpr int64_t kBlockBytes = 4096;

// A disk whose free space goes in whole blocks as the list's lines are written to it, and which
// another program may fill at a given line.
struct FakeDisk {
    int64_t start_free = 0;
    int64_t written = 0;
    int64_t taken_by_others = 0;

    int64_t Free() const {
        const int64_t blocks = (written + kBlockBytes - 1) / kBlockBytes;
        return std::max<int64_t>(0, start_free - blocks * kBlockBytes - taken_by_others);
    }
};

// The line before which the check first finds too little space, or -1 when all fit; another
// program takes `others_take` bytes before line `others_at`.
int FirstRefusedLine(int64_t start_free, bool every_line, int others_at = -1,
                     int64_t others_take = 0) {
    FakeDisk disk{start_free};
    FreeSpaceWatch watch([&disk] { return disk.Free(); }, kMinFreeDiskBytes);
    std::mt19937 generator(3);
    for (int line = 0; line < 2000; ++line) {
        if (line == others_at) disk.taken_by_others = others_take;
        const bool enough = every_line ? disk.Free() >= kMinFreeDiskBytes : watch.Enough();
        if (!enough) return line;
        const int64_t bytes = 20 + generator() % 150;
        disk.written += bytes;
        watch.Wrote(bytes);
    }
    return -1;
}

TEST(FreeSpaceWatch, StopsAtTheLineThatAskingEveryTimeStopsAt) {
    for (const int64_t start_free : {0, 1023, 1024, 5000, 70000, 100000, 150000, 300000}) {
        SCOPED_TRACE(start_free);
        EXPECT_EQ(FirstRefusedLine(start_free, false), FirstRefusedLine(start_free, true));
    }
}

TEST(FreeSpaceWatch, SpaceTakenByAnotherProgramIsSeenWithinAFewLines) {
    const int refused = FirstRefusedLine(10'000'000, false, 100, 10'000'000);
    EXPECT_GE(refused, 100);
    EXPECT_LE(refused, 100 + FreeSpaceWatch::kChecksPerAsk);
}

}  // namespace
}  // namespace listproc
