// Printing without the tutor: a word search, a practice sheet, a learner's progress report, the
// class report (PDF) or every score record (CSV), for a learner and a set of their word list.
// The menu program's worksheets item and `lexi --print` both come here. The request is read in
// print_request.*, the data gathered through the PC's DOS disk (print_gathering.*), the document
// made by print_pdf.* or print_csv.* and written by output_file.*, replaced whole or left as it
// was.
#pragma once

#include <string>
#include <vector>

#include "menu/print_request.h"
#include "platform/host.h"
#include "platform/pc.h"

namespace menu {

PrintStatus PrintDocument(platform::Pc& pc, const std::string& program_dir,
                          const std::string& data_dir, const PrintRequest& request);

// `lexi --print KIND --user NAME [--set N] [--level N] --out FILE` with the drive and directory
// options (the caller maps drive C to the user's data folder when none is given), run on `host`
// (the binary's null backend: no window). 0 when the file is written, 2 with a message on stderr
// otherwise.
int RunPrintCommand(const std::vector<std::string>& arguments, platform::Host& host);

}  // namespace menu
