// Whole runs of build/lexi001 as a learner and the menu program see them: the screens at their
// rows, the word list file byte for byte, the configuration record, the sounds and the return
// to the menu program.
#include <gtest/gtest.h>

#include "harness.h"

namespace listproc_e2e {
namespace {

// Comment lines, a line that only looks like one, a one-letter word, a number, a line that ends
// in a lone LF and a last line without any line end.
const std::string kStory =
    "Sam and Pip ran up the hill.\r\n"
    "'A comment line: skipped\r\n"
    "The hill was big; Pip was 7 and a half!\r\n"
    " 'not a comment\r\n"
    "\r\n"
    "SUN-hat\n"
    "sun";

// The list expected from kStory with ten words per set. The story gives 19 words in small letters,
// without the 7 and the single "a"s, and 14 of them differ. The apostrophe sorts before the
// letters, so 'not comes first. The second set has four words and six fillers of one blank each,
// hence seven blanks after "was". Two set lines and 53 empty ones make the 55 lines of the page
// body. The title, set size and page lines begin with an apostrophe, which makes them comments
// when the list is read back.
const std::string kStoryList =
    "\r\n"
    "\r\n'" +
    std::string(25, ' ') +
    "Words Processed From STORY.TXT\r\n"
    "\r\n'" +
    std::string(32, ' ') +
    "10 Words Per Set\r\n"
    "\r\n"
    "(1) 'not and big comment half hill pip ran sam sun \r\n"
    "(2) sun-hat the up was       \r\n" +
    Repeat("\r\n", 53) + "\r\n\r\n'Page 1 \r\n\f\r\n";

// For runs that reach the assignment question: "snap 1" shows the question still open, "snap 2"
// the closing prompt after the y.
constexpr const char* kAnswerAndEnd = "UNTIL \"Y/N\" SNAP y UNTIL \"(Press A Key)\" SNAP SPACE";
// For runs that ask nothing. Where a question does come, the tests put its answer in front, and
// "snap 1" is then the closing prompt.
constexpr const char* kEnd = "UNTIL \"(Press A Key)\" SNAP SPACE";

// The bytes of one record field, with its padding blanks. The offset counts from 0 and must lie
// within the record, since substr throws beyond its end.
std::string Field(const std::string& record, int offset, int width) {
    return record.substr(static_cast<size_t>(offset), static_cast<size_t>(width));
}

TEST(ProcessorRun, AlphabeticalListAssignedToTheLearner) {
    Lexi001 lexi;
    const std::string record = lexi.WriteConfig(10);
    lexi.Write("story.txt", kStory);
    // Both names are given in small letters. The screen and the files on the drive show them in
    // capitals, while the menu program gets them back as they were given.
    const RunResult run = lexi.Run(Lexi001::Launch("story.txt", "words.lst"), kAnswerAndEnd);

    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(lexi.Read("WORDS.LST"), kStoryList);

    // Rows 7 to 20 in order, so the entry at index 13 is the question on row 20. The numbers
    // follow from the story: 19 words parsed, 14 different ones, and 14 words at ten per set make
    // 2 sets. The question is trimmed because the dump drops the blank it ends in.
    const std::vector<std::string> question = {
        "Input File: STORY.TXT",
        "Output File: WORDS.LST",
        "10 Words Per Set",
        "Enough Memory For 31933 Words",
        "   PERCENTAGE   0    10   20   30   40   50   60   70   80   90   100",
        "     PARSED     \u251C" + Repeat("\u2534\u2534\u2534\u2534\u253C", 9) +
            "\u2534\u2534\u2534\u2534\u2524",
        "19 Words Parsed",
        "Sorting Took 0 Seconds",
        "14 Survived Duplicate Purge.",
        "Printing 2 Sets of 10 Words Per Set",
        "Finished",
        "",
        "",
        Trimmed(Centred("Should This Word List Be Assigned to Ann? Y/N ")),
    };
    for (size_t i = 0; i < question.size(); ++i) {
        SCOPED_TRACE(i + 7);
        EXPECT_EQ(run.Row("snap 1", static_cast<int>(i) + 7), question[i]);
    }
    EXPECT_EQ(run.Row("snap 1", 2), Centred("Word List Processor Ver. 2.10"));
    EXPECT_EQ(run.Row("snap 1", 4), Centred("Press F10 or ESC to Abort At Any Time."));
    EXPECT_EQ(run.Row("snap 1", 1), Repeat("\u2261", 80));
    // The question is centred without its answer: 46 characters, counting the last blank, leave 17
    // blanks in front, and the Y follows in column 64. The small y that was typed is echoed as a
    // capital.
    EXPECT_EQ(run.Row("snap 2", 20),
              Centred("Should This Word List Be Assigned to Ann? Y/N ") + "Y");
    EXPECT_EQ(run.Row("snap 2", 21), Centred("WORDS.LST Has Been Assigned to Ann"));
    EXPECT_EQ(run.Row("snap 2", 25), Centred("(Press A Key)"));

    // Only the word list name changed, to the output file's name in capitals.
    const std::string after = lexi.Read("ANN.CFG");
    // Checked with ASSERT because the comparisons below cut both records at the same offsets.
    ASSERT_EQ(after.size(), record.size());
    // The name field is 12 bytes at offset 60, so "WORDS.LST" is followed by three blanks and the
    // untouched rest starts at 72.
    EXPECT_EQ(Field(after, 60, 12), "WORDS.LST   ");
    EXPECT_EQ(after.substr(0, 60), record.substr(0, 60));
    EXPECT_EQ(after.substr(72), record.substr(72));

    // From row 6 down the screen is cleared but for the farewell on row 14.
    for (int row = 6; row <= 25; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(run.Row("end", row), row == 14 ? Centred("Returning to Menu Program...") : "");
    }
    ASSERT_TRUE(run.menu_started);
    // The menu program is started with the launch options the processor itself was given.
    EXPECT_EQ(run.menu_arguments,
              "--menu-flag\n-1\n--user\nAnn\n--program-dir\nC:\\\n--data-dir\nC:\\\n"
              "--input\nstory.txt\n--output\nwords.lst\n");
}

TEST(ProcessorRun, AnswerNLeavesTheRecordAlone) {
    Lexi001 lexi;
    const std::string record = lexi.WriteConfig(10);
    lexi.Write("story.txt", kStory);
    // The x is no answer and must leave the question open for the N. The script has one SNAP, so
    // the closing prompt is "snap 1" here.
    const RunResult run = lexi.Run(Lexi001::Launch("story.txt", "words.lst"),
                                   "UNTIL \"Y/N\" x N UNTIL \"(Press A Key)\" SNAP SPACE");
    EXPECT_EQ(lexi.Read("WORDS.LST"), kStoryList);
    EXPECT_EQ(lexi.Read("ANN.CFG"), record);
    EXPECT_EQ(run.Row("snap 1", 20),
              Centred("Should This Word List Be Assigned to Ann? Y/N ") + "N");
    EXPECT_EQ(run.Row("snap 1", 21), Centred("WORDS.LST Has NOT Been Assigned to Ann"));
    EXPECT_TRUE(run.menu_started);
}

TEST(ProcessorRun, InputOrderBringsBackTheFirstSurvivor) {
    Lexi001 lexi;
    lexi.WriteConfig(10);
    lexi.Write("BAB.TXT", "bb aa bb\r\n");
    // Option 1 asks for the words in input order. Sorting gives aa bb bb, the purge leaves one bb,
    // and the restored order depends on which: the first gives "bb aa", the last would give "aa
    // bb", the same as the alphabetical list.
    const RunResult run = lexi.Run(Lexi001::Launch("BAB.TXT", "OUT.LST", 1), kEnd);
    const std::string file = lexi.Read("OUT.LST");
    // Nine blanks follow "aa": its own and one for each of the eight fillers.
    EXPECT_NE(file.find("\r\n(1) bb aa         \r\n"), std::string::npos);
    EXPECT_EQ(run.Row("snap 1", 15), "2 Survived Duplicate Purge.");
    // Restoring the order takes a row of its own, so the set line and the refusal stand one row
    // lower than in an alphabetical run.
    EXPECT_EQ(run.Row("snap 1", 16), "Restoring Original Order.");
    // The dot trail's first step comes at once, with its tick (the time report then covers it).
    EXPECT_NE(run.sound_log.find("tone 600 0.1\n"), std::string::npos);
    EXPECT_NE(run.sound_log.find("tone 100 0\n"), std::string::npos);
    // Fewer words than a set: the list is written, the assignment refused.
    EXPECT_EQ(run.Row("snap 1", 17), "Printing 1 Set of 10 Words Per Set");
    EXPECT_EQ(run.Row("snap 1", 21), Centred("Less than 10 words contained in OUT.LST"));
    EXPECT_EQ(run.Row("snap 1", 22), Centred("10 words required for complete set."));
    EXPECT_EQ(run.Row("snap 1", 23), Centred("Not enough words for use with the Rororeza Zeriz!"));
}

TEST(ProcessorRun, AlphabeticalOrderOfTheSameWords) {
    Lexi001 lexi;
    lexi.WriteConfig(10);
    lexi.Write("BAB.TXT", "bb aa bb\r\n");
    // The input of the test above with option 0, so the order of the two words is all that
    // changes.
    lexi.Run(Lexi001::Launch("BAB.TXT", "OUT.LST", 0), kEnd);
    EXPECT_NE(lexi.Read("OUT.LST").find("\r\n(1) aa bb         \r\n"), std::string::npos);
}

TEST(ProcessorRun, ShuffleKeepsEveryWordOnce) {
    Lexi001 lexi;
    lexi.WriteConfig(10);
    lexi.Write("story.txt", kStory);
    const RunResult run = lexi.Run(Lexi001::Launch("story.txt", "mix.lst", 2), kAnswerAndEnd);
    // The shuffle comes after the purge, so it works on the 14 different words, not on the 19
    // parsed.
    EXPECT_EQ(run.Row("snap 1", 16), "Shuffling 14 Words");
    const std::string file = lexi.Read("MIX.LST");
    // The same words as the alphabetical list, each once, in some order.
    std::vector<std::string> words;
    // The order is random, so the test cannot compare the file byte for byte. It collects the
    // words of both set lines instead.
    for (const char* line_start : {"(1) ", "(2) "}) {
        const size_t at = file.find(line_start);
        ASSERT_NE(at, std::string::npos);
        // Skips the four characters of the set number and its blank, and stops before the line
        // end.
        std::string line = file.substr(at + 4, file.find("\r\n", at) - at - 4);
        for (size_t p = 0; p < line.size();) {
            const size_t blank = line.find(' ', p);
            // Two blanks in a row give an empty piece, which is a filler and not a word. The loop
            // counts on the blank that the list puts after each word, the last one included.
            if (blank > p) words.push_back(line.substr(p, blank - p));
            p = blank + 1;
        }
    }
    std::sort(words.begin(), words.end());
    // Comparing whole sorted lists catches a lost word as well as a doubled one.
    EXPECT_EQ(words,
              (std::vector<std::string>{"'not", "and", "big", "comment", "half", "hill", "pip",
                                        "ran", "sam", "sun", "sun-hat", "the", "up", "was"}));
}

TEST(ProcessorRun, WordsPerSetOfZeroMeansTen) {
    Lexi001 lexi;
    lexi.WriteConfig(0);
    lexi.Write("story.txt", kStory);
    const RunResult run = lexi.Run(Lexi001::Launch("story.txt", "words.lst"), kAnswerAndEnd);
    EXPECT_EQ(run.Row("snap 1", 9), "10 Words Per Set");
    // The same bytes as for a record that says 10, with the set size line in the heading included.
    EXPECT_EQ(lexi.Read("WORDS.LST"), kStoryList);
}

TEST(ProcessorRun, SetSizesDecideTheSetLineAndTheQuestion) {
    struct Case {
        int words;
        const char* printing;
        bool asked;
        const char* note;
    } cases[] = {
        {10, "Printing 1 Set of 10 Words Per Set", true, "one set: no s, and the question"},
        {9, "Printing 1 Set of 10 Words Per Set", false, "less than a set: refused"},
        {25, "Printing 3 Sets of 10 Words Per Set", true, "five fillers in the last set"},
    };
    // The number of sets is rounded up: 9 and 10 words make one set, 25 make three. The question
    // needs one complete set, so 9 words are refused.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        Lexi001 lexi;
        const std::string record = lexi.WriteConfig(10);
        std::string text;
        // Words "wa", "wb" and so on: two letters, because single ones are dropped, and all
        // different, so that the purge keeps the full number.
        for (int i = 0; i < c.words; ++i)
            text += std::string("w") + static_cast<char>('a' + i) + "\r\n";
        lexi.Write("IN.TXT", text);
        const RunResult run =
            lexi.Run(Lexi001::Launch("IN.TXT", "OUT.LST"),
                     c.asked ? "UNTIL \"Y/N\" N UNTIL \"(Press A Key)\" SNAP SPACE" : kEnd);
        EXPECT_EQ(run.Row("snap 1", 16), c.printing);
        EXPECT_EQ(run.Shows("snap 1", "Should This Word List Be Assigned"), c.asked);
        // The record stays as it was in each case, whether the question was answered N or not
        // asked.
        EXPECT_EQ(lexi.Read("ANN.CFG"), record);
    }
}

TEST(ProcessorRun, EmptyInputStillWritesAPage) {
    Lexi001 lexi;
    const std::string record = lexi.WriteConfig(10);
    lexi.Write("EMPTY.TXT", "");
    const RunResult run = lexi.Run(Lexi001::Launch("EMPTY.TXT", "OUT.LST"), kEnd);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.Row("snap 1", 13), "0 Words Parsed");
    EXPECT_EQ(run.Row("snap 1", 15), "0 Survived Duplicate Purge.");
    // No words make no set, and the plural s is kept for two sets or more.
    EXPECT_EQ(run.Row("snap 1", 16), "Printing 0 Set of 10 Words Per Set");
    EXPECT_EQ(run.Row("snap 1", 20), Centred("Less than 10 words contained in OUT.LST"));
    // With no set lines the page body is 55 empty lines, as long as the 53 empty lines and two
    // sets of kStoryList.
    EXPECT_EQ(lexi.Read("OUT.LST"), "\r\n\r\n'" + std::string(25, ' ') +
                                        "Words Processed From EMPTY.TXT\r\n\r\n'" +
                                        std::string(32, ' ') + "10 Words Per Set\r\n\r\n" +
                                        Repeat("\r\n", 55) + "\r\n\r\n'Page 1 \r\n\f\r\n");
    EXPECT_EQ(lexi.Read("ANN.CFG"), record);
}

