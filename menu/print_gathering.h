// What a printed document is made from, gathered through the PC's DOS disk as the programs see
// it: the learners of the data folder, a learner's progress (record, score records, problem
// words, word history), one set of their word list as the tutor would drill it, and every score
// record of the class.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "menu/print_request.h"
#include "platform/pc.h"
#include "shared/score_records.h"
#include "worksheets/documents.h"
#include "worksheets/paper.h"
#include "worksheets/progress.h"

namespace menu {

// Where a printed page's data comes from, and the paper and date it is laid out with.
struct PrintContext {
    platform::Pc& pc;
    const std::string& program_dir;
    const std::string& data_dir;
    worksheets::Paper paper;
    std::string date;
};

// Every learner with a record in the data directory, by the stem of their files, DEFAULT left
// out (it is the template new learners are made from, not a learner).
std::vector<std::string> LearnerStems(platform::Pc& pc, const std::string& data_dir);

// The learner's record file, when `user` is a learner of the data folder.
PrintResult<std::string> LearnerRecordFile(const PrintContext& context, const std::string& user);

// A learner's progress for the reports. A word history too large to read is left out, and
// stderr says so.
worksheets::LearnerProgress LoadProgress(const PrintContext& context, const std::string& user);

// One set of a learner's word list (words in code page 437) and what its page says about it.
struct LearnerSet {
    std::vector<std::string> words;
    int per_set = 0;
    worksheets::PageHeading heading;
    worksheets::PrintStyle style;
};
// Set request.set of the list the record at `record_file` names, read by the tutor's rules.
PrintResult<LearnerSet> GatherSet(const PrintContext& context, const PrintRequest& request,
                                  const std::string& record_file);

// One set a learner practised, of either mode: a Test-mode set from the score records, a
// Tutor-mode set from the word history (whose percent stays unknown: the tutor shows the word
// before it is typed).
struct ClassSet {
    std::string learner;    // the name the reports give them, UTF-8
    std::string date;       // MM-DD-YYYY
    int minute = -1;        // of the day; -1 when the time cannot be read
    std::string word_list;  // UTF-8
    int set = 0;
    std::string mode;  // "Test" or "Tutor"
    int words = 0;
    int right_first_time = 0;
    std::optional<int> percent;  // Test mode only
};
// Every learner's sets, learner by learner in the order of LearnerStems, each learner's in the
// order they were done. A word history too large to read is left out, and stderr says so.
std::vector<ClassSet> GatherClassSets(const PrintContext& context);

}  // namespace menu
