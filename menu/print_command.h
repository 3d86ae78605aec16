// Printing without the tutor: a word search, a practice sheet, a learner's progress report, the
// class report (PDF) or every score record (CSV), for a learner and a set of their word list.
// The menu program's worksheets item and `lexi --print` both come here. The data is gathered
// through the PC's DOS disk, as the programs see it; the document goes to a host file, replaced
// whole or left as it was.
#pragma once

#include <string>
#include <vector>

#include "platform/pc.h"

namespace menu {

enum class PrintKind { WordSearch, Sheet, Report, Class, Scores };

struct PrintRequest {
    PrintKind kind = PrintKind::WordSearch;
    std::string user;  // not used by Class and Scores, which cover every learner
    int set = 1;
    int level = 3;         // word search: 1 across and down, 2 and the diagonals, 3 all eight ways
    std::string out_path;  // a host path
};

// Empty text when the document was written, else the message to show.
std::string PrintDocument(platform::Pc& pc, const std::string& program_dir,
                          const std::string& data_dir, const PrintRequest& request);

// `lexi --print KIND --user NAME [--set N] [--level N] --out FILE` with the drive and directory
// options (the caller maps drive C to the user's data folder when none is given); no window.
// 0 when the file is written, 2 with a message on stderr otherwise.
int RunPrintCommand(const std::vector<std::string>& arguments);

}  // namespace menu
