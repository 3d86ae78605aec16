// The report's figures in plain words, and the paper the locale asks for.
#include "worksheets/progress.h"

#include <gtest/gtest.h>

#include "worksheets/paper.h"
#include "worksheets/progress_from_records.h"

namespace worksheets {
namespace {

// Checks how stored results turn into the figures and sentences of a report, and how a locale name
// selects the paper. At builds one dated score for FigureProgress, which gets them as a
// LearnerProgress and returns summary, average and count. ScorePointOf and AddWordHistory are the
// steps before that, turning score records and word attempts into the learner's data.
ScorePoint At(int year, int month, int day, int minute, int percent) {
    ScorePoint point;
    point.year = year;
    point.month = month;
    point.day = day;
    point.minute_of_day = minute;
    point.percent = percent;
    return point;
}

TEST(Progress, SummaryInPlainWords) {
    struct Case {
        std::vector<ScorePoint> scores;
        const char* summary;
        int average;
    };
    // Scores are put in order of date and minute first: the third row lists 10:00 before 9:00, yet
    // reads from 90% to 60%. Both end days count, so 1 to 13 March is 13 days, and from 14 days on
    // the span is given in weeks; 30 December to 2 February is 35 days, or 5 weeks. Averages round
    // down, 62.5 to 62, and no scores give 0.
    const Case cases[] = {
        {{}, "No Test-mode sets yet.", 0},
        {{At(2026, 3, 15, 600, 80)}, "1 set, on 15 Mar 2026: 80%.", 80},
        {{At(2026, 3, 15, 600, 60), At(2026, 3, 15, 540, 90)},
         "2 sets in 1 day, from 90% to 60%.",
         75},
        {{At(2026, 3, 1, 0, 50), At(2026, 3, 13, 0, 75)},
         "2 sets in 13 days, from 50% to 75%.",
         62},
        {{At(2026, 3, 1, 0, 50), At(2026, 3, 14, 0, 75)},
         "2 sets in 2 weeks, from 50% to 75%.",
         62},
        {{At(2025, 12, 30, 0, 60), At(2026, 2, 2, 0, 90), At(2026, 1, 10, 0, 70)},
         "3 sets in 5 weeks, from 60% to 90%.",
         73},
        {{At(2024, 2, 28, 0, 70), At(2024, 3, 1, 0, 70)}, "2 sets in 3 days, from 70% to 70%.", 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.summary);
        LearnerProgress learner;
        learner.scores = c.scores;
        const ProgressFigures figures = FigureProgress(learner);
        EXPECT_EQ(figures.summary, c.summary);
        EXPECT_EQ(figures.average_percent, c.average);
        EXPECT_EQ(figures.sets, static_cast<int>(c.scores.size()));
    }
}

TEST(Progress, RecordsBecomePointsAtTheirTimeOfDay) {
    struct Case {
        const char* time;
        int minute;
    };
    // Twelve counts as hour 0 of its half of the day: 12:05 A.M. is minute 5, and 12:30 P.M. is
    // 720 + 30 = 750. A time that can't be read gives 0 and leaves the date intact.
    const Case cases[] = {{"10:42 A.M.", 642}, {" 9:05 A.M.", 545}, {"12:05 A.M.", 5},
                          {"12:30 P.M.", 750}, {" 1:15 P.M.", 795}, {"garbage", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        shared::ScoreRecord record;
        record.time_text = c.time;
        record.date_text = "03-15-1991";
        const ScorePoint point = ScorePointOf(record);
        EXPECT_EQ(point.minute_of_day, c.minute);
        EXPECT_EQ(point.year * 10000 + point.month * 100 + point.day, 19910315);
    }
}

TEST(Progress, WrongPositionsFromAnswersAndRefusedLetters) {
    shared::WordHistory history;
    shared::WordAttempt test_mode, tutor_mode, right;
    test_mode.word = "friend";
    // A wrong answer counts once, where it first parts from the word. The third has all six
    // letters right and one too many, hence position 7.
    test_mode.wrong_answers = {"freind", "frend", "friendd"};
    tutor_mode.word = "said";
    tutor_mode.refused_letters = {{3, "e"}, {3, "a"}, {4, "t"}};
    right.word = "cat";
    right.right_first_time = true;
    history.attempts = {test_mode, tutor_mode, right};
    LearnerProgress progress;
    AddWordHistory(progress, history);
    // freind and frend part at 3, friendd at 7; said refused at 3, 3 and 4.
    ASSERT_EQ(progress.wrong_positions.size(), 3u);
    // Two answers and two refused letters make four, and the most frequent position comes first.
    EXPECT_EQ(progress.wrong_positions[0].position, 3);
    EXPECT_EQ(progress.wrong_positions[0].count, 4);
    EXPECT_EQ(progress.wrong_positions[1].position, 4);
    EXPECT_EQ(progress.wrong_positions[2].position, 7);
}

TEST(Paper, LetterForTheTerritoriesThatUseIt) {
    struct Case {
        const char* locale;
        PaperSize paper;
    };
    // The territory must match as a whole, so en_USA is not taken for US. An encoding or modifier
    // after it is ignored, and a name without a territory gives A4.
    const Case cases[] = {
        {"en_US.UTF-8", PaperSize::Letter},
        {"es_MX", PaperSize::Letter},
        {"fr_CA.UTF-8@euro", PaperSize::Letter},
        {"en_GB.UTF-8", PaperSize::A4},
        {"de_DE", PaperSize::A4},
        {"C", PaperSize::A4},
        {"POSIX", PaperSize::A4},
        {"", PaperSize::A4},
        {"en_USA", PaperSize::A4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(PaperForLocale(c.locale), c.paper);
    }
}

}  // namespace
}  // namespace worksheets
