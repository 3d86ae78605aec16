// The word history <user>.HIS and the mastery worked out from it: any bytes are read as attempts
// or counted as skipped; the attempts read, written again, read the same; and every word's
// progress and the words due stay within their rules.
#include "shared/word_history.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "shared/mastery.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const shared::WordHistory history = shared::ParseHistory(bytes);
    lexi_fuzz::Check(history.skipped >= 0, "a count of lines");
    const shared::WordHistory again =
        shared::ParseHistory(shared::FormatHistoryBlock(history.attempts, true));
    lexi_fuzz::Check(again.skipped == 0 && again.attempts == history.attempts,
                     "written again, every attempt reads back the same");

    const auto progress = shared::WordProgressOf(history);
    for (const shared::WordProgress& p : progress) {
        if (p.state == shared::WordState::Learning)
            lexi_fuzz::Check(
                p.box_days == 1 || p.box_days == 3 || p.box_days == 7 || p.box_days == 14,
                "a learning word sits in a box");
        lexi_fuzz::Check(
            p.state != shared::WordState::Mastered || p.right_sessions >= shared::kSessionsToMaster,
            "mastered after enough right sessions");
    }
    const auto due = shared::DueWords(progress, shared::DayNumber("06-15-2030"), 20);
    lexi_fuzz::Check(due.size() <= 20, "at most the limit");
    for (size_t i = 1; i < due.size(); ++i)
        lexi_fuzz::Check(due[i - 1].due_day <= due[i].due_day, "most overdue first");
    return 0;
}
