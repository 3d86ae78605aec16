// The word store: the capacity it allows, the refusal when it allows none, the quiet stop when
// the list is full, and the low-memory stop when long words eat it up first. Whole runs in this
// process, with a store of each test's size.
#include "listproc/word_store.h"

#include <gtest/gtest.h>

#include "test_machine.h"

namespace listproc {
namespace {

using testing::kEndKeys;
using testing::LaunchOptions;
using testing::TestMachine;

TEST(WordStore, CapacityFromFreeBytes) {
    struct Case {
        int64_t bytes;
        int64_t capacity;
        const char* note;
    } cases[] = {
        {61000, 4000, ""},
        {kWordStoreBytes, 31933, "the program's own store: more than 30,000, fewer than 32,768"},
        {1015, 1, "the smallest store that holds a word"},
        {1014, 0, "refused"},
        {0, -66, "negative, also refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        EXPECT_EQ(WordStore(c.bytes).EstimateCapacity(), c.capacity);
    }
}

TEST(WordStoreRun, TooSmallAStoreIsRefused) {
    TestMachine machine(kEndKeys);
    machine.WriteConfig(10);
    machine.WriteFile("IN.TXT", "cat dog\r\n");
    EXPECT_EQ(machine.Run(LaunchOptions("IN.TXT", "OUT.TXT"), 1014), 0);
    EXPECT_EQ(machine.Snap(1)[9], "Not Enough Memory Available");
    EXPECT_FALSE(std::filesystem::exists(machine.folder() / "OUT.TXT"));
}

TEST(WordStoreRun, FullListStopsQuietlyAtTheCapacity) {
    TestMachine machine(std::string("UNTIL \"Y/N\" N ") + kEndKeys);
    machine.WriteConfig(10);
    std::string text;
    for (int i = 0; i < 4100; ++i) {
        std::string word = "w";
        for (int n = i; n > 0; n /= 26) word += static_cast<char>('a' + n % 26);
        text += word + (i % 12 == 11 ? "\r\n" : " ");
    }
    machine.WriteFile("IN.TXT", text);
    EXPECT_EQ(machine.Run(LaunchOptions("IN.TXT", "OUT.TXT"), 61000), 0);
    const auto rows = machine.Snap(1);
    EXPECT_EQ(rows[9], "Enough Memory For 4000 Words");
    EXPECT_EQ(rows[12], "4000 Words Parsed");
}

TEST(WordStoreRun, LongWordsRunTheStoreLowFirst) {
    TestMachine machine(std::string("UNTIL \"Y/N\" N ") + kEndKeys);
    machine.WriteConfig(10);
    std::string line;
    for (int i = 0; i < 60; ++i)
        line += std::string(35, 'q') + static_cast<char>('a' + i % 26) + " ";
    machine.WriteFile("IN.TXT", line + "\r\n");
    // 133 words fit by the estimate, but each of these takes 40 bytes: at the check after the
    // 30th word 1800 bytes are left, and the word already taken is the last one kept.
    EXPECT_EQ(machine.Run(LaunchOptions("IN.TXT", "OUT.TXT"), 3000), 0);
    const auto rows = machine.Snap(1);
    EXPECT_EQ(rows[9], "Enough Memory For 133 Words");
    EXPECT_EQ(rows[12], "No Memory For Additional Words! 1800 Bytes Remain.");
    EXPECT_EQ(rows[13], "31 Words Parsed");
}

}  // namespace
}  // namespace listproc
