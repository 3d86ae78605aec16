// Set selection in the real program: choosing a set by number, scrolling through the sets with
// the faces on show or in plain mode, shuffling, the hints for long words and big sets, and
// every ESC back to the set-number prompt.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/tutor_e2e/startup_harness.h"

namespace startup_e2e {
namespace {

class Selection : public TutorProgram {
  protected:
    // Three sets of ten words of letters only (digits would split them): set k holds its
    // prefix and a letter.
    static std::string Prefix(int set) { return set == 1 ? "ant" : set == 2 ? "bee" : "cow"; }
    static std::string ThreeSets() {
        std::string text;
        for (int set = 1; set <= 3; ++set) {
            for (int i = 1; i <= 10; ++i) text += Prefix(set) + Letters(i) + " ";
            text += "\r\n";
        }
        return text;
    }
    // The ten words shown at rows 4, 6, ..., 22, read from the middle of the screen.
    static std::vector<std::string> Shown(const Screen& screen) {
        std::vector<std::string> words;
        for (int row = 4; row <= 22; row += 2) {
            std::string middle = screen.Columns(row, 13, 28);
            const size_t first = middle.find_first_not_of(' ');
            const size_t last = middle.find_last_not_of(' ');
            words.push_back(first == std::string::npos ? ""
                                                       : middle.substr(first, last - first + 1));
        }
        return words;
    }
    static std::vector<std::string> SetWords(int set) {
        std::vector<std::string> words;
        for (int i = 1; i <= 10; ++i) words.push_back(Prefix(set) + Letters(i));
        return words;
    }
};

TEST_F(Selection, ScrollsAroundTheSetsAndGoesBackOnEsc) {
    for (int16_t plain : {0, -1}) {
        SCOPED_TRACE(plain == 0 ? "with the faces" : "plain mode");
        const Record record = Record().Int(0, plain);
        Learner(record, ThreeSets());
        const ProgramRun run = Start(
            kToPrompt + R"(1 ENTER UNTIL "1\\3" SNAP UP UNTIL "3\\3" SNAP DOWN UNTIL "1\\3" )" +
            R"(SNAP ESC UNTIL "Choose from" SNAP)" + kQuit);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(Shown(run.snap(1)), SetWords(1));
        EXPECT_EQ(run.snap(1).Columns(24, 2, 11), "   1\\3    ");
        EXPECT_EQ(run.snap(1).Columns(2, 3, 39), "\u2191,\u2193=Scroll SPACE=Shuffle ENTER=Accept");
        EXPECT_EQ(run.snap(1).Columns(24, 17, 24), "F10=Quit");
        EXPECT_EQ(run.snap(1).Columns(24, 30, 38), "F5=Puzzle");
        EXPECT_EQ(Shown(run.snap(2)), SetWords(3)) << "Up on set 1 shows the last set";
        EXPECT_EQ(Shown(run.snap(3)), SetWords(1)) << "Down on the last set shows set 1";
        EXPECT_EQ(run.snap(4).Columns(23, 10, 28), "Choose from 1 to 3:");
        EXPECT_EQ(ReadBytes(drive / "ANN.CFG"), record.bytes);
        EXPECT_FALSE(run.menu_arguments.empty());
    }
}

TEST_F(Selection, NumbersOutsideTheSetsBeepAndAskAgain) {
    Learner(Record(), ThreeSets());
    const ProgramRun run = Start(
        kToPrompt + R"(4 ENTER WAIT 10 0 ENTER WAIT 10 SNAP 2 ENTER UNTIL "2\\3" SNAP)" + kQuit);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.CountSound("beep"), 2);
    EXPECT_EQ(run.snap(1).Columns(23, 10, 28), "Choose from 1 to 3:");
    EXPECT_EQ(Shown(run.snap(2)), SetWords(2));
}

TEST_F(Selection, EscAtThePromptAsksAgain) {
    Learner(Record(), ThreeSets());
    const ProgramRun run = Start(kToPrompt + R"(ESC WAIT 10 3 ENTER UNTIL "3\\3" SNAP)" + kQuit);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(Shown(run.snap(1)), SetWords(3));
}

TEST_F(Selection, ShuffleStartsFromTheListOrder) {
    Learner(Record(), ThreeSets());
    // The snap comes at the keyboard poll that follows the shuffle's redraw.
    const std::string shuffle =
        R"(2 ENTER UNTIL "2\\3" SPACE SNAP WAIT 20 ESC UNTIL "Choose from" )";
    const ProgramRun run =
        Start(kToPrompt + shuffle + shuffle +
              R"(2 ENTER UNTIL "2\\3" DOWN UNTIL "3\\3" UP UNTIL "2\\3" SNAP)" + kQuit);
    EXPECT_EQ(run.status, 0);
    for (size_t snap : {1u, 2u}) {
        SCOPED_TRACE(snap);
        std::vector<std::string> shown = Shown(run.snap(snap));
        EXPECT_NE(shown, SetWords(2)) << "the set is reordered";
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, SetWords(2));
    }
    EXPECT_EQ(Shown(run.snap(3)), SetWords(2)) << "back in list order";
}

TEST_F(Selection, LongWordsAndBigSetsChangeTheHints) {
    std::string words;
    for (int i = 1; i <= 40; ++i) words += "averyveryverylongword" + Letters(i) + "\r\n";
    Learner(Record().Int(88, 30).Int(128, 20), words);
    const ProgramRun run = Start(kToPrompt + R"(2 ENTER UNTIL "2\\2" SNAP)" + kQuit);
    EXPECT_EQ(run.status, 0);
    const Screen& screen = run.snap(1);
    EXPECT_FALSE(screen.Shows("F10=Quit"));
    EXPECT_EQ(screen.Columns(24, 28, 38), "ESC=New Set");
    for (int i = 1; i <= 20; ++i) {
        const std::string word = "averyveryverylongword" + Letters(20 + i);
        EXPECT_NE(screen.Row(i + 3).find(word), std::string::npos) << word;
    }
}

TEST_F(Selection, AWordWiderThanTheListIsCutWhereItIsDrawnAndKeptInTheList) {
    // A list made by hand, a record that takes words of any length.
    const std::string huge(10000, 'q');
    Learner(Record().Int(88, 20000).Int(128, 5), "ant bee " + huge + " cow dog\r\n");
    const ProgramRun run = Start(kToPrompt + R"(1 ENTER UNTIL "1\\1" SNAP)" + kQuit);
    EXPECT_EQ(run.status, 0);
    const Screen& screen = run.snap(1);
    // Five words at rows 5, 9, ..., 21; the huge one in the middle, cut to the box inside the
    // frame, and the rows around it untouched.
    EXPECT_EQ(screen.Columns(13, 2, 39), std::string(38, 'q'));
    for (int row : {12, 14}) EXPECT_EQ(screen.Columns(row, 2, 39), std::string(38, ' ')) << row;
    EXPECT_NE(screen.Row(17).find("cow"), std::string::npos) << screen.Text();
    EXPECT_EQ(screen.Columns(24, 2, 11), "   1\\1    ");
}

}  // namespace
}  // namespace startup_e2e
