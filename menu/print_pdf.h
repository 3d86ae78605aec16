// The PDF documents of printing, each made whole in memory from gathered data: a word search of
// one set (with its answer key), a practice sheet, a learner's progress report and the class
// report.
#pragma once

#include <string>
#include <vector>

#include "menu/print_gathering.h"

namespace menu {

// A fresh puzzle each time: the grid is seeded from the PC's clock and the set.
PrintResult<std::string> WordSearchDocument(const PrintContext& context, const LearnerSet& set,
                                            int level);
PrintResult<std::string> PracticeSheetDocument(const PrintContext& context, const LearnerSet& set);
PrintResult<std::string> ProgressReportDocument(const PrintContext& context,
                                                const worksheets::LearnerProgress& progress);
PrintResult<std::string> ClassReportDocument(
    const PrintContext& context, const std::vector<worksheets::LearnerProgress>& learners);

}  // namespace menu