TEST(ProcessorRun, AWordListReadBackGivesTheSameList) {
    Lexi001 lexi;
    lexi.WriteConfig(10);
    lexi.Write("story.txt", kStory);
    lexi.Run(Lexi001::Launch("story.txt", "FIRST.LST"), "UNTIL \"Y/N\" N " + std::string(kEnd));
    // Option 1 keeps the order of the first list. Its heading and page line are skipped as
    // comments, the set numbers are not taken as words, and the fillers are just blanks.
    lexi.Run(Lexi001::Launch("FIRST.LST", "SECOND.LST", 1), "UNTIL \"Y/N\" N " + std::string(kEnd));
    std::string expected = kStoryList;
    // The 55 characters replaced are 25 blanks and a title of 30. Both file names have nine
    // characters, so the new title is centred the same way.
    expected.replace(expected.find("Words Processed From STORY.TXT") - 25, 55,
                     std::string(25, ' ') + "Words Processed From FIRST.LST");
    EXPECT_EQ(lexi.Read("SECOND.LST"), expected);
}

TEST(ProcessorRun, LongOutputNameIsStoredAsTheFileDosMade) {
    Lexi001 lexi;
    lexi.WriteConfig(10);
    lexi.Write("story.txt", kStory);
    lexi.Run(Lexi001::Launch("story.txt", "holidays-words.txt"), kAnswerAndEnd);
    EXPECT_TRUE(lexi.Exists("HOLIDAYS.TXT"));
    // The shortened name is exactly 12 characters and fills the field without padding.
    EXPECT_EQ(Field(lexi.Read("ANN.CFG"), 60, 12), "HOLIDAYS.TXT");
}

