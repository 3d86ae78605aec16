// Batch printing as a teacher runs it: lexi --print with a learner's data folder on drive C.
// The documents are read back with pdftotext and checked against the files they came from.
#include "menu/print_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>

#include "platform/backends/null/null_host.h"
#include "tests/menu_print/print_data.h"
#include "tests/worksheets/key_reading.h"

namespace menu {
namespace {

using platform::testing::TestFolder;

// What one run leaves to check besides its files: the returned status and everything it wrote to
// stderr.
struct PrintRun {
    int status = 0;
    std::string error;
};

// The drive and clock go in front of the caller's arguments, so a test can still name a --clock of
// its own after the fixed one, as the word search test does. The list is taken by value, which
// leaves a caller's cases unchanged by the insertion.
PrintRun Print(const TestFolder& folder, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(),
                     {"--drive", "C=" + folder.path().string(), "--clock", "2026-03-21 12:00:00"});
    ::testing::internal::CaptureStderr();
    PrintRun run;
    platform::NullHost host;
    run.status = RunPrintCommand(arguments, host);
    run.error = ::testing::internal::GetCapturedStderr();
    return run;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(PrintCommand, BadRequestsExitTwoWithAMessageAndWriteNothing) {
    TestFolder folder;
    testing::PutAnn(folder);
    const std::string out = (folder.path() / "out.pdf").string();
    struct Case {
        // Each list is complete but for its one mistake, so the message looked for can be traced
        // to that mistake.
        std::vector<std::string> arguments;
        const char* message;
    };
    // The list has five sets, so 6 and 0 are the nearest numbers outside the range at either end,
    // and "two" is no number at all. The name with "..\\" must be refused as a name and not looked
    // up as a path.
    const Case cases[] = {
        {{"--print", "poster", "--user", "Ann", "--out", out}, "wordsearch, sheet, report"},
        {{"--print", "sheet", "--user", "Ann"}, "--out FILE is missing"},
        {{"--print", "sheet", "--out", out}, "--user NAME is missing"},
        {{"--print", "sheet", "--user", "Bob", "--out", out}, "no learner named Bob"},
        {{"--print", "sheet", "--user", "..\\Ann", "--out", out}, "is not a learner's name"},
        {{"--print", "sheet", "--user", "Ann", "--set", "6", "--out", out},
         "no set 6 in ANIMALS.LST: it has 5 sets"},
        {{"--print", "sheet", "--user", "Ann", "--set", "0", "--out", out}, "no set 0"},
        {{"--print", "sheet", "--user", "Ann", "--set", "two", "--out", out},
         "--set takes a number"},
        {{"--print", "wordsearch", "--user", "Ann", "--level", "4", "--out", out},
         "level must be 1, 2 or 3"},
        {{"--print", "class", "--user", "Ann", "--out", out}, "take no --user"},
        {{"--print", "report", "--user", "Ann", "--out",
          (folder.path() / "none" / "r.pdf").string()},
         "Cannot write"},
        {{"--print", "report", "--user", "Ann", "--out", folder.path().string()}, "it is a folder"},
        {{"--print", "report", "--user", "Ann", "--out", out, "--colour", "red"},
         "unknown option --colour"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const PrintRun run = Print(folder, c.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(Contains(run.error, c.message)) << run.error;
        // Checked after each case and not just at the end, so a file written by mistake is blamed
        // on the request that made it.
        EXPECT_FALSE(folder.Has("out.pdf"));
    }
    // Looks at every entry whose name starts with a dot, since a refused request must not leave a
    // half-made output under a hidden name either.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        EXPECT_NE(entry.path().filename().string()[0], '.') << "no temporary file left behind";
}

TEST(PrintCommand, SheetHoldsTheWordsOfTheSet) {
    TestFolder folder;
    testing::PutAnn(folder);
    const auto out = folder.path() / "sheet.pdf";
    ASSERT_EQ(
        Print(folder, {"--print", "sheet", "--user", "Ann", "--set", "2", "--out", out.string()})
            .status,
        0);
    const std::string text = worksheets::testing::PdfPageText(out, 1);
    for (const char* heading :
         {"Look, Say, Cover, Write, Check", "Ann Smith", "ANIMALS.LST", "Set 2", "21 March 2026"})
        EXPECT_TRUE(Contains(text, heading)) << heading;
    // Each search starts where the last word was found, so the words must come in list order. Set
    // 2 of five-word sets is indexes 5 to 9. A missing word leaves the position at npos, which
    // makes the words after it fail as well.
    size_t at = 0;
    for (int i = 5; i < 10; ++i) {
        at = text.find(testing::kListWords[i], at);
        EXPECT_NE(at, std::string::npos) << testing::kListWords[i] << " in its place";
    }
    EXPECT_FALSE(Contains(text, "frog")) << "set 1's last word";
    EXPECT_FALSE(Contains(text, "zebra")) << "set 3's first word";
}

// The directions (as steps of row and column) in which `word` can be read in the grid.
std::set<std::pair<int, int>> WaysToRead(const std::vector<std::string>& grid,
                                         const std::string& word) {
    // Tries every cell as a start and every step to a neighbouring cell. The number of rows also
    // serves as the number of columns, so the grid must be square. A step of (0, 1) reads to the
    // right, (1, 0) down and (-1, 1) up to the right.
    std::set<std::pair<int, int>> ways;
    const int n = static_cast<int>(grid.size());
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc) {
                    // A step of nothing would read the same cell again and again and is no
                    // direction.
                    if (dr == 0 && dc == 0) continue;
                    // k counts the letters matched and reaches the word's length only when all of
                    // them fit. A five-letter word read to the right from column 6 of a ten-wide
                    // grid leaves it at column 10 with k at 4, so it does not count.
                    int k = 0;
                    for (; k < static_cast<int>(word.size()); ++k) {
                        const int rr = r + k * dr, cc = c + k * dc;
                        // The bounds come first in the condition, so the grid is never indexed
                        // outside its rows and columns.
                        if (rr < 0 || rr >= n || cc < 0 || cc >= n || grid[rr][cc] != word[k])
                            break;
                    }
                    if (k == static_cast<int>(word.size())) ways.insert({dr, dc});
                }
    return ways;
}

TEST(PrintCommand, WordSearchHidesTheSetsWordsInTheLevelsDirections) {
    TestFolder folder;
    testing::PutAnn(folder);
    const std::set<std::pair<int, int>> across_and_down = {{0, 1}, {1, 0}};
    // None of these steps goes to the left, so at level 2 no word has to be read backwards.
    const std::set<std::pair<int, int>> forward_diagonals = {{0, 1}, {1, 0}, {1, 1}, {-1, 1}};
    struct Case {
        int level;
        const char* instruction;
        std::set<std::pair<int, int>> allowed;  // empty: all eight
    };
    const Case cases[] = {{1, "They run across and down.", across_and_down},
                          {2, "along the diagonals", forward_diagonals},
                          {3, "all eight directions", {}}};
    for (const Case& c : cases) {
        // Three clocks one second apart, so the checks do not rest on the puzzle of a single
        // moment. Each run writes over the same ws.pdf.
        for (int attempt = 0; attempt < 3; ++attempt) {
            SCOPED_TRACE("level " + std::to_string(c.level));
            const auto out = folder.path() / "ws.pdf";
            // The digit completes the seconds, 12:00:00 to 12:00:02, so this form allows ten
            // attempts at most.
            const std::string clock = "2026-03-21 12:00:0" + std::to_string(attempt);
            ASSERT_EQ(
                Print(folder, {"--clock", clock, "--print", "wordsearch", "--user", "Ann", "--set",
                               "3", "--level", std::to_string(c.level), "--out", out.string()})
                    .status,
                0);
            ASSERT_EQ(worksheets::testing::PdfPageCount(out), 2);
            EXPECT_EQ(worksheets::testing::PageFooterProblems(out), "");
            const std::string text = worksheets::testing::PdfPageText(out, 1);
            EXPECT_TRUE(Contains(text, c.instruction)) << text;
            const std::vector<std::string> grid = worksheets::testing::GridRowsOf(text);
            // A wrong row count ends the test here, because WaysToRead takes this size for both
            // height and width.
            ASSERT_EQ(grid.size(), 10u) << text;
            // Page 2 is the answer key. It must show the same puzzle letter for letter, or its
            // answers would belong to another grid.
            EXPECT_EQ(worksheets::testing::GridRowsOf(worksheets::testing::PdfPageText(out, 2)),
                      grid)
                << "the key's grid";
            // Set 3 begins after two sets of five words, so its words are indexes 10 to 14.
            for (int i = 10; i < 15; ++i) {
                std::string word = testing::kListWords[i];
                // The list is in small letters and the sheet in capitals. The shift works for a to
                // z only, so "z" becomes "Z" but an accented letter would be spoilt.
                for (char& ch : word) ch = static_cast<char>(ch - 'a' + 'A');
                SCOPED_TRACE(word);
                EXPECT_TRUE(Contains(text, word)) << "in the word bank";
                const auto ways = WaysToRead(grid, word);
                EXPECT_FALSE(ways.empty()) << "hidden in the grid";
                // The filling letters may happen to spell a word in some further direction too, so
                // one allowed way is enough and the others are not held against the sheet. Level 3
                // allows all eight and needs no check beyond the word being found.
                if (!c.allowed.empty()) {
                    const bool some_allowed =
                        std::any_of(ways.begin(), ways.end(),
                                    [&](const auto& way) { return c.allowed.count(way) > 0; });
                    EXPECT_TRUE(some_allowed);
                }
            }
        }
    }
}

TEST(PrintCommand, ReportShowsTheFiguresOfTheRecordsAndWhatWasSkipped) {
    TestFolder folder;
    testing::PutAnn(folder);
    // An impossible date, an impossible percentage and a torn record at the end: all left out,
    // the rest read.
    shared::ScoreRecord impossible = testing::Score("13-45-2026", " 9:00 A.M.", 4, 40, "F");
    // The date is a real one here, so only the 250 percent can be the reason for leaving this
    // record out.
    shared::ScoreRecord too_many = testing::Score("03-21-2026", " 9:00 A.M.", 4, 250, "A+");
    // Two whole but impossible records and the first 50 characters of a third are the three that
    // the report must count as damaged.
    folder.Put("ANN.DAT",
               folder.Get("ANN.DAT") + shared::FormatScoreRecord(impossible) +
                   shared::FormatScoreRecord(too_many) +
                   shared::FormatScoreRecord(testing::Score("03-21-2026", " 9:00 A.M.", 5, 20, "F"))
                       .substr(0, 50));
    // The stray line goes before the good ones, so the reader has to carry on past it to find
    // horse and sheep.
    folder.Put("ANN.ERR", "stray line\r\n" + folder.Get("ANN.ERR"));
    const auto out = folder.path() / "report.pdf";
    ASSERT_EQ(Print(folder, {"--print", "report", "--user", "Ann", "--out", out.string()}).status,
              0);
    EXPECT_EQ(worksheets::testing::PageFooterProblems(out), "");
    const std::string text = worksheets::testing::PdfPageText(out, 1);
    // Ann's own sets are 60, 80 and 100 percent, which average 80. Had the 250 been let in, the
    // average would be above 120 and the range would not end at 100.
    for (const char* figure :
         {"Progress Report", "Ann Smith", "3 sets in 3 weeks, from 60% to 100%.", "Average 80%",
          "3 damaged score records were left out", "1 damaged line of the problem words file",
          "Percent correct", "Date", "2 Mar 2026", "20 Mar 2026", "14:15", "100%", "A+", "horse",
          "2 times", "sheep", "1 time"})
        EXPECT_TRUE(Contains(text, figure)) << figure << "\n" << text;
    // Counts how often the list's name stands on the page, starting each search one character past
    // the last hit. The heading and three rows make 4, and the two impossible records would make
    // it 6 if they were shown.
    size_t rows = 0;
    for (size_t at = text.find("ANIMALS.LST"); at != std::string::npos;
         at = text.find("ANIMALS.LST", at + 1))
        ++rows;
    EXPECT_EQ(rows, 4u) << "the heading and the three whole records, not the impossible ones";
}

TEST(PrintCommand, ReportTellsWhatTheWordHistorySays) {
    TestFolder folder;
    testing::PutAnn(folder);
    std::string history =
        "date,time,list,set,mode,word,right_first_time,wrong_answers,refused_letters\r\n";
    // Right first time on the days that take horse through every box: mastered on 03-01.
    for (const char* day : {"02-01-2026", "02-02-2026", "02-05-2026", "02-12-2026", "03-01-2026"})
        history += std::string(day) + ",10:00:00,ANIMALS.LST,1,Test,horse,Y,,\r\n";
    // "sheap" differs from sheep in the fourth letter, where an E belonged. In the next line the
    // letter o was refused at place 3 of goat, where an A belonged. The report therefore names A
    // and E, the letters missed, and not the A and O that were typed.
    history += "03-09-2026,10:00:00,ANIMALS.LST,2,Test,sheep,N,sheap,\r\n";
    history += "03-09-2026,10:01:00,ANIMALS.LST,2,Tutor,goat,N,,3:o\r\n";
    folder.Put("ANN.HIS", history);
    const auto out = folder.path() / "report.pdf";
    ASSERT_EQ(Print(folder, {"--print", "report", "--user", "Ann", "--out", out.string()}).status,
              0);
    const std::string text = worksheets::testing::PdfPageText(out, 1);
    // Sheep and goat are the two words still being learnt. Horse was mastered on 1 March and the
    // clock stands at 21 March, so it counts as mastered this month.
    for (const char* figure :
         {"Word history", "2 words still being learnt, 1 mastered", "mastered this month: horse.",
          "Letters most often wrong: A (1 time), E (1 time)."})
        EXPECT_TRUE(Contains(text, figure)) << figure << "\n" << text;
}

TEST(PrintCommand, ReportLeavesOutAHistoryTooLargeToReadAndSaysSo) {
    TestFolder folder;
    testing::PutAnn(folder);
    // The file has to exist before resize_file can make it longer.
    folder.Put("ANN.HIS", "");
    // Sparse: as large as a history never grows, and never read.
    std::filesystem::resize_file(folder.path() / "ANN.HIS", 30u << 20);
    const auto out = folder.path() / "report.pdf";
    const PrintRun run =
        Print(folder, {"--print", "report", "--user", "Ann", "--out", out.string()});
    // The history is an extra to the report, so leaving it out gives a message on stderr but still
    // counts as success.
    ASSERT_EQ(run.status, 0) << run.error;
    EXPECT_TRUE(
        Contains(run.error, "ANN.HIS is too large to read (30 MB); the report leaves it out."))
        << run.error;
    EXPECT_TRUE(Contains(worksheets::testing::PdfPageText(out, 1), "Progress"))
        << "the rest printed";
}

// Ben has a settings file and an empty score file, and no history or problem words at all. An
// empty file and a missing one must both give a plain sentence instead of an error, an empty table
// or an empty chart.
TEST(PrintCommand, ReportOfALearnerWithoutRecordsSaysSo) {
    TestFolder folder;
    folder.Put("BEN.CFG", testing::LearnerRecord("ANIMALS.LST", 5));
    folder.Put("BEN.DAT", "");
    const auto out = folder.path() / "report.pdf";
    ASSERT_EQ(Print(folder, {"--print", "report", "--user", "Ben", "--out", out.string()}).status,
              0);
    const std::string text = worksheets::testing::PdfPageText(out, 1);
    EXPECT_TRUE(Contains(text, "No Test-mode sets yet.")) << text;
    EXPECT_TRUE(Contains(text, "There are no score records yet."));
    EXPECT_TRUE(Contains(text, "No problem words so far."));
    EXPECT_FALSE(Contains(text, "Percent correct")) << "no empty chart";
    EXPECT_FALSE(Contains(text, "Word history")) << "no history kept, nothing said of one";
}

TEST(PrintCommand, ClassReportHasTheClassAtAGlanceThenTheReportOfEachLearnerWithSomething) {
    TestFolder folder;
    testing::PutAnn(folder);
    // Ben has settings and nothing else, so he gets a row in the table but no page. He is the one
    // learner the table's last line counts.
    folder.Put("BEN.CFG", testing::LearnerRecord("ANIMALS.LST", 5));
    // Cy practised in Tutor mode only: the word history is all there is to report.
    folder.Put("CY.CFG", testing::LearnerRecord("ANIMALS.LST", 5));
    folder.Put("CY.HIS",
               "date,time,list,set,mode,word,right_first_time,wrong_answers,refused_letters\r\n"
               "03-21-2026,08:00:10,ANIMALS.LST,1,Tutor,horse,N,,2:a\r\n");
    // DEFAULT.CFG has the same ending as a learner's settings, so the class must be gathered
    // without taking it for a pupil.
    folder.Put("DEFAULT.CFG", testing::LearnerRecord("ANIMALS.LST", 5));
    const auto out = folder.path() / "class.pdf";
    ASSERT_EQ(Print(folder, {"--print", "class", "--out", out.string()}).status, 0);
    // Four settings files give three pages: one for the table, none for Ben or DEFAULT, and one
    // each for Ann and Cy.
    ASSERT_EQ(worksheets::testing::PdfPageCount(out), 3) << "the table, Ann's report, Cy's report";
    EXPECT_EQ(worksheets::testing::PageFooterProblems(out), "");
    const std::string table = worksheets::testing::PdfPageText(out, 1);
    // Ann appears under her full name, while Ben, who has no file giving a name, appears under the
    // stem of his files.
    for (const char* text :
         {"Class Report", "Learner", "Word list", "Mode", "Last set", "Test", "Due", "Mastered",
          "Ann Smith", "20 Mar 2026", "100%", "horse, sheep", "BEN", "21 Mar 2026",
          "1 learner has nothing to report yet and no page of their own."}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(Contains(table, text)) << table;
    }
    EXPECT_FALSE(Contains(table, "DEFAULT"));
    EXPECT_TRUE(Contains(worksheets::testing::PdfPageText(out, 2), "3 sets in 3 weeks"));
    const std::string cy = worksheets::testing::PdfPageText(out, 3);
    EXPECT_TRUE(Contains(cy, "CY")) << cy;
    // Cy's history has one word, horse, marked N, hence one set with 0 of 1 words right.
    EXPECT_TRUE(Contains(cy, "In Tutor mode: 1 set, the last on 21 Mar 2026 (0 of 1 words right"))
        << cy;
}

TEST(PrintCommand, PaperIsTheLocalesLetterOrA4) {
    TestFolder folder;
    testing::PutAnn(folder);
    const char* saved = std::getenv("LC_ALL");
    // The value is copied because setenv may spoil the text behind the pointer. Afterwards the
    // pointer serves only to tell an unset variable from an empty one, so that the end of the test
    // can restore either.
    const std::string before = saved != nullptr ? saved : "";
    const auto out = folder.path() / "sheet.pdf";
    // Sizes are in points, 72 to the inch. Letter is 8.5 by 11 inches, so 612 by 792, and A4 is
    // 210 by 297 mm, so 595.276 by 841.89. The C locale names no country and gets A4.
    for (auto [locale, size] : {std::pair{"en_US.UTF-8", "612 x 792 pts"},
                                {"de_DE.UTF-8", "595.276 x 841.89 pts"},
                                {"C", "595.276 x 841.89 pts"}}) {
        SCOPED_TRACE(locale);
        // LC_ALL overrides the other locale variables, so the machine's own settings cannot change
        // the paper.
        setenv("LC_ALL", locale, 1);
        ASSERT_EQ(
            Print(folder, {"--print", "sheet", "--user", "Ann", "--out", out.string()}).status, 0);
        EXPECT_TRUE(
            Contains(worksheets::testing::RunCommand("pdfinfo '" + out.string() + "'"), size));
    }
    if (saved != nullptr)
        setenv("LC_ALL", before.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

TEST(PrintCommand, ScoresAreEverySetOfBothModesAsCsv) {
    TestFolder folder;
    testing::PutAnn(folder);
    // A comma and quotation marks in the name make the CSV writer put the field in quotes and
    // double the marks inside it.
    folder.Put("ANN.INI", "name=Smith, \"Annie\"\r\nhistory=on\r\n");
    // Two Tutor-mode sets known only from the word history, between the score records; the
    // history's Test-mode lines are the score records' own sets and come once.
    folder.Put("ANN.HIS",
               "date,time,list,set,mode,word,right_first_time,wrong_answers,refused_letters\r\n"
               "03-05-2026,08:00:10,ANIMALS.LST,2,Tutor,horse,N,,2:a\r\n"
               "03-05-2026,08:00:30,ANIMALS.LST,2,Tutor,sheep,Y,,\r\n"
               "03-05-2026,08:01:00,ANIMALS.LST,2,Tutor,horse,Y,,\r\n"
               "03-09-2026,10:05:00,ANIMALS.LST,2,Test,horse,Y,,\r\n");
    // Ben has no score records and no history, so he must add no row to the file.
    folder.Put("BEN.CFG", testing::LearnerRecord("ANIMALS.LST", 5));
    // Learners in the picker's order, by the names shown: Abby's files come last by their stem.
    folder.Put("ZED.CFG", testing::LearnerRecord("ANIMALS.LST", 5));
    folder.Put("ZED.INI", "name=Abby\r\n");
    // The percentage is turned back into words right: 40 percent of a set of five is 2.
    folder.Put("ZED.DAT",
               shared::FormatScoreRecord(testing::Score("03-01-2026", " 9:00 A.M.", 1, 40, "F")));
    const auto out = folder.path() / "scores.csv";
    ASSERT_EQ(Print(folder, {"--print", "scores", "--out", out.string()}).status, 0);
    // The whole file is compared, so row order and empty fields count too. Horse comes a second
    // time at 08:01, which starts a new set: the Tutor lines give one row with 1 of 2 right and
    // one with 1 of 1, both with the percentage left empty. The Test line of 9 March adds no row,
    // and that set keeps the 5 words and 4 right of its score record.
    EXPECT_EQ(worksheets::testing::ReadFile(out),
              "learner,date,time,list,set,mode,words,right_first_time,percent\r\n"
              "Abby,2026-03-01,09:00,ANIMALS.LST,1,Test,5,2,40\r\n"
              "\"Smith, \"\"Annie\"\"\",2026-03-02,09:30,ANIMALS.LST,1,Test,5,3,60\r\n"
              "\"Smith, \"\"Annie\"\"\",2026-03-05,08:00,ANIMALS.LST,2,Tutor,2,1,\r\n"
              "\"Smith, \"\"Annie\"\"\",2026-03-05,08:01,ANIMALS.LST,2,Tutor,1,1,\r\n"
              "\"Smith, \"\"Annie\"\"\",2026-03-09,10:05,ANIMALS.LST,2,Test,5,4,80\r\n"
              "\"Smith, \"\"Annie\"\"\",2026-03-20,14:15,ANIMALS.LST,3,Test,5,5,100\r\n");
}

}  // namespace
}  // namespace menu
