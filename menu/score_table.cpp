// Reading a learner's score records for the scores screen.
//
// FIXME: the score record reader of shared/ takes over the field reading once it is there.
#include "menu/score_table.h"

#include <algorithm>
#include <charconv>

#include "machine/machine.h"
#include "menu/folder.h"
#include "menu/learners.h"
#include "shared/learner_files.h"

namespace menu {
namespace {

constexpr size_t kRecordBytes = 105;

struct Field {
    size_t offset, width;
};
constexpr Field kWordList{25, 24}, kSet{57, 3}, kTime{60, 10}, kDate{70, 10}, kPercent{80, 3},
    kGrade{83, 2}, kWords{85, 5};

std::string Text(const std::string& record, Field field) {
    return machine::TrimBlanks(record.substr(field.offset, field.width));
}

bool Number(const std::string& record, Field field, int& out) {
    const std::string text = Text(record, field);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && out >= 0;
}

}  // namespace

ScoreTable ScoreTableFromBytes(const std::string& bytes, const std::string& file_name) {
    ScoreTable table;
    const size_t count = bytes.size() / kRecordBytes;
    for (size_t i = 0; i < count; ++i) {
        const std::string record = bytes.substr(i * kRecordBytes, kRecordBytes);
        ScoreRow row;
        row.word_list = Text(record, kWordList);
        row.time = Text(record, kTime);
        row.date = Text(record, kDate);
        row.grade = Text(record, kGrade);
        if (!Number(record, kSet, row.set) || !Number(record, kWords, row.words) ||
            !Number(record, kPercent, row.percent) || row.words == 0 || row.percent > 100 ||
            row.date.size() != 10) {
            ++table.skipped;
            continue;
        }
        // The tutor scores (w - e) x (100 div w), so the words right come back exactly.
        const int per_word = 100 / row.words;
        row.right = per_word > 0 ? std::min(row.words, row.percent / per_word) : 0;
        table.rows.push_back(row);
    }
    std::reverse(table.rows.begin(), table.rows.end());
    const size_t left_over = bytes.size() % kRecordBytes;
    if (table.skipped > 0 || left_over > 0) {
        table.problem = file_name + " is damaged:";
        if (table.skipped > 0) table.problem += " " + std::to_string(table.skipped) + " unreadable records";
        if (left_over > 0) table.problem += (table.skipped > 0 ? " and " : " ") + std::to_string(left_over) + " bytes left over";
        table.problem += "; the rest is shown.";
    }
    return table;
}

ScoreTable ReadScoreTable(platform::Pc& pc, const std::string& data_directory,
                          const std::string& user_name) {
    const std::string name = shared::LearnerFile(data_directory, user_name, "DAT");
    const FileBytes bytes = ReadWholeFile(pc, name);
    const std::string shown = ShownFileName(user_name, "DAT");
    if (!bytes.bytes) {
        ScoreTable table;
        if (pc.disk().Resolve(name)) table.problem = shown + " cannot be read: " + bytes.problem + ".";
        return table;
    }
    return ScoreTableFromBytes(*bytes.bytes, shown);
}

}  // namespace menu
