// Whole documents, as PDF bytes for the caller to put on the disk: a word search with its answer
// key, a practice sheet, a learner's progress report and the class report. Nothing here touches
// a disk; a document that cairo could not make comes back empty.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "worksheets/paper.h"
#include "worksheets/worksheet_data.h"

namespace worksheets {

// "23 December 2026" from the PC's "12-23-2026"; any other text as it is.
std::string HeadingDate(std::string_view dos_date);

// Page 1 the puzzle, page 2 its answer key.
std::optional<std::string> WordSearchPdf(const Paper& paper, const PageHeading& heading,
                                         const WordSearch& puzzle, const PrintStyle& style);
// As many sheets as the words need.
std::optional<std::string> PracticeSheetPdf(const Paper& paper, const PageHeading& heading,
                                            std::span<const std::string> words,
                                            const PrintStyle& style);
std::optional<std::string> ProgressReportPdf(const Paper& paper, const PageHeading& heading,
                                             const LearnerProgress& learner);
// The summary table of every learner, then each learner's progress report.
std::optional<std::string> ClassReportPdf(const Paper& paper, const PageHeading& heading,
                                          std::span<const LearnerProgress> learners);

}  // namespace worksheets
