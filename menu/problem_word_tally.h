// The words of a learner's problem words file, each with how often and when it was last missed,
// most missed first.
#pragma once

#include <string>
#include <vector>

#include "platform/pc.h"

namespace menu {

struct ProblemWord {
    std::string word;  // with blanks where the file has "^"
    int times = 0;
    std::string last_date;  // MM-DD-YYYY of the newest block that holds it
};

struct ProblemWordTally {
    std::vector<ProblemWord> words;  // most missed first; equal counts: missed last first
    int skipped = 0;                 // lines that belong to no block
    std::string problem;             // what is wrong with which file; empty when fine
};

ProblemWordTally TallyProblemWords(const std::string& bytes, const std::string& file_name);
ProblemWordTally ReadProblemWords(platform::Pc& pc, const std::string& data_directory,
                                  const std::string& user_name);

}  // namespace menu