TEST(ProcessorRun, OneEnormousLineFillsTheList) {
    Lexi001 lexi;
    lexi.WriteConfig(10);
    std::string line;
    // 160,000 bytes without a line end, made of 40,000 words of which just 26 differ.
    for (int i = 0; i < 40000; ++i)
        line += std::string("ab") + static_cast<char>('a' + i % 26) + " ";
    lexi.Write("BIG.TXT", line);
    const RunResult run =
        lexi.Run(Lexi001::Launch("BIG.TXT", "OUT.LST"), "UNTIL \"Y/N\" N " + std::string(kEnd));
    EXPECT_EQ(run.status, 0);
    // The parse stops at the list's limit, the number the screen gives as "Enough Memory For". The
    // limit counts words before the purge, so the 26 different ones do not keep the list from
    // filling.
    EXPECT_EQ(run.Row("snap 1", 13), "31933 Words Parsed");
    EXPECT_EQ(run.Row("snap 1", 15), "26 Survived Duplicate Purge.");
}

TEST(ProcessorRun, AnOverLongLineIsACommentOnlyByItsFirstByte) {
    Lexi001 lexi;
    lexi.WriteConfig(10);
    // Each line is longer than one read of 32,767 bytes; the second is cut just before 'tis.
    const std::string comment = "'" + Repeat("zz ", 12000) + "\r\n";
    // 32,763 bytes come before 'tis, four less than one read can hold. The apostrophe is in the
    // middle of a line, so it must not turn the rest into a comment.
    const std::string words = Repeat("ab ", 10921) + "'tis cd\r\n";
    lexi.Write("LONG.TXT", comment + words);
    const RunResult run = lexi.Run(Lexi001::Launch("LONG.TXT", "OUT.LST"), kEnd);
    // 10,921 times "ab" with 'tis and "cd" make 10,923. A "zz" taken from the later part of the
    // comment line would raise both this count and the number of survivors.
    EXPECT_EQ(run.Row("snap 1", 13), "10923 Words Parsed");
    EXPECT_EQ(run.Row("snap 1", 15), "3 Survived Duplicate Purge.");
    EXPECT_NE(lexi.Read("OUT.LST").find("(1) 'tis ab cd "), std::string::npos);
}

