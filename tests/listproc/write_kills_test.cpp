// The processor killed at every step by which it changes the disk, one run per step: the word
// list and the record are each the old file or the whole new one, never a piece.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "test_machine.h"

namespace listproc {
namespace {

using platform::DiskStep;
using platform::FaultAction;
using testing::LaunchOptions;
using testing::TestMachine;

constexpr const char* kYesAndEnd = "UNTIL \"Y/N\" Y UNTIL \"(Press A Key)\" SNAP SPACE";
constexpr int64_t kStoreBytes = 200000;

// A text of `count` different words, for a list of several disk blocks.
std::string Words(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        std::string word;
        for (int n = i; n > 0 || word.empty(); n /= 26) word += static_cast<char>('a' + n % 26);
        text += word + "x" + (i % 20 == 19 ? "\r\n" : " ");
    }
    return text;
}

struct Outcome {
    std::string file;
    int steps = 0;  // the steps that reached the disk once `armed` said so
};

// One run; the step numbered `kill_at` (from 1, counted once `armed` is true) is the last.
Outcome RunKilledAt(int words_per_set, bool old_list,
                    const std::function<bool(TestMachine&)>& armed, const std::string& watched,
                    int kill_at) {
    TestMachine machine(kYesAndEnd);
    machine.WriteConfig(words_per_set);
    machine.WriteFile("IN.TXT", Words(3000));
    if (old_list) machine.WriteFile("OUT.LST", "old list\r\n");
    Outcome outcome;
    machine.pc().disk().SetFaultHook([&](DiskStep) {
        if (!armed(machine)) return FaultAction::kGoOn;
        return ++outcome.steps == kill_at ? FaultAction::kKill : FaultAction::kGoOn;
    });
    machine.Run(LaunchOptions("IN.TXT", "OUT.LST"), kStoreBytes);
    outcome.file = machine.ReadFile(watched);
    return outcome;
}

TEST(WriteKills, TheWordListIsTheOldOneOrTheWholeNewOne) {
    // 25 words per set: the tutor could not take the list, so no question follows the writing.
    const auto always = [](TestMachine&) { return true; };
    const Outcome clean = RunKilledAt(25, true, always, "OUT.LST", 0);
    ASSERT_NE(clean.file, "old list\r\n");
    ASSERT_GT(clean.file.size(), 2 * 4096u) << "a list of several blocks";
    for (int at = 1; at <= clean.steps; ++at) {
        SCOPED_TRACE("killed at step " + std::to_string(at) + " of " + std::to_string(clean.steps));
        const std::string left = RunKilledAt(25, true, always, "OUT.LST", at).file;
        EXPECT_TRUE(left == "old list\r\n" || left == clean.file) << left.size() << " bytes";
    }
}

TEST(WriteKills, TheRecordIsTheOldOneOrTheWholeNewOne) {
    // Only the steps after the assignment question: those of the record.
    const auto asked = [](TestMachine& machine) {
        return machine.ScreenShows("Assigned to Ann? Y/N");
    };
    TestMachine reference;
    reference.WriteConfig(10);
    const std::string old_record = reference.ReadFile("ANN.CFG");
    const Outcome clean = RunKilledAt(10, false, asked, "ANN.CFG", 0);
    ASSERT_NE(clean.file, old_record);
    ASSERT_EQ(clean.file.substr(60, 12), "OUT.LST     ");
    for (int at = 1; at <= clean.steps; ++at) {
        SCOPED_TRACE("killed at step " + std::to_string(at) + " of " + std::to_string(clean.steps));
        const std::string left = RunKilledAt(10, false, asked, "ANN.CFG", at).file;
        EXPECT_TRUE(left == old_record || left == clean.file);
    }
}

}  // namespace
}  // namespace listproc
