// The order-keeping sort, the purge and the shuffle's draw, on a run state of their own.
#include "listproc/ordering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "machine/rounding.h"
#include "test_machine.h"

namespace listproc {
namespace {

using testing::TestMachine;

struct Fixture {
    TestMachine machine;
    RunState state{machine.pc(), RunSettings{}};

    void Load(const std::vector<std::string>& words) {
        state.words = words;
        state.order_index.clear();
        for (size_t i = 0; i < words.size(); ++i)
            state.order_index.push_back(static_cast<int16_t>(i + 1));
    }
    std::vector<int> Index() const { return {state.order_index.begin(), state.order_index.end()}; }
};

TEST(KeepingSort, EqualWordsKeepTheIndexTheSwapsLeaveThem) {
    Fixture f;
    f.Load({"b", "a", "b"});
    KeepingSort(f.state, SortKey::Word);
    EXPECT_EQ(f.state.words, (std::vector<std::string>{"a", "b", "b"}));
    EXPECT_EQ(f.Index(), (std::vector<int>{2, 1, 3}));

    PurgeDuplicates(f.state);
    EXPECT_EQ(f.state.words, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(f.Index(), (std::vector<int>{2, 1}));

    KeepingSort(f.state, SortKey::OrderIndex);
    EXPECT_EQ(f.state.words, (std::vector<std::string>{"b", "a"}));
}

TEST(KeepingSort, NotStableAmongEqualWords) {
    // The gap of 2 swaps "a" with the first "x", which lands behind the second: the purge then
    // keeps the "x" parsed second. Deliberate: the restored order depends on these swaps.
    Fixture f;
    f.Load({"x", "x", "a"});
    KeepingSort(f.state, SortKey::Word);
    EXPECT_EQ(f.state.words, (std::vector<std::string>{"a", "x", "x"}));
    EXPECT_EQ(f.Index(), (std::vector<int>{3, 2, 1}));
}

TEST(KeepingSort, SortsLikeAnyCorrectSort) {
    std::mt19937 generator(7);
    for (int n : {0, 1, 2, 3, 5, 7, 64, 1000}) {
        SCOPED_TRACE(n);
        Fixture f;
        std::vector<std::string> words;
        for (int i = 0; i < n; ++i) {
            std::string w;
            const int length = 1 + static_cast<int>(generator() % 4);
            for (int k = 0; k < length; ++k) w += static_cast<char>('a' + generator() % 5);
            if (generator() % 7 == 0) w += '\xE9';  // bytes above 127 sort after the letters
            words.push_back(w);
        }
        f.Load(words);
        KeepingSort(f.state, SortKey::Word);
        std::vector<std::string> expected = words;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(f.state.words, expected);
        for (size_t i = 0; i < words.size(); ++i)
            EXPECT_EQ(words[f.state.order_index[i] - 1], f.state.words[i]) << "index follows word";

        KeepingSort(f.state, SortKey::OrderIndex);
        EXPECT_TRUE(std::is_sorted(f.state.order_index.begin(), f.state.order_index.end()));
    }
}

// The sort as written down first: on the words themselves, one comparison at a time.
void PlainKeepingSort(std::vector<std::string>& words, std::vector<int16_t>& index) {
    const int n = static_cast<int>(words.size());
    auto half = [](int g) { return static_cast<int>(machine::RoundHalfEven(g / 2.0)); };
    int gap = half(n);
    while (gap > 0) {
        int limit = n - gap;
        int last = 0;
        do {
            last = 0;
            for (int r = 1; r <= limit; ++r) {
                if (words[r - 1] > words[r - 1 + gap]) {
                    std::swap(words[r - 1], words[r - 1 + gap]);
                    std::swap(index[r - 1], index[r - 1 + gap]);
                    last = r;
                }
            }
            limit = last - gap;
        } while (last != 0);
        gap = half(gap);
    }
}

TEST(KeepingSort, MakesTheSameSwapsAsOneComparisonAtATime) {
    // Few distinct words, so that which of the equal words ends first (and so which order index
    // survives the purge) shows every swap; sizes that run every gap through the wide passes.
    std::mt19937 generator(11);
    for (int n : {4, 9, 33, 1000, 4099}) {
        SCOPED_TRACE(n);
        Fixture f;
        std::vector<std::string> words;
        for (int i = 0; i < n; ++i) words.push_back(std::string(1, 'a' + generator() % 7));
        f.Load(words);
        std::vector<int16_t> index = f.state.order_index;
        PlainKeepingSort(words, index);
        KeepingSort(f.state, SortKey::Word);
        EXPECT_EQ(f.state.words, words);
        EXPECT_EQ(f.state.order_index, index);
    }
}

TEST(KeepingSort, F10EndsTheRunBeforeAnyWordMoves) {
    TestMachine machine("UNTIL \"(Press A Key)\" SPACE");
    RunState state(machine.pc(), RunSettings{});
    state.block.menu_flag = -1;
    state.block.program_directory = "C:\\";
    state.received_block = state.block;
    state.words = {"bb", "aa"};
    machine.pc().keyboard().Push(platform::ExtendedKey(platform::scan::kF10));
    EXPECT_THROW(KeepingSort(state, SortKey::Word), platform::ProgramEnd);
    EXPECT_EQ(state.words, (std::vector<std::string>{"bb", "aa"}));
    ASSERT_TRUE(machine.pc().next_program());
    EXPECT_EQ(machine.pc().next_program()->dos_name, "C:\\LEXI");
}

TEST(PurgeDuplicates, FirstOfEachRunSurvives) {
    using Words = std::vector<std::string>;
    struct Case {
        Words sorted;
        Words kept;
        const char* note;
    } cases[] = {
        {{}, {}, "no words"},
        {Words(20, "same"), {"same"}, "twenty copies"},
        {{"cat", "cats", "cats", "dog"}, {"cat", "cats", "dog"}, "a prefix is a different word"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        Fixture f;
        f.state.words = c.sorted;
        PurgeDuplicates(f.state);
        EXPECT_EQ(f.state.words, c.kept);
    }
}

TEST(RandomBetween, StaysWithinItsBounds) {
    shared::Random random;
    std::vector<int> seen(6, 0);
    for (int i = 0; i < 600; ++i) {
        const int r = RandomBetween(random, 1, 5);
        ASSERT_GE(r, 1);
        ASSERT_LE(r, 5);
        ++seen[r];
    }
    for (int r = 1; r <= 5; ++r) EXPECT_GT(seen[r], 0) << r;
    EXPECT_EQ(RandomBetween(random, 3, 3), 3);
}

// A headless PC whose clock moves on by `step` seconds at every look at it, so that a sort takes
// as long as the test says.
class SteppingHost : public platform::HeadlessHost {
  public:
    SteppingHost(const platform::PlatformOptions& options, double step)
        : HeadlessHost(options), step_(step) {}
    void Poll(platform::Pc& pc, platform::PollKind kind) override {
        if (kind == platform::PollKind::Clock) pc.clock().Advance(step_);
        HeadlessHost::Poll(pc, kind);
    }

  private:
    double step_;
};

TEST(SortWords, TookSecondsIsCutToHundredthsAndSurvivesMidnight) {
    struct Case {
        platform::CivilTime start;
        double step;
        const char* shown;
    } cases[] = {
        // The clock counts in ticks of 1/18.2 s: 2.3 seconds read as 2.3069, and cut, not rounded.
        {{2026, 1, 5, 10, 0, 0}, 2.3, "Sorting Took 2.3 Seconds"},
        // Begun at 23:59:59.7 and ended at 0:00:00.4 of the next day.
        {{2026, 1, 5, 23, 59, 59}, 0.7, "Sorting Took .69 Seconds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        platform::PlatformOptions options;
        options.headless = true;
        SteppingHost host(options, c.step);
        platform::Pc pc(host, platform::Clock(c.start));
        RunState state(pc, RunSettings{});
        state.words = {"b", "c", "a"};
        pc.display().Locate(5, 1);
        SortWords(state);
        EXPECT_EQ(pc.display().ScreenText()[4], c.shown);
    }
}

}  // namespace
}  // namespace listproc
