// The review set made from the words' progress.
#include "menu/learner_history.h"

#include <gtest/gtest.h>

namespace menu {
namespace {

using shared::WordProgress;
using shared::WordState;

// The interval is the same for every word made here, so the expected order rests on due_day alone.
WordProgress Learning(std::string word, int due_day) {
    WordProgress p;
    p.word = std::move(word);
    p.state = WordState::Learning;
    p.box_days = 1;
    p.due_day = due_day;
    return p;
}

// No due day is set: mastered words are told apart by mastered_day, and the latest comes first.
WordProgress Mastered(std::string word, int day) {
    WordProgress p;
    p.word = std::move(word);
    p.state = WordState::Mastered;
    p.mastered_day = day;
    return p;
}

TEST(ReviewSet, DueWordsFirstThenTheSetIsMadeWhole) {
    // A word is due when its day is at or before today. That gives elephant (95), dog (97), cat
    // (99) and ice^cream (100), most overdue first. The x1y of day 90 would lead them, but no
    // expected set holds it, though its length of 3 fits.
    const int today = 100;
    const std::vector<WordProgress> progress = {
        Learning("cat", 99),        Learning("dog", 97), Learning("sun", 105),
        Learning("hat", 101),       Mastered("pen", 80), Mastered("cup", 90),
        Learning("ice^cream", 100), Learning("x1y", 90), Learning("elephant", 95)};
    // The field due counts all the due words within the length limits, even those the set has no
    // room for; from_due counts those put in the set, without repeats. With 12 per set, eight
    // different words run out, the four due ones come again, and from_due is still 4.
    struct Case {
        const char* what;
        int per_set, min_length, max_length;
        int due;
        std::vector<std::string> words;
        int from_due;
    };
    // A maximum of 5 drops elephant and ice^cream, so due falls to 2, and hat (101) and sun (105)
    // fill the set of 4. A size of 21 gives no words but still counts 4 due.
    const Case cases[] = {
        {"a whole set of due words, most overdue first", 2, 2, 12, 4, {"elephant", "dog"}, 2},
        {"coming due soonest, then the mastered, last learnt first",
         8,
         2,
         12,
         4,
         {"elephant", "dog", "cat", "ice^cream", "hat", "sun", "cup", "pen"},
         4},
        {"too long for the record: left out", 4, 2, 5, 2, {"dog", "cat", "hat", "sun"}, 2},
        {"a history smaller than a set: the due words again",
         12,
         2,
         12,
         4,
         {"elephant", "dog", "cat", "ice^cream", "hat", "sun", "cup", "pen", "elephant", "dog",
          "cat", "ice^cream"},
         4},
        {"no set size the tutor takes", 21, 2, 12, 4, {}, 0},
        {"nothing fits the limits", 5, 10, 12, 0, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ReviewSet set = MakeReviewSet(progress, today, c.per_set, c.min_length, c.max_length);
        EXPECT_EQ(set.due, c.due);
        EXPECT_EQ(set.words, c.words);
        EXPECT_EQ(set.from_due, c.from_due);
    }
    // The word is due tomorrow and could fill a set, but coming words only top up a review that
    // has at least one due word.
    EXPECT_TRUE(MakeReviewSet({Learning("cat", 101)}, today, 5, 2, 12).words.empty())
        << "nothing due: no review";
}

}  // namespace
}  // namespace menu
