// The letters most often wrong, from refused letters and wrong answers.
#include "shared/wrong_letters.h"

#include <gtest/gtest.h>

namespace shared {
namespace {

TEST(WrongLetters, CountTheWordsLettersNotTheTypedOnes) {
    WordHistory history;
    WordAttempt friend_attempt;
    friend_attempt.word = "friend";
    friend_attempt.refused_letters = {
        {3, "e"}, {4, "a"}, {9, "z"}, {0, "q"}};  // i, e; 2 out of the word
    WordAttempt because;
    because.word = "because";
    because.wrong_answers = {"becuse", "BECAUS",
                             std::string(200, 'b')};  // a; e; too long to compare
    WordAttempt ice;
    ice.word = "ice^cream";
    ice.wrong_answers = {"ice krem"};  // c, a: the blank is no letter
    history.attempts = {friend_attempt, because, ice};
    const std::vector<LetterTally> letters = LettersMostOftenWrong(history, 3);
    ASSERT_EQ(letters.size(), 3u);
    EXPECT_EQ(letters[0].letter, 'A');
    EXPECT_EQ(letters[0].times, 2);
    EXPECT_EQ(letters[1].letter, 'E');
    EXPECT_EQ(letters[1].times, 2);
    EXPECT_EQ(letters[2].letter, 'C');
    EXPECT_EQ(letters[2].times, 1);
}

}  // namespace
}  // namespace shared
