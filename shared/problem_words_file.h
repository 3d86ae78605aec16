// The problem words file <user>.ERR: plain text that only grows, one block per set in which the
// learner got words wrong. A block is a rule of 24 "=", the date, two blanks and the time, the
// rule again, one word a line (a blank inside a word stored as "^", as in word lists), and an
// empty line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace shared {

struct ProblemWord {
    std::string word;       // as the learner was asked it: a "^" of the file is a blank again
    std::string date_text;  // MM-DD-YYYY of its block
    std::string time_text;  // the block's time text, e.g. "10:42 A.M."
    int block = 0;          // 1 for the file's first block: words of one set share a number
};

struct ProblemWordsFile {
    std::vector<ProblemWord> words;  // in file order
    int skipped = 0;                 // lines that are no part of a block
};

// One block as the tutor appends it, CR LF line ends.
std::string FormatProblemWordsBlock(std::string_view date_text, std::string_view time_text,
                                    const std::vector<std::string>& words);

// Every problem word of a .ERR file's bytes. Lines that belong to no block (text before the
// first rule, a heading whose date line is no date, binary lines) are counted in `skipped` and
// reading goes on with the next rule; a last block without its empty line is read whole.
ProblemWordsFile ParseProblemWords(std::string_view bytes);

// <data directory><first 8 characters of the user name>.ERR, beside the user's .CFG and .DAT.
std::string ProblemWordsFileName(std::string_view data_directory, std::string_view user_name);

}  // namespace shared
