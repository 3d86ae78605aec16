// The word history file and the mastery rules worked out from it.
#include "shared/word_history.h"

#include <gtest/gtest.h>

#include "shared/mastery.h"

namespace shared {
namespace {

// Follows practice results from text to study plan. Attempts are formatted as comma-separated
// lines and read back, by ParseHistory in one go or by HistoryReader in pieces; WordProgressOf
// then turns a history into a box and a due day for each word, and DueWords picks what to
// practise. The mastery tests skip the text and fill a WordHistory directly, with each word's
// attempts in date order. This helper fixes the fields that those rules are not tested on, so a
// test states only date, word and result.
WordAttempt Attempt(std::string date, std::string word, bool right) {
    WordAttempt a;
    a.date = std::move(date);
    a.time = "10:00:00";
    a.word_list = "DEMO.LST";
    a.set = 1;
    a.mode = DrillMode::Test;
    a.word = std::move(word);
    a.right_first_time = right;
    return a;
}

TEST(WordHistory, LinesGoOutAndComeBackWhole) {
    WordAttempt test = Attempt("12-23-2026", "because", false);
    // These answers hold the characters the line itself uses: the semicolon between answers, the
    // comma and quote of the field syntax, and the backslash that escapes.
    test.wrong_answers = {"becuse", "be;cause", "a,\"b\"", "back\\slash", "\""};
    WordAttempt tutor = Attempt("12-23-2026", "friend", false);
    tutor.mode = DrillMode::Tutor;
    // Each refused letter is written as position, colon, letter, with semicolons between. A letter
    // that is itself a semicolon or colon gets a backslash, so position 4 comes out as 4:\; in the
    // line expected below.
    tutor.refused_letters = {{3, "e"}, {4, ";"}, {5, ":"}};
    const std::string block = FormatHistoryBlock({test, tutor}, true);
    EXPECT_EQ(block.substr(0, block.find("\r\n")), kHistoryHeader);
    EXPECT_EQ(FormatHistoryLine(tutor),
              "12-23-2026,10:00:00,DEMO.LST,1,Tutor,friend,N,,3:e;4:\\;;5:\\:\r\n");
    // The block starts with the header line, which is neither an attempt nor a skipped line, hence
    // two attempts and a skipped count of 0.
    const WordHistory history = ParseHistory(block);
    EXPECT_EQ(history.skipped, 0);
    ASSERT_EQ(history.attempts.size(), 2u);
    EXPECT_EQ(history.attempts[0], test);
    EXPECT_EQ(history.attempts[1], tutor);
}

TEST(WordHistory, UnreadableLinesAreSkippedAndCounted) {
    const std::string good = FormatHistoryLine(Attempt("12-23-2026", "cat", true));
    struct Case {
        std::string text;
        size_t attempts;
        int skipped;
        const char* note;
    };
    // A line without its line end is refused even when its fields look complete, because a last
    // field cut short can look just like a whole one. In the case with 2,100 colons each one
    // becomes two bytes when escaped, so a line that fits when read would grow by about 2,100
    // bytes when written.
    const Case cases[] = {
        {good + good.substr(0, 20), 1, 1, "torn last line"},
        {good + good.substr(0, good.size() - 2), 1, 1, "last line whole but for its line end"},
        {"12-32-2026,10:00:00,L,1,Test,cat,Y,,\r\n" + good, 1, 1, "impossible date"},
        {"12-23-2026,25:00:00,L,1,Test,cat,Y,,\r\n", 0, 1, "impossible time"},
        {"12-23-2026,10:00:00,L,0,Test,cat,Y,,\r\n", 0, 1, "set 0"},
        {"12-23-2026,10:00:00,L,1,Drill,cat,Y,,\r\n", 0, 1, "unknown mode"},
        {"12-23-2026,10:00:00,L,1,Test,,Y,,\r\n", 0, 1, "no word"},
        {"12-23-2026,10:00:00,L,1,Test,cat,maybe,,\r\n", 0, 1, "neither Y nor N"},
        {"12-23-2026,10:00:00,L,1,Tutor,cat,N,,x:e\r\n", 0, 1, "refused letter without position"},
        {"12-23-2026,10:00:00,L,1,Test,\"cat,Y,,\r\n", 0, 1, "open quote"},
        {std::string("\x01\x02\xff\r\n") + good, 1, 1, "binary"},
        {std::string(5000, 'a') + "\r\n" + good, 1, 1, "over-long line"},
        {"12-23-2026,10:00:00,L,1,Tutor,cat,N,,1:" + std::string(2100, ':') + "\r\n" + good, 1, 1,
         "short enough, but over-long once written again with its colons escaped"},
        {"\r\n\r\n" + std::string(kHistoryHeader) + "\r\n" + good, 1, 0, "blank lines and header"},
        {good + "\n" + good, 2, 0, "LF ends a line too"},
        {"12-23-2026,10:00:00,L,1,Test,cat,N,;;kat;,\r\n", 1, 0, "empty answers are none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        const WordHistory history = ParseHistory(c.text);
        EXPECT_EQ(history.attempts.size(), c.attempts);
        // Checking the count beside the attempts catches a reader that drops a bad line silently.
        EXPECT_EQ(history.skipped, c.skipped);
    }
}

// Read as its bytes come, cut at every place, a history reads as it does whole: lines and line
// ends split between two pieces, a CR LF cut between its CR and its LF, a lone CR, a line too
// long to read cut in pieces, a torn last line.
TEST(WordHistory, ReadPieceByPieceItReadsAsWhole) {
    const std::string good = FormatHistoryLine(Attempt("12-23-2026", "cat", true));
    const std::string other = FormatHistoryLine(Attempt("12-24-2026", "dog", false));
    // The texts of 4,100 and 5,000 equal letters make a line too long to read. When such a line is
    // spread over several pieces, its remainder must not be taken for a new line.
    const std::string texts[] = {
        std::string(kHistoryHeader) + "\r\n" + good + other + good.substr(0, 25),
        good + "\r" + other + "\n\n" + good,
        std::string(4100, 'a') + "\r\n" + good + std::string(300, 'b'),
        good + std::string(5000, 'c'),
        other + "\r",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 60));
        // The reading in one go is the yardstick, so this test proves that both ways agree, not
        // that either is right; the tables above do that.
        const WordHistory whole = ParseHistory(text);
        // Each place up to 200 is tried, then each 97th, which keeps the number of pairs bearable
        // for texts of several thousand bytes.
        for (size_t cut = 0; cut <= text.size(); cut += (cut < 200 ? 1 : 97)) {
            // The second cut starts at the first, so the middle piece is empty at first, and
            // feeding nothing must change nothing.
            for (size_t second = cut; second <= text.size(); second += 211) {
                WordHistory pieces;
                HistoryReader reader([&](WordAttempt&& a) { pieces.attempts.push_back(a); });
                reader.Feed(std::string_view(text).substr(0, cut));
                reader.Feed(std::string_view(text).substr(cut, second - cut));
                reader.Feed(std::string_view(text).substr(second));
                // Only Finish tells the reader that no more bytes will come. Without it a short
                // last line with no line end could not be counted as skipped.
                reader.Finish();
                ASSERT_EQ(pieces.attempts, whole.attempts) << "cut at " << cut << ", " << second;
                ASSERT_EQ(reader.skipped(), whole.skipped) << "cut at " << cut << ", " << second;
                ASSERT_EQ(reader.attempts(), static_cast<int>(whole.attempts.size()));
            }
        }
    }
}

TEST(Mastery, SessionsMoveWordsThroughTheBoxes) {
    struct Session {
        const char* date;
        bool right;
    };
    struct Case {
        std::vector<Session> sessions;
        WordState state;
        int box_days;
        const char* due;  // for learning words
        const char* note;
    };
    // A learning word is due on the day of the session that set its box plus the box's days, and
    // the boxes run 1, 3, 7, 14. A miss on 03-02 is due 03-03; right answers then lead to 03-06,
    // 03-13 and 03-27, and only the right answer on 03-27, at box 14, makes the word mastered. An
    // answer before the due day moves nothing: right on 03-04 leaves the due day at 03-06.
    const Case cases[] = {
        {{}, WordState::New, 0, "", "never tried"},
        {{{"03-02-2026", false}}, WordState::Learning, 1, "03-03-2026", "a miss: box 1"},
        {{{"03-02-2026", true}},
         WordState::Learning,
         1,
         "03-03-2026",
         "right at first sight: box 1"},
        {{{"03-02-2026", false}, {"03-03-2026", true}},
         WordState::Learning,
         3,
         "03-06-2026",
         "right when due: next box"},
        {{{"03-02-2026", false}, {"03-02-2026", true}},
         WordState::Learning,
         1,
         "03-03-2026",
         "the same day again: only the first attempt counts"},
        {{{"03-02-2026", false}, {"03-03-2026", true}, {"03-04-2026", true}},
         WordState::Learning,
         3,
         "03-06-2026",
         "right before due: the box stays"},
        {{{"03-02-2026", false}, {"03-03-2026", true}, {"03-06-2026", true}, {"03-13-2026", true}},
         WordState::Learning,
         14,
         "03-27-2026",
         "3 right sessions, but not yet at box 14"},
        {{{"03-02-2026", false},
          {"03-03-2026", true},
          {"03-06-2026", true},
          {"03-13-2026", true},
          {"03-27-2026", true}},
         WordState::Mastered,
         14,
         "",
         "right at box 14 after 3 right sessions"},
        {{{"03-02-2026", false}, {"03-03-2026", true}, {"03-06-2026", true}, {"03-13-2026", false}},
         WordState::Learning,
         1,
         "03-14-2026",
         "a miss puts it back to box 1"},
        {{{"03-02-2026", false},
          {"03-03-2026", true},
          {"03-06-2026", true},
          {"03-13-2026", true},
          {"03-27-2026", true},
          {"04-30-2026", false}},
         WordState::Learning,
         1,
         "05-01-2026",
         "a mastered word missed is learnt again"},
        {{{"12-31-2025", false}, {"01-01-2026", true}},
         WordState::Learning,
         3,
         "01-04-2026",
         "across a year's end"},
        // A day's later attempts are repeats whichever way they went: both orders on one day.
        {{{"03-02-2026", false}, {"03-03-2026", true}, {"03-03-2026", false}},
         WordState::Learning,
         3,
         "03-06-2026",
         "right, then wrong the same day: the right one counts"},
        {{{"03-02-2026", false}, {"03-03-2026", false}, {"03-03-2026", true}},
         WordState::Learning,
         1,
         "03-04-2026",
         "wrong, then right the same day: the miss counts"},
        {{{"03-02-2026", false},
          {"03-03-2026", true},
          {"03-06-2026", true},
          {"03-13-2026", true},
          {"03-27-2026", true},
          {"03-27-2026", false}},
         WordState::Mastered,
         14,
         "",
         "mastered, then missed the same day: still mastered"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        WordHistory history;
        for (const Session& s : c.sessions)
            history.attempts.push_back(Attempt(s.date, "cat", s.right));
        const auto progress = WordProgressOf(history);
        // A word never tried has no entry at all, so New shows as an empty result and there is no
        // first element to look at.
        if (c.state == WordState::New) {
            EXPECT_TRUE(progress.empty());
            continue;
        }
        ASSERT_EQ(progress.size(), 1u);
        EXPECT_EQ(progress[0].state, c.state);
        EXPECT_EQ(progress[0].box_days, c.box_days);
        // The mastered cases name no due day, so only learning words are compared.
        if (c.state == WordState::Learning) {
            EXPECT_EQ(progress[0].due_day, DayNumber(c.due));
        }
    }
}

TEST(Mastery, DueWordsMostOverdueFirstAndCapped) {
    WordHistory history;
    // Each miss is due the next day: late on 03-02, soon on 03-04, today on 03-06 and tomorrow on
    // 03-07, which is past the day asked for. "Late" is a repeat of "late" on the same day, so its
    // right answer changes nothing.
    history.attempts = {Attempt("03-01-2026", "late", false), Attempt("03-03-2026", "soon", false),
                        Attempt("03-01-2026", "Late", true), Attempt("03-05-2026", "today", false),
                        Attempt("03-06-2026", "tomorrow", false)};
    const auto progress = WordProgressOf(history);
    ASSERT_EQ(progress.size(), 4u) << "words differing only in case are one word";
    const int today = DayNumber("03-06-2026");
    std::vector<std::string> words;
    for (const auto& p : DueWords(progress, today, 20)) words.push_back(p.word);
    // The word keeps the spelling it was first seen with, "late" and not "Late".
    EXPECT_EQ(words, (std::vector<std::string>{"late", "soon", "today"}));
    EXPECT_EQ(DueWords(progress, today, 2).size(), 2u);
    EXPECT_EQ(DueWords(progress, today, 3).size(), 3u) << "a limit of exactly the words due";
    EXPECT_TRUE(DueWords(progress, today, 0).empty());
    // 2026 is no leap year, so 29 February gives -1, the value for an impossible date. Day 0 is a
    // real day, so a validity check must test for a negative number, not for zero.
    EXPECT_EQ(DayNumber("02-29-2026"), -1);
    EXPECT_EQ(DayNumber("01-01-1970"), 0);
}

// Words due on the same day keep the order they were first seen in, which is neither the
// alphabet's nor the order they were last practised in.
TEST(Mastery, DueWordsOfOneDayKeepTheirFirstSeenOrder) {
    WordHistory history;
    for (const char* word : {"pear", "apple", "zebra", "mango"})
        history.attempts.push_back(Attempt("03-01-2026", word, false));
    // Practised again in reverse order, so an order taken from the latest attempt would show up as
    // mango first.
    for (const char* word : {"mango", "zebra", "apple", "pear"})
        history.attempts.push_back(Attempt("03-01-2026", word, true));  // repeats of that day
    history.attempts.push_back(Attempt("03-02-2026", "plum", false));
    const auto progress = WordProgressOf(history);
    std::vector<std::string> words;
    for (const auto& p : DueWords(progress, DayNumber("03-05-2026"), 20)) words.push_back(p.word);
    // The first four are all due on 03-02, so the sort has to keep equal elements in place, which
    // std::sort does not promise. Plum is due a day later and comes last.
    EXPECT_EQ(words, (std::vector<std::string>{"pear", "apple", "zebra", "mango", "plum"}));
}

}  // namespace
}  // namespace shared
