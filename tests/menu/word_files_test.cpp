// The menu's readers of the programs' files: word lists, score records and problem words, and
// the bundled lists checked against the counts of their sources.
#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "menu/bundled_lists.h"
#include "menu/problem_word_tally.h"
#include "menu/score_table.h"
#include "menu/word_list_words.h"
#include "shared/sentence_file.h"
#include "shared/word_list_words.h"

namespace menu {
namespace {

// The caret stands for a blank inside a word, so ice^cream is one word, while a set number such as
// (1) gives none. An apostrophe opens a comment at the start of a line but belongs to the word in
// don't.
TEST(WordListWords, ReadingRules) {
    struct Case {
        const char* text;
        std::vector<std::string> words;
        const char* note;
    };
    const Case cases[] = {
        {"cat dog\r\nsun", {"cat", "dog", "sun"}, "CR LF, no last line end"},
        {"'a comment\nhat\n\npen", {"hat", "pen"}, "comment and empty lines"},
        {"(1) ice^cream don't, x-ray.", {"ice cream", "don't", "x-ray"}, "delimiters"},
        {"tab\tquote\"ff\fbs\b", {"tab", "quote", "ff", "bs"}, "control delimiters"},
        {"a to too three", {"to", "too"}, "lengths 2 to 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        // The note also picks the limits: the case with this exact text reads words of 2 to 3
        // letters, the others 1 to 36. Change the note in one place and the case is read with the
        // wrong limits.
        const bool lengths = std::string_view(c.note) == "lengths 2 to 3";
        EXPECT_EQ(shared::WordListBytesWords(c.text, {lengths ? 2 : 1, lengths ? 3 : 36}), c.words);
    }
}

TEST(BundledLists, EachHoldsTheWordsOfItsSource) {
    const std::pair<std::string_view, size_t> counts[] = {
        {"DOLCHPP.LST", 40}, {"DOLCHPR.LST", 52}, {"DOLCH1.LST", 41},    {"DOLCH2.LST", 46},
        {"DOLCH3.LST", 41},  {"DOLCHNN.LST", 95}, {"MISSPELL.LST", 100},
    };
    // The loop uses one index for both lists, so a differing length has to stop the test here. The
    // order of counts must be that of BundledLists.
    ASSERT_EQ(BundledLists().size(), std::size(counts));
    std::set<std::string> sight_words;
    for (size_t i = 0; i < std::size(counts); ++i) {
        const BundledList& list = BundledLists()[i];
        SCOPED_TRACE(std::string(list.file_name));
        EXPECT_EQ(list.file_name, counts[i].first);
        const std::vector<std::string> words = shared::WordListBytesWords(BundledListText(list));
        EXPECT_EQ(words.size(), counts[i].second) << "as the tutor reads the file";
        // A set drops repeats, so its size equals the number of words when none occurs twice.
        EXPECT_EQ(std::set<std::string>(words.begin(), words.end()).size(), words.size())
            << "no repeats";
        // The five levels of the sight words share no word: 220 in all.
        if (list.file_name.substr(0, 5) == "DOLCH" && list.file_name != "DOLCHNN.LST")
            sight_words.insert(words.begin(), words.end());
    }
    // The counts of the five levels add up to this, 40 + 52 + 41 + 46 + 41 = 220, so one word
    // shared by two levels would make the set smaller.
    EXPECT_EQ(sight_words.size(), 220u);
}

// Does `sentence` hold `word` as a word of its own, in any letter case?
bool Holds(std::string_view sentence, std::string_view word) {
    auto lower = [](std::string_view text) {
        std::string folded(text);
        // The cast keeps bytes above 127 from reaching tolower as negative numbers, for which it
        // is undefined.
        for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return folded;
    };
    const std::string text = lower(sentence), wanted = lower(word);
    // The apostrophe counts as a letter, so that "don" is not found in "don't".
    auto is_letter = [](char c) {
        return std::isalpha(static_cast<unsigned char>(c)) || c == '\'';
    };
    // A match inside a longer word does not end the search. In "Tom went to bed", "to" is met
    // first in "Tom", refused for the m after it, and then found on its own.
    for (size_t at = text.find(wanted); at != std::string::npos; at = text.find(wanted, at + 1)) {
        const size_t end = at + wanted.size();
        if ((at == 0 || !is_letter(text[at - 1])) && (end == text.size() || !is_letter(text[end])))
            return true;
    }
    return false;
}

// Every word of every bundled list, the demo list's too, read back from its sentence file as
// the tutor reads it: a line that holds the word, in the file's form (word TAB sentence, CR LF,
// printable bytes, at most 160 characters).
TEST(BundledSentences, EveryBundledWordHasASentenceThatHoldsIt) {
    // The demo list is not among BundledLists, so it is put in by hand.
    std::vector<std::pair<std::string, std::string>> lists = {
        {"DEMO.LST", std::string(DemoListText())}};
    for (const BundledList& list : BundledLists())
        lists.emplace_back(std::string(list.file_name), BundledListText(list));
    for (const auto& [name, text] : lists) {
        SCOPED_TRACE(name);
        const std::vector<std::string> words = shared::WordListBytesWords(text);
        const std::string bytes = BundledSentenceText(words);
        const shared::SentenceFile file = shared::ParseSentenceFile(bytes);
        // The parser must pass over no line, and the count below must agree; together they rule
        // out both a malformed line and a surplus one.
        EXPECT_EQ(file.skipped, 0);
        EXPECT_EQ(file.lines.size(), words.size()) << "one line per word, no more";
        size_t line_start = 0;
        // The step moves line_start past the CR LF just found before it searches again. When no
        // more is found, line_start is where the last complete line ended, and the check after the
        // loop needs it there.
        for (size_t end = bytes.find("\r\n"); end != std::string::npos;
             end = bytes.find("\r\n", line_start = end + 2)) {
            const std::string_view line(bytes.data() + line_start, end - line_start);
            // The search above splits at CR LF, so a bare LF would stay hidden inside a line.
            EXPECT_EQ(line.find('\n'), std::string_view::npos) << line;
            // If the tab is missing, find gives npos, and npos + 1 wraps to 0, so the whole line
            // is checked. A byte above 127 fails whether char is signed or not.
            for (const char c : line.substr(line.find('\t') + 1))
                EXPECT_TRUE(c >= ' ' && c < 127) << line;
        }
        EXPECT_EQ(bytes.size() - line_start, 0u) << "every line ends in CR LF";
        for (const std::string& word : words) {
            SCOPED_TRACE(word);
            const std::string* sentence = shared::FindSentence(file, word);
            // A word without a line gives a null pointer, and the test has to stop before the
            // checks below follow it.
            ASSERT_NE(sentence, nullptr);
            EXPECT_TRUE(Holds(*sentence, word)) << *sentence;
            EXPECT_LE(sentence->size(), shared::kMaxSentenceLength);
            const char last = sentence->back();
            EXPECT_TRUE(last == '.' || last == '?' || last == '!') << "a whole sentence";
        }
    }
}

// Words that sound alike are told apart by their sentences: none holds another spelling of its
// sound, so the sentence is what says which one is wanted.
TEST(BundledSentences, WordsThatSoundAlikeGetSentencesThatTellThemApart) {
    const std::vector<std::vector<std::string_view>> groups = {
        {"to", "too", "two"}, {"for", "four"},  {"no", "know"},    {"there", "their"},
        {"by", "buy"},        {"ate", "eight"}, {"wood", "would"}, {"right", "write"},
        {"I", "eye"},         {"be", "bee"},    {"read", "red"},
    };
    for (const auto& group : groups) {
        for (const std::string_view word : group) {
            SCOPED_TRACE(std::string(word));
            const std::string_view sentence = BundledSentence(word);
            ASSERT_FALSE(sentence.empty());
            // Each word's sentence is held against the others of its group, so a pair is checked
            // both ways. Holds ignores letter case and looks for whole words: the sentence for
            // "eye" may not say "I", but "together" does no harm to "too".
            for (const std::string_view other : group) {
                if (other == word) continue;
                EXPECT_FALSE(Holds(sentence, other)) << sentence;
            }
        }
    }
    EXPECT_TRUE(BundledSentence("Santa Claus").find("Santa Claus") != std::string_view::npos)
        << "an entry of two words";
    // An unknown word gives empty text, which is how a caller can tell that there is no sentence.
    EXPECT_EQ(BundledSentence("zebra"), "") << "a word of no bundled list";
}

// Builds one record of 105 bytes: fields of 25, 24, 8, 3, 10, 10, 3, 2 and 5 characters, then 15
// zero bytes. The date is not padded, so it must have 10 characters or the fields after it shift.
std::string ScoreRecord(const std::string& date, int set, int percent, const std::string& grade,
                        int words) {
    auto fixed = [](std::string text, size_t width) {
        // resize pads a short text with blanks and cuts a long one, so a field keeps its width
        // either way.
        text.resize(width, ' ');
        return text;
    };
    return fixed("Ann", 25) + fixed("DEMO.LST", 24) + fixed("2 to 12", 8) +
           fixed(std::to_string(set), 3) + "10:42 A.M." + date + fixed(std::to_string(percent), 3) +
           fixed(grade, 2) + fixed(std::to_string(words), 5) + std::string(15, '\0');
}

// The records go in oldest first and come out newest first. The number right is not in a record
// but worked out from the percent and rounded: 56 percent of 7 words is 3.92, shown as 4, where
// cutting off the fraction would give 3.
TEST(ScoreTable, NewestFirstWithTheWordsRight) {
    const std::string bytes = ScoreRecord("03-14-2026", 1, 80, "B", 5) +
                              ScoreRecord("03-15-2026", 2, 90, "A", 10) +
                              ScoreRecord("03-16-2026", 3, 56, "F", 7);
    const ScoreTable table = ScoreTableFromBytes(bytes, "ANN.DAT");
    ASSERT_EQ(table.rows.size(), 3u);
    EXPECT_EQ(table.problem, "");
    struct Expected {
        const char* date;
        int set, words, right, percent;
    };
    const Expected expected[] = {
        {"03-16-2026", 3, 7, 4, 56}, {"03-15-2026", 2, 10, 9, 90}, {"03-14-2026", 1, 5, 4, 80}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].date);
        EXPECT_EQ(table.rows[i].date, expected[i].date);
        EXPECT_EQ(table.rows[i].set, expected[i].set);
        EXPECT_EQ(table.rows[i].words, expected[i].words);
        EXPECT_EQ(table.rows[i].right, expected[i].right);
        EXPECT_EQ(table.rows[i].percent, expected[i].percent);
        EXPECT_EQ(table.rows[i].time, "10:42 A.M.");
    }
}

TEST(ScoreTable, DamagedRecordsAreCountedAndTheRestShown) {
    std::string garbled = ScoreRecord("03-15-2026", 2, 90, "A", 10);
    // The percent starts at byte 80, after 25 + 24 + 8 + 3 + 10 + 10. Three characters replace
    // three, so the record keeps its length and the damage stays in this one field.
    garbled.replace(80, 3, "x9 ");
    const std::string bytes = ScoreRecord("03-14-2026", 1, 80, "B", 5) + garbled + "tail";
    const ScoreTable table = ScoreTableFromBytes(bytes, "ANN.DAT");
    ASSERT_EQ(table.rows.size(), 1u);
    // The four bytes of "tail" are too few for a record and count as one that cannot be read.
    EXPECT_EQ(table.skipped, 2) << "the garbled record and the torn tail";
    EXPECT_EQ(table.problem, "ANN.DAT is damaged: 2 records cannot be read; the rest is shown.");
}

TEST(ProblemWordTally, MostMissedFirstThenMissedLast) {
    const std::string rule(24, '=');
    // Makes one block of the file: date and time between two rules of 24 equals signs, a word on
    // each line, and an empty line to close it.
    auto block = [&](const std::string& date, std::vector<std::string> words) {
        std::string text = rule + "\r\n" + date + "  10:42 A.M.\r\n" + rule + "\r\n";
        for (const std::string& word : words) text += word + "\r\n";
        return text + "\r\n";
    };
    // The stray line comes after the empty line that closes a block and before the next rule, so
    // it belongs to no date. It is counted as skipped and does not become a fifth word.
    const std::string bytes = block("03-14-2026", {"cat", "ice^cream"}) +
                              block("03-15-2026", {"dog", "cat"}) + "stray line\r\n" +
                              block("03-16-2026", {"sun"});
    const ProblemWordTally tally = TallyProblemWords(bytes, "ANN.ERR");
    ASSERT_EQ(tally.words.size(), 4u);
    // "cat" leads with two misses. The other three have one each and follow by their last date:
    // "sun" on 03-16, "dog" on 03-15, "ice cream" on 03-14.
    const std::pair<std::string, int> expected[] = {
        {"cat", 2}, {"sun", 1}, {"dog", 1}, {"ice cream", 1}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(tally.words[i].word, expected[i].first);
        EXPECT_EQ(tally.words[i].times, expected[i].second);
    }
    // "cat" stands in two blocks, and the later date is the one kept.
    EXPECT_EQ(tally.words[0].last_date, "03-15-2026");
    EXPECT_EQ(tally.skipped, 1);
    EXPECT_NE(tally.problem.find("ANN.ERR is damaged"), std::string::npos);
}

}  // namespace
}  // namespace menu
