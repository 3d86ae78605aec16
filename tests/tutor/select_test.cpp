// Word set selection: moving between sets, the shuffle, the list layout and its set indicator,
// the selection screen's hints and the set-number prompt's answers.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/tutor/kit_fixture.h"

namespace tutor_test {
namespace {

// Drives set selection over numbered words and reads the outcome from the selection state,
// set_words and the screen. A test calls Start, then GraphicsScreen, then Words, which puts the
// list straight into the retrieval state in place of reading a file. set_words counts from 1, so
// set n of p words begins with word (n - 1) * p + 1. Prompt builds on this with Choose, which does
// the preparation and returns the set number accepted for a script of keys.
class Select : public TutorTest {
  protected:
    // `sets` sets of `per_set` words, "w1", "w2", ...
    void Words(int sets, int per_set) {
        Set(shared::cfg::kWordsPerSet, static_cast<int16_t>(per_set));
        rooms().retrieval().word_list.clear();
        for (int i = 1; i <= sets * per_set; ++i)
            rooms().retrieval().word_list.push_back("w" + std::to_string(i));
        rooms().retrieval().word_count = sets * per_set;
        rooms().retrieval().number_of_sets = std::to_string(sets);
    }
    std::vector<std::string> SetWords(int per_set) const {
        return {tutor->set_words.begin() + 1, tutor->set_words.begin() + 1 + per_set};
    }
    std::string Indicator() const { return Columns(24, 2, 11); }
};

// With 3 sets of 5, going back from set 1 must land on set 3, whose first word is (3 - 1) * 5 + 1
// = 11. The step must also load the words, since set_words is read with no LoadSet call in
// between.
TEST_F(Select, NextAndPreviousWrapAround) {
    Start();
    GraphicsScreen();
    Words(3, 5);
    rooms().selection().set_number = 1;
    tutor->PreviousSet();
    EXPECT_EQ(rooms().selection().set_number, 3);
    EXPECT_EQ(tutor->set_words[1], "w11");
    tutor->NextSet();
    EXPECT_EQ(rooms().selection().set_number, 1);
    EXPECT_EQ(SetWords(5), (std::vector<std::string>{"w1", "w2", "w3", "w4", "w5"}));
}

TEST_F(Select, SetIndicator) {
    struct Case {
        int set, sets;
        const char* indicator;
    };
    // The field is ten columns wide with the backslash in its fifth: the set number ends just
    // before it and the number of sets starts just after it, so the mark stays put as the numbers
    // grow.
    const Case cases[] = {
        {3, 12, "   3\\12   "},
        {12, 12, "  12\\12   "},
        {1, 1, "   1\\1    "},
        {400, 400, " 400\\400  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.indicator);
        Start();
        GraphicsScreen();
        Words(c.sets, 5);
        // Starts one set below the wanted one, because NextSet is what draws the indicator. For
        // set 1 that means starting from 0, which the step turns into 1.
        rooms().selection().set_number = c.set - 1;
        tutor->NextSet();
        EXPECT_EQ(Indicator(), c.indicator);
    }
}

TEST_F(Select, ListRowsForEachSetSize) {
    struct Case {
        int per_set;
        std::vector<int> rows;
    };
    // The lists spread over the same part of the screen: 5 words stand four rows apart, 10 stand
    // two apart and 20 fill rows 4 to 23.
    const Case cases[] = {
        {5, {5, 9, 13, 17, 21}},
        {10, {4, 6, 8, 10, 12, 14, 16, 18, 20, 22}},
        {20, {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.per_set);
        Start();
        GraphicsScreen();
        Words(2, c.per_set);
        rooms().selection().set_number = 1;
        tutor->LoadSet();
        tutor->ShowSetList(false);
        for (int i = 1; i <= c.per_set; ++i) {
            const std::string word = "w" + std::to_string(i);
            const std::string row = Row(c.rows[static_cast<size_t>(i - 1)]);
            EXPECT_NE(row.find(word), std::string::npos) << word;
            // Words are centred in 40 columns, counted here from 0. Two letters start at (40 - 2)
            // / 2 = 19; three letters give 18.5, which goes to 18.
            EXPECT_EQ(row.find(word), static_cast<size_t>(19 - (word.size() == 3 ? 1 : 0)));
        }
    }
}

// Shuffles set 2 three times in a row and checks that it still holds w11 to w20, with nothing
// lost, doubled or taken from set 1. Both sides are sorted before the comparison, so a shuffle
// that happens to give the list order passes too.
TEST_F(Select, ShuffleStartsFromTheListOrderEveryTime) {
    Start();
    GraphicsScreen();
    Words(2, 10);
    rooms().selection().set_number = 2;
    for (int round = 0; round < 3; ++round) {
        tutor->ShuffleSet();
        std::vector<std::string> shuffled = SetWords(10);
        std::vector<std::string> sorted = shuffled;
        std::sort(sorted.begin(), sorted.end());
        std::vector<std::string> expected;
        for (int i = 11; i <= 20; ++i) expected.push_back("w" + std::to_string(i));
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(sorted, expected) << "a reordering of set 2";
    }
    // With two sets these steps wrap to set 1 and back to set 2, which reloads the words from the
    // list and drops the shuffled order.
    tutor->NextSet();
    tutor->PreviousSet();
    EXPECT_EQ(tutor->set_words[1], "w11") << "moving away and back shows the list order";
    EXPECT_EQ(tutor->set_words[10], "w20");
}

// One word has a single order, so a shuffle that repeats until the order changes would not end
// here.
TEST_F(Select, OneWordSetsShuffleWithoutHanging) {
    Start();
    GraphicsScreen();
    Words(2, 1);
    rooms().selection().set_number = 1;
    tutor->ShuffleSet();
    EXPECT_EQ(tutor->set_words[1], "w1");
}

struct HintCase {
    int per_set, max_length;
    // A list of 20 words reaches row 23, where the bottom lines would run, so that size drops the
    // lines and the F10 hint. The corner boxes go when 20 words meet the long-word limit.
    bool quit_hint, bottom_lines, corner_boxes;
    const char* right_hint;
};

TEST_F(Select, SelectionScreenHints) {
    const HintCase cases[] = {
        {10, 12, true, true, true, "F5=Puzzle"},
        {20, 12, false, false, true, "F5=Puzzle"},
        {10, 16, true, true, true, "ESC=New Set"},
        {20, 16, false, false, false, "ESC=New Set"},
    };
    for (const HintCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.per_set) + " words, up to " + std::to_string(c.max_length));
        Start("ESC");
        GraphicsScreen();
        Set(shared::cfg::kPlainMode, -1);
        Set(shared::cfg::kMaxWordLength, static_cast<int16_t>(c.max_length));
        Words(3, c.per_set);
        EXPECT_EQ(tutor->SelectionScreen(2), tutor::Flow::NewSet);
        EXPECT_FALSE(rooms().selection().selection_active);
        EXPECT_EQ(Columns(2, 2, 39), " \u2191,\u2193=Scroll SPACE=Shuffle ENTER=Accept");
        EXPECT_EQ(Columns(24, 17, 24) == "F10=Quit", c.quit_hint);
        // The corner box's edge runs through the first cell of the long-word hint.
        if (c.max_length > 15)
            EXPECT_EQ(Columns(24, 29, 38), std::string(c.right_hint).substr(1));
        else
            EXPECT_EQ(Columns(24, 30, 38), c.right_hint);
        // Pixels are sampled because the frame is drawn and not printed. Text cells are 8 pixels
        // high, so y = 180 lies in row 23.
        const auto& g = pc->display().graphics();
        EXPECT_EQ(g.Point(160, 180) == 1, c.bottom_lines);
        EXPECT_EQ(g.Point(92, 188) == 1, c.corner_boxes);
        EXPECT_EQ(g.Point(160, 19), 1);
        EXPECT_EQ(rooms().selection().set_number, 2);
    }
}

// Samples of keys with no job of their own on this screen. The arrows and SPACE are left out, as
// the hint line gives them to scrolling and shuffling.
TEST_F(Select, AnyKeyButEscAcceptsTheSet) {
    const char* keys[] = {"ENTER", "TAB", "x"};
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        Start(key);
        GraphicsScreen();
        Set(shared::cfg::kPlainMode, -1);
        Words(2, 5);
        EXPECT_EQ(tutor->SelectionScreen(1), tutor::Flow::Continue);
    }
}

class Prompt : public Select {
  protected:
    int Choose(const std::string& keys, int sets = 12) {
        Start(keys);
        GraphicsScreen();
        Set(shared::cfg::kPlainMode, -1);
        Words(sets, 5);
        return tutor->SetNumberPrompt(false);
    }
};

TEST_F(Prompt, Answers) {
    struct Case {
        const char* keys;
        int set;
        int beeps;
        const char* note;
    };
    // The first key typed replaces the 1 that the field starts with: "1 2" gives 12 with no beep,
    // where adding to it would give 112, beyond the 12 sets. After a refusal the field holds 1
    // again, so a bare ENTER then answers 1.
    const Case cases[] = {
        {"ENTER", 1, 0, "the field starts with 1"},
        {"1 2 ENTER", 12, 0, ""},
        {"1 3 ENTER WAIT 10 ENTER", 1, 1, "13 of 12 beeps and asks again"},
        {"0 ENTER WAIT 10 7 ENTER", 7, 1, "0 beeps"},
        {"- 1 ENTER WAIT 10 2 ENTER", 2, 1, "a negative number names no set"},
        {"ESC WAIT 10 3 ENTER", 3, 0, "ESC asks again"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + ": " + c.note);
        EXPECT_EQ(Choose(c.keys), c.set);
        // Choose calls Start for each case, so the beeps of earlier cases do not count here.
        EXPECT_EQ(CountSounds("beep"), c.beeps);
    }
}

TEST_F(Prompt, Lines) {
    Choose("ENTER", 400);
    EXPECT_EQ(Columns(21, 1, 30), "        Choose a word set, Ann");
    EXPECT_EQ(Columns(23, 1, 30), "         Choose from 1 to 400:");
}

TEST_F(Prompt, LongNamesStartAtColumnOne) {
    // The greeting takes 19 columns before the name, giving 38, 39 and 44 in all. The last is
    // wider than the screen, so plain centring would start left of column 1. The second line does
    // not depend on the name and stays at column 10.
    const std::string names[] = {std::string(19, 'n'), std::string(20, 'n'), std::string(25, 'n')};
    for (const std::string& name : names) {
        SCOPED_TRACE(name.size());
        Start("ENTER");
        GraphicsScreen();
        Set(shared::cfg::kPlainMode, -1);
        Words(2, 5);
        tutor->launch.user_name = name;
        tutor->SetNumberPrompt(false);
        EXPECT_EQ(Columns(21, 1, 19), "Choose a word set, ");
        EXPECT_EQ(Columns(23, 10, 20), "Choose from");
    }
}

// One key script serves two prompts: the first ENTER accepts set 1, the later 2 and ENTER answer
// the second. The circle stands for the title picture, which must be on the screen before the
// first prompt saves it.
TEST_F(Prompt, LaterPromptsPutTheSavedTitleScreenBack) {
    Start("ENTER WAIT 5 2 ENTER");
    GraphicsScreen();
    Set(shared::cfg::kPlainMode, -1);
    Words(2, 5);
    auto& g = pc->display().graphics();
    g.Circle(160, 60, 30, 2);
    EXPECT_EQ(tutor->SetNumberPrompt(false), 1);
    const auto saved = rooms().selection().title_screen_image;
    g.Clear(1);  // the selection screen and a drill came in between
    tutor->StartNewSet();
    EXPECT_EQ(tutor->SetNumberPrompt(true), 2);
    // The rightmost point of the circle. Clear(1) had set it to colour 1, so colour 2 can come
    // only from the restored picture.
    EXPECT_EQ(g.Point(160 + 30, 60), 2) << "the title screen is back";
    EXPECT_EQ(Columns(21, 1, 30), "        Choose a word set, Ann");
}

}  // namespace
}  // namespace tutor_test
