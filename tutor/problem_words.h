// The words of a set that needed any correction: the block appended to the user's <user>.ERR
// file and the layout of the review screen.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "tutor/tutor.h"

namespace tutor {

// One block of the problem words file, CR LF line ends: a rule of 24 "=", the date, two blanks
// and the time, the rule again, the words (a blank inside a word stored as "^", as in word
// lists), and an empty line.
std::string ProblemWordsBlock(std::string_view date_text, std::string_view time_text,
                              const std::vector<std::string>& words);

// <data directory><first 8 characters of the user name>.ERR, beside the user's .CFG and .DAT.
std::string ProblemFileName(std::string_view data_directory, std::string_view user_name);

// Moves the first `errors` set words down to the middle of the `words_per_set` list rows and
// empties every other entry, for the review.
void ArrangeForReview(std::array<std::string, kMaxSetWords + 1>& set_words, int errors,
                      int words_per_set);

}  // namespace tutor
