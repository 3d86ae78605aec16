// A learner's files, as their readers below the programs hand them over, turned into what the
// progress report is drawn from: score records as chart points, problem words as counts of the
// words missed most, and, where a word history is kept, the letter positions most often wrong.
#pragma once

#include "shared/problem_words_file.h"
#include "shared/score_records.h"
#include "shared/word_history.h"
#include "worksheets/worksheet_data.h"

namespace worksheets {

inline constexpr size_t kWrongPositionsShown = 5;
inline constexpr size_t kWrongLettersShown = 5;

ScorePoint ScorePointOf(const shared::ScoreRecord& record);
// The whole records in file order, and how many were skipped.
void AddScoreRecords(LearnerProgress& progress, const shared::ScoreRecords& records);
// Each problem word with how many sets it was missed in, most first.
void AddProblemWords(LearnerProgress& progress, const shared::ProblemWordsFile& file);
// The letter positions (from 1) where attempts went wrong: where each wrong answer first parts
// from the word, and where each refused letter stood; the most frequent first.
void AddWordHistory(LearnerProgress& progress, const shared::WordHistory& history);
// How many words are learning and mastered, the words mastered in the month of `today` (a day
// number) up to it, and the letters most often wrong.
void AddWordStates(LearnerProgress& progress, const shared::WordHistory& history, int today);

}  // namespace worksheets
