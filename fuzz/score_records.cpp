// The score record file <user>.DAT: any bytes are read as records or counted as skipped, one
// for each 105 bytes begun, and every record read goes back to the file as one that reads the same.
#include "shared/score_records.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_check.h"

namespace {

bool Same(const shared::ScoreRecord& a, const shared::ScoreRecord& b) {
    return a.user_name == b.user_name && a.word_list_name == b.word_list_name &&
           a.min_length == b.min_length && a.max_length == b.max_length &&
           a.set_number == b.set_number && a.time_text == b.time_text &&
           a.date_text == b.date_text && a.percent == b.percent &&
           a.grade_letters == b.grade_letters && a.words_per_set == b.words_per_set;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const shared::ScoreRecords file = shared::ParseScoreRecords(bytes);
    const size_t begun = (size + shared::kScoreRecordLength - 1) / shared::kScoreRecordLength;
    lexi_fuzz::Check(file.records.size() + static_cast<size_t>(file.skipped) == begun,
                     "every record begun is read or skipped");
    for (const shared::ScoreRecord& record : file.records) {
        const std::string written = shared::FormatScoreRecord(record);
        lexi_fuzz::Check(written.size() == shared::kScoreRecordLength, "a record has its length");
        const shared::ScoreRecords again = shared::ParseScoreRecords(written);
        lexi_fuzz::Check(
            again.skipped == 0 && again.records.size() == 1 && Same(again.records[0], record),
            "a record read goes back as the same record");
    }
    return 0;
}
