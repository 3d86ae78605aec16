// A learner's score records as the scores screen shows them: newest first, with the number of
// words right worked out from the percent score, and what in the file could not be read.
#pragma once

#include <string>
#include <vector>

#include "platform/pc.h"

namespace menu {

struct ScoreRow {
    std::string date;  // MM-DD-YYYY
    std::string time;  // 10:42 A.M.
    std::string word_list;
    int set = 0;
    int words = 0;
    int right = 0;
    int percent = 0;
    std::string grade;
};

struct ScoreTable {
    std::vector<ScoreRow> rows;  // newest first
    int skipped = 0;             // records that could not be read
    std::string problem;         // for a person: what is wrong with which file; empty when fine
};

ScoreTable ScoreTableFromBytes(const std::string& bytes, const std::string& file_name);
ScoreTable ReadScoreTable(platform::Pc& pc, const std::string& data_directory,
                          const std::string& user_name);

}  // namespace menu
