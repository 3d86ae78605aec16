// The puzzle page on the disk: accepting a puzzle again for the same list and set replaces the
// earlier page, and a tutor killed at any step of that leaves the old page or the whole new one.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "tests/platform/disk_test_folder.h"
#include "tests/wordsrch/rig.h"

namespace tutor::wordsrch {
namespace {

// The last key ends the wait after the page, or the one after the message that it was not written.
constexpr const char* kAcceptAndLeave = "UNTIL \"ENTER=Accept\" ENTER SPACE";
const std::string kOldPage = "an earlier page\r\n\f\r\n";

// One accepted puzzle of a five-word set; the step numbered `kill_at` (from 1) is the last to
// reach the disk. Returns the page file as left, and the steps counted.
std::string MakePage(const platform::testing::TestFolder& folder, int kill_at, int& steps) {
    testing::Rig rig(kBulletCharacter, kAcceptAndLeave);
    rig.pc.disk().MapDrive('C', folder.path());
    steps = 0;
    rig.pc.disk().SetFaultHook([&](platform::DiskStep) {
        return ++steps == kill_at ? platform::FaultAction::kKill : platform::FaultAction::kGoOn;
    });
    std::array<std::string, 5> words = {"CAT", "DOG", "BIRD", "FISH", "MOUSE"};
    bool redo = false;
    try {
        CreatePuzzle(rig.tutor, words, 5, "ANIMALS.LST", 1, redo, 2);
    } catch (const platform::ProgramEnd& end) {
        ADD_FAILURE() << "ended with " << end.status << "\n" << rig.Row(24) << "\n" << rig.Row(25);
    }
    return folder.Get("ANIMALS.1");
}

TEST(PuzzlePageFile, AKillAtAnyStepLeavesTheOldPageOrTheWholeNewOne) {
    platform::testing::TestFolder folder;
    folder.Put("ANIMALS.1", kOldPage);
    int steps = 0;
    const std::string new_page = MakePage(folder, 0, steps);
    ASSERT_NE(new_page, kOldPage) << "the earlier page is replaced";
    ASSERT_NE(new_page.find("Word Set 1 from Word List: ANIMALS.LST"), std::string::npos);
    for (int at = 1; at <= steps; ++at) {
        SCOPED_TRACE("killed at step " + std::to_string(at));
        folder.Put("ANIMALS.1", kOldPage);
        int ignored = 0;
        const std::string left = MakePage(folder, at, ignored);
        EXPECT_TRUE(left == kOldPage || left == new_page) << left.size() << " bytes";
    }
}

}  // namespace
}  // namespace tutor::wordsrch
