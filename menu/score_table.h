// A learner's sets as the scores screen shows them, newest first: the Test-mode score records,
// with the number of words right worked out from the percent score, and the Tutor-mode sets the
// word history knows of; and what in the files could not be read.
#pragma once

#include <string>
#include <vector>

#include "menu/learner_history.h"
#include "platform/pc.h"
#include "shared/word_history.h"

namespace menu {

struct ScoreRow {
    std::string date;  // MM-DD-YYYY
    std::string time;  // 10:42 A.M.
    std::string word_list;
    int set = 0;
    int words = 0;
    int right = 0;
    int percent = 0;    // Test mode only
    std::string grade;  // Test mode only
    shared::DrillMode mode = shared::DrillMode::Test;
};

struct ScoreTable {
    std::vector<ScoreRow> rows;   // newest first
    int skipped = 0;              // records that could not be read
    std::string problem;          // for a person: what is wrong with which file; empty when fine
    std::string history_problem;  // the same for the word history
    bool has_test_sets() const;
};

ScoreTable ScoreTableFromBytes(const std::string& bytes, const std::string& file_name);
// The Tutor-mode sets (of the history, in its order) put among the rows by their day and time.
void AddTutorSets(ScoreTable& table, const std::vector<HistorySet>& sets);
void AddTutorSets(ScoreTable& table, const shared::WordHistory& history);
// The .DAT's records and, where the learner has a word history, its Tutor-mode sets.
ScoreTable ReadScoreTable(platform::Pc& pc, const std::string& data_directory,
                          const std::string& user_name);
// The same with the history already read.
ScoreTable ReadScoreTable(platform::Pc& pc, const std::string& data_directory,
                          const std::string& user_name, const LearnerHistory& history);

}  // namespace menu
