// The words of a set that needed any correction: the layout of their review screen.
#pragma once

#include <array>
#include <string>

#include "tutor/tutor.h"

namespace tutor {

// Moves the first `errors` set words down to the middle of the `words_per_set` list rows and
// empties every other entry, for the review.
void ArrangeForReview(std::array<std::string, kMaxSetWords + 1>& set_words, int errors,
                      int words_per_set);

}  // namespace tutor