TEST(ProcessorRun, AnOverLongLineOfCommasLeavesTheWordAfterItWhole) {
    Lexi001 lexi;
    lexi.WriteConfig(10);
    // A teacher's pasted list: the word crosses the 32,767-byte line limit.
    lexi.Write("LONG.TXT", Repeat(",", 32765) + "abcd\r\n");
    // The commas leave room for two more bytes, so a plain cut at the limit would split the word
    // into "ab" and "cd".
    const RunResult run = lexi.Run(Lexi001::Launch("LONG.TXT", "OUT.LST"), kEnd);
    EXPECT_EQ(run.Row("snap 1", 13), "1 Words Parsed");
    const std::string list = lexi.Read("OUT.LST");
    EXPECT_NE(list.find("abcd"), std::string::npos) << list;
    // The blank after "ab" matters, since "abcd" itself contains the two letters.
    EXPECT_EQ(list.find("ab "), std::string::npos) << list;
}

TEST(ProcessorRun, BinaryBytesAreJustText) {
    Lexi001 lexi;
    lexi.WriteConfig(10);
    std::string binary;
    // 37 is odd, so each stretch of 256 bytes holds every byte value once, and i / 256 shifts the
    // pattern from one stretch to the next. Control characters and line ends therefore turn up
    // among varying neighbours.
    for (int i = 0; i < 65536; ++i) binary += static_cast<char>((i * 37 + i / 256) % 256);
    lexi.Write("PROGRAM.EXE", binary);
    // The wait for Y/N needs at least ten different words to come out of these bytes, as the
    // question is asked for a complete set only.
    const RunResult run =
        lexi.Run(Lexi001::Launch("PROGRAM.EXE", "OUT.LST"), "UNTIL \"Y/N\" N " + std::string(kEnd));
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.Shows("snap 1", "Finished"));
    EXPECT_TRUE(run.menu_started);
}

}  // namespace
}  // namespace listproc_e2e
