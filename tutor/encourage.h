// The praise that Encourage writes after each drilled word: one message per count of words
// spelled at the first go, and the message for a missed word.
#pragma once

#include <string>
#include <vector>

namespace tutor {

// The lines for `correct_count` words right at the first go in a set of `words_per_set`. A
// 5- or 10-word set spelled without a miss reaches its size and gets the "them all" message of
// a whole 20-word set; past 20 there is nothing to say.
std::vector<std::string> EncouragementLines(int correct_count, int words_per_set);

// The message for a word that needed any correction.
const std::vector<std::string>& MissedWordLines();

}  // namespace tutor
