// What `lexi --print` and the worksheets item ask for: the kind of document, whose, which set,
// and where it goes; and the reading of the command line into such a request.
#pragma once

#include <string>
#include <vector>

#include "shared/result.h"

namespace menu {

enum class PrintKind { WordSearch, Sheet, Report, Class, Scores };

struct PrintRequest {
    PrintKind kind = PrintKind::WordSearch;
    std::string user;  // not used by Class and Scores, which cover every learner
    int set = 1;
    int level = 3;         // word search: 1 across and down, 2 and the diagonals, 3 all eight ways
    std::string out_path;  // a host path
};

// Why a document was not printed.
enum class PrintError {
    kUsage,       // the command line asks for nothing that can be printed
    kNoLearner,   // no such learner, or a name that cannot be one
    kBadRecord,   // the learner's record asks for what the tutor would refuse
    kNoWordList,  // the learner's word list cannot be read
    kNoSuchSet,   // the list has no such whole set
    kNotMade,     // the document could not be drawn
    kNotWritten,  // the file could not be written
};
template <typename T>
using PrintResult = shared::Result<T, PrintError>;
using PrintStatus = shared::Status<PrintError>;

// The request with the drive's folders it is read from.
struct PrintCommand {
    PrintRequest request;
    std::string program_dir = "C:\\";
    std::string data_dir = "C:\\";
};

// `--print KIND --user NAME [--set N] [--level N] --out FILE [--data-dir D] [--program-dir D]`,
// the platform's options already taken out.
PrintResult<PrintCommand> ParsePrintArguments(const std::vector<std::string>& arguments);

}  // namespace menu
