// The letters of the words a learner got wrong, as the word history tells them: which letters
// of a word are the hard ones, for the menu's problem words and the progress report.
#pragma once

#include <cstddef>
#include <map>
#include <vector>

#include "shared/word_history.h"

namespace shared {

struct LetterTally {
    char letter = 0;  // upper case
    int times = 0;
};

// Most often first (equal counts in alphabetical order), at most `limit`: for a refused letter
// the word's letter at its position, for a wrong answer each letter of the word that the answer
// lacks (outside the longest run of letters the two have in common, in order).
std::vector<LetterTally> LettersMostOftenWrong(const WordHistory& history, size_t limit);

// The same, attempt by attempt as a HistoryReader hands them on.
class WrongLetterTally {
  public:
    void Add(const WordAttempt& attempt);
    std::vector<LetterTally> MostOften(size_t limit) const;

  private:
    std::map<char, int> counts_;
};

}  // namespace shared
