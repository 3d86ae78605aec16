// The class's sets as a CSV file (RFC 4180, CR LF line ends, UTF-8), one row a set, for a
// spreadsheet.
#pragma once

#include <string>
#include <vector>

#include "menu/print_gathering.h"

namespace menu {

// A field with a comma, a quote or a line end goes in quotes, its quotes doubled.
std::string CsvField(const std::string& text);
// The header row, then a row for every set in the order given: learner, date (YYYY-MM-DD), time
// (HH:MM), list, set, mode, words, right_first_time, percent (empty for Tutor mode).
std::string ScoresCsv(const std::vector<ClassSet>& sets);

}  // namespace menu
