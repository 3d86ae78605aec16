// Writes that fail under the processor: the word list that cannot be written to its end and the
// record that cannot take the list's name. Each is said on the screen, and the record keeps
// what it held.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "test_machine.h"

namespace listproc {
namespace {

using platform::DiskStep;
using platform::FaultAction;
using testing::kEndKeys;
using testing::LaunchOptions;
using testing::TestMachine;

TEST(WriteFailures, EachFailedWriteIsSaidAndTheRecordKeepsItsBytes) {
    struct Case {
        const char* note;
        DiskStep failing;
        bool once_asked;  // only once the assignment question is on the screen
        const char* keys;
        const char* shown;
    } cases[] = {
        {"a line of the list", DiskStep::kWrite, false, kEndKeys,
         "Output File, OUT.LST Could Not Be Written! Aborting..."},
        {"closing the list", DiskStep::kClose, false, kEndKeys,
         "Output File, OUT.LST Could Not Be Written! Aborting..."},
        {"the record", DiskStep::kWrite, true, "UNTIL \"Y/N\" Y UNTIL \"(Press A Key)\" SNAP SPACE",
         "Cannot Write C:\\ANN.CFG!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        TestMachine machine(c.keys);
        machine.WriteConfig(10);
        const std::string record = machine.ReadFile("ANN.CFG");
        machine.WriteFile("IN.TXT", "the cat and the dog ran to the big red barn on the hill\r\n");
        machine.pc().disk().SetFaultHook([&](DiskStep step) {
            const bool armed = !c.once_asked || machine.ScreenShows("Y/N");
            return armed && step == c.failing ? FaultAction::kFailFull : FaultAction::kGoOn;
        });
        EXPECT_EQ(machine.Run(LaunchOptions("IN.TXT", "OUT.LST"), 61000), 0);
        const auto rows = machine.Snap(1);
        EXPECT_NE(std::find_if(rows.begin(), rows.end(),
                               [&](const std::string& row) {
                                   return row.find(c.shown) != std::string::npos;
                               }),
                  rows.end());
        EXPECT_EQ(machine.ReadFile("ANN.CFG"), record);
        EXPECT_FALSE(machine.ScreenShows("Has Been Assigned"));
    }
}

}  // namespace
}  // namespace listproc
