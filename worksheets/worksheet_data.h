// What the pages are drawn from: plain data, every text in UTF-8, gathered by the callers (the
// tutor for its puzzle, the menu program for the rest) so that a page can be drawn, and tested,
// without a program run or a disk.
#pragma once

#include <string>
#include <vector>

namespace worksheets {

// The lines at the top of every page.
struct PageHeading {
    std::string learner;
    std::string word_list;
    int set = 0;  // 0: the page covers every set
    std::string date;
};

struct PrintStyle {
    bool lowercase = false;    // the letters of puzzles and sheets in lower case
    bool large_print = false;  // larger letters, fewer per page
};

// A hidden word on the printed page: cells counted from 0, rows from the top, columns from the
// left; each step moves by (step_row, step_column), each -1, 0 or +1.
struct PlacedWord {
    std::string word;
    int row = 0;
    int column = 0;
    int step_row = 0;
    int step_column = 0;
    int length = 0;
};

struct WordSearch {
    int size = 0;                    // the grid is size x size
    std::vector<std::string> cells;  // row by row, one character each
    std::vector<PlacedWord> words;   // the words hidden, in any order
    bool diagonal = false;           // words may run along the diagonals
    bool backwards = false;          // words may read backwards
    const std::string& cell(int row, int column) const { return cells[row * size + column]; }
};

// One score record as the report uses it.
struct ScorePoint {
    int year = 0;
    int month = 0;
    int day = 0;
    int minute_of_day = 0;
    std::string word_list;
    int set = 0;
    int words_per_set = 0;
    int percent = 0;
    std::string grade;
};

struct WordCount {
    std::string word;
    int count = 0;
};

// Letter position within a word (from 1) and how often a letter there went wrong.
struct PositionCount {
    int position = 0;
    int count = 0;
};

// A letter of the words (upper case) and how often it went wrong.
struct LetterCount {
    char letter = 0;
    int count = 0;
};

// What the word history tells of the learner's words, where one is kept.
struct WordStates {
    bool kept = false;
    int learning = 0;
    int mastered = 0;
    std::vector<std::string> mastered_this_month;  // as the lists write them, in history order
    std::vector<LetterCount> wrong_letters;        // most often first
};

// The learner's line of the class at a glance, every figure as it is printed.
struct GlanceFigures {
    std::string mode = "-";               // "Tutor" or "Test"
    std::string last_set = "-";           // the day of the last set of either mode
    std::string last_test_percent = "-";  // "80%"
    std::string due = "-";                // words due today; "-" without a word history
    std::string mastered = "-";
    // No set of either mode, no problem word, no word history: no page of their own.
    bool nothing_to_report = false;
};

// The Tutor-mode sets the word history knows of (the tutor keeps no score for them).
struct TutorPractice {
    int sets = 0;
    std::string last_day;  // as the pages print a day
    int last_words = 0;
    int last_right_first_time = 0;
};

struct LearnerProgress {
    std::string learner;
    std::string word_list;
    std::vector<ScorePoint> scores;              // in the order they were written
    int skipped_scores = 0;                      // damaged records left out
    std::vector<WordCount> missed;               // most missed first
    int skipped_problem_lines = 0;               // damaged lines of the problem words file left out
    std::vector<PositionCount> wrong_positions;  // empty when nothing tells them
    WordStates word_states;
    GlanceFigures glance;
    TutorPractice tutor_practice;
};

}  // namespace worksheets
