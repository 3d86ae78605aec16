// The files that only grow, the scores and the problem words: each record or block is on the
// disk itself (synced after its last write) before the tutor goes on, so that a crash of the
// machine cannot take back what the learner was shown as saved.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "shared/score_records.h"
#include "tests/tutor/kit_fixture.h"

namespace tutor_test {
namespace {

class GrowingFiles : public TutorTest {};

TEST_F(GrowingFiles, EachRecordAndBlockIsSyncedAfterItsWrite) {
    Start();
    tutor->set_words[1] = "cat";
    rooms().drill().problem_word_count = 1;
    rooms().results().time_text = "10:00:00";
    struct Case {
        const char* file;
        std::function<void()> write;
    } cases[] = {
        {"ANN.DAT", [&] { tutor->WriteScoreRecord(std::string(shared::kScoreRecordLength, 's')); }},
        {"ANN.ERR", [&] { tutor->AppendProblemWords(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<platform::DiskStep> steps;
        pc->disk().SetFaultHook([&](platform::DiskStep step) {
            steps.push_back(step);
            return platform::FaultAction::kGoOn;
        });
        EXPECT_EQ(Ends(c.write), -1);
        EXPECT_TRUE(fs::exists(drive / c.file));
        const auto last_write = std::find(steps.rbegin(), steps.rend(), platform::DiskStep::kWrite);
        ASSERT_NE(last_write, steps.rend());
        EXPECT_NE(std::find(steps.rbegin(), last_write, platform::DiskStep::kSync), last_write)
            << "a sync after the last write";
    }
}

}  // namespace
}  // namespace tutor_test
