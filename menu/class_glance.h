// The class at a glance: one line per learner, sorted as the picker sorts them, with the word
// list, the mode, the day of the last set in either mode, the last Test-mode percent, and, where
// a word history is kept, the words due today and the words mastered. The teacher screen shows
// it and the class report prints it first.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/pc.h"

namespace menu {

struct GlanceRow {
    std::string user_name;
    std::string name;
    std::string word_list;
    std::string mode;      // "Tutor" or "Test"; empty when the record cannot be read
    std::string last_set;  // MM-DD-YYYY of the newest set of either mode; empty for none
    std::optional<int> last_test_percent;
    std::optional<int> due;           // none without a word history
    std::optional<int> mastered;      // likewise
    int sets = 0;                     // of both modes
    bool anything_to_report = false;  // a set, a problem word or a word history
    std::string problem;              // what is wrong with the learner's files, for a person
};

// Every learner of the data directory; `today` a day number.
std::vector<GlanceRow> ReadClassGlance(platform::Pc& pc, const std::string& data_directory,
                                       int today);

// The table's head and a learner's line, in the same columns.
std::string GlanceHeading();
std::string GlanceLine(const GlanceRow& row);

}  // namespace menu
