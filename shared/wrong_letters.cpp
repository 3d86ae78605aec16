// The letters a learner got wrong, counted from the word history.
#include "shared/wrong_letters.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <string>

namespace shared {
namespace {

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The letters of `word` outside a longest common subsequence with `answer` (letters compared
// without regard to case).
std::vector<char> LettersMissedIn(const std::string& word, const std::string& answer) {
    const std::string w = Upper(word), a = Upper(answer);
    const size_t n = w.size(), m = a.size();
    std::vector<std::vector<int>> common(n + 1, std::vector<int>(m + 1, 0));
    for (size_t i = n; i-- > 0;)
        for (size_t j = m; j-- > 0;)
            common[i][j] = w[i] == a[j] ? common[i + 1][j + 1] + 1
                                        : std::max(common[i + 1][j], common[i][j + 1]);
    std::vector<char> missed;
    size_t i = 0, j = 0;
    while (i < n) {
        if (j < m && w[i] == a[j]) {
            ++i;
            ++j;
        } else if (j < m && common[i][j + 1] >= common[i + 1][j]) {
            ++j;
        } else {
            missed.push_back(w[i++]);
        }
    }
    return missed;
}

// Answers longer than any word are not compared letter by letter: the table would be large
// for nothing a person could read from it.
constexpr size_t kLongestCompared = 64;

}  // namespace

void WrongLetterTally::Add(const WordAttempt& attempt) {
    const std::string& word = attempt.word;
    for (const RefusedLetter& refused : attempt.refused_letters) {
        const size_t at = static_cast<size_t>(refused.position) - 1;
        if (refused.position < 1 || at >= word.size()) continue;
        const auto c = static_cast<unsigned char>(word[at]);
        if (std::isalpha(c)) ++counts_[static_cast<char>(std::toupper(c))];
    }
    for (const std::string& answer : attempt.wrong_answers) {
        if (answer.size() > kLongestCompared || word.size() > kLongestCompared) continue;
        for (char c : LettersMissedIn(word, answer))
            if (std::isalpha(static_cast<unsigned char>(c))) ++counts_[c];
    }
}

std::vector<LetterTally> WrongLetterTally::MostOften(size_t limit) const {
    std::vector<LetterTally> letters;
    for (const auto& [letter, times] : counts_) letters.push_back({letter, times});
    std::stable_sort(letters.begin(), letters.end(),
                     [](const LetterTally& a, const LetterTally& b) { return a.times > b.times; });
    if (letters.size() > limit) letters.resize(limit);
    return letters;
}

std::vector<LetterTally> LettersMostOftenWrong(const WordHistory& history, size_t limit) {
    WrongLetterTally tally;
    for (const WordAttempt& attempt : history.attempts) tally.Add(attempt);
    return tally.MostOften(limit);
}

}  // namespace shared
