// Reading a learner's score records for the scores screen.
#include "menu/score_table.h"

#include <algorithm>

#include "menu/folder.h"
#include "menu/learner_history.h"
#include "menu/learners.h"
#include "menu/practice_sets.h"
#include "shared/learner.h"
#include "shared/mastery.h"
#include "shared/score_records.h"

namespace menu {

ScoreTable ScoreTableFromBytes(const std::string& bytes, const std::string& file_name) {
    ScoreTable table;
    const shared::ScoreRecords records = shared::ParseScoreRecords(bytes);
    for (const shared::ScoreRecord& record : records.records) {
        // The mode is not set here, because a new row already stands for Test mode, the only mode
        // these records hold.
        ScoreRow row;
        row.word_list = record.word_list_name;
        row.time = record.time_text;
        row.date = record.date_text;
        row.grade = record.grade_letters;
        row.set = record.set_number;
        row.words = record.words_per_set;
        row.percent = record.percent;
        row.right = shared::WordsRight(row.words, row.percent);
        table.rows.push_back(row);
    }
    // The records are taken to stand oldest first in the file, as new ones go at the end; the
    // table wants the newest on top.
    std::reverse(table.rows.begin(), table.rows.end());
    table.skipped = records.skipped;
    if (table.skipped > 0)
        table.problem = file_name + " is damaged: " + std::to_string(table.skipped) +
                        (table.skipped == 1 ? " record" : " records") +
                        " cannot be read; the rest is shown.";
    return table;
}

// Tells whether any row is a scored one; false for an empty table and for one with Tutor sets
// alone.
bool ScoreTable::has_test_sets() const {
    return std::any_of(rows.begin(), rows.end(),
                       [](const ScoreRow& row) { return row.mode == shared::DrillMode::Test; });
}

void AddTutorSets(ScoreTable& table, const std::vector<HistorySet>& sets) {
    // With nothing to merge the rows keep their file order, unsorted.
    if (sets.empty()) return;
    // Oldest first while merging; a Tutor set and a record of the same minute keep file order.
    std::vector<ScoreRow> rows(table.rows.rbegin(), table.rows.rend());
    // The Tutor sets go behind all the records, and the stable sort keeps that order for equal
    // times. So of a record and a Tutor set of the same minute, the Tutor set ends up above the
    // record once the rows are turned round.
    for (const HistorySet& set : sets) {
        ScoreRow row;
        row.mode = shared::DrillMode::Tutor;
        row.date = set.date;
        // Brought to the records' way of writing times, so that MinuteOfDay and the screen can
        // treat both kinds of row alike.
        row.time = RecordStyleTime(set.time);
        row.word_list = set.word_list;
        row.set = set.set;
        row.words = set.words;
        // Percent and grade stay at 0 and empty; whoever shows a Tutor row must go by right and
        // words.
        row.right = set.right_first_time;
        rows.push_back(row);
    }
    // A pair compares the day first and the minute only within one day: 11 P.M. on one day sorts
    // before 8 A.M. on the next.
    auto when = [](const ScoreRow& row) {
        return std::pair(shared::DayNumber(row.date), MinuteOfDay(row.time));
    };
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const ScoreRow& a, const ScoreRow& b) { return when(a) < when(b); });
    // Turned back to newest first, the order ScoreTable promises.
    table.rows.assign(rows.rbegin(), rows.rend());
}

void AddTutorSets(ScoreTable& table, const shared::WordHistory& history) {
    AddTutorSets(table, TutorSetsOf(history));
}

ScoreTable ReadScoreTable(platform::Pc& pc, const std::string& data_directory,
                          const std::string& user_name) {
    // Reads the history itself and hands over to the overload below, which a caller already
    // holding the history can use to save the second reading.
    return ReadScoreTable(pc, data_directory, user_name,
                          ReadLearnerHistory(pc, data_directory, user_name));
}

ScoreTable ReadScoreTable(platform::Pc& pc, const std::string& data_directory,
                          const std::string& user_name, const LearnerHistory& history) {
    const std::string name = shared::ScoreFileName(data_directory, user_name);
    const FileResult<std::string> bytes = ReadWholeFile(pc, name);
    const std::string shown = ShownFileName(user_name, shared::ext::kScores);
    ScoreTable table;
    // A missing file is no problem, as the learner may have no scores yet; one that is found but
    // cannot be read is named in the table's problem.
    if (bytes)
        table = ScoreTableFromBytes(*bytes, shown);
    else if (pc.disk().Resolve(name))
        table.problem = shown + " cannot be read: " + bytes.message() + ".";
    // Comes after the records, since their table replaces the whole of this one. The Tutor sets
    // are added even when the score file failed, and the history's problem has its own field so
    // that both can be shown.
    if (history.present) {
        AddTutorSets(table, history.tutor_sets);
        table.history_problem = history.problem;
    }
    return table;
}

}  // namespace menu
