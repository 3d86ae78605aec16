// A data folder with learners for the printing tests: records, a word list, score records and
// problem words made by the system's own formatters.
#pragma once

#include <string>
#include <vector>

#include "shared/config_record.h"
#include "shared/problem_words_file.h"
#include "shared/score_records.h"
#include "tests/platform/disk_test_folder.h"

namespace menu::testing {

// Builds the files of one learner, Ann, for tests that need a data folder with a history in it.
// LearnerRecord and Score each fill one record from a few arguments and fixed values; PutAnn turns
// these into bytes and writes them to the folder beside the word list and a settings text. The
// names must agree: ANIMALS.LST stands in the learner record, in the score records and as the
// list's file name.
inline std::string LearnerRecord(const std::string& word_list, int per_set, int min_length = 2,
                                 int max_length = 12) {
    shared::ConfigRecord record;
    record.SetText(shared::cfg::kWordListName, shared::cfg::kWordListNameWidth, word_list);
    record.SetInt(shared::cfg::kWordsPerSet, static_cast<int16_t>(per_set));
    record.SetInt(shared::cfg::kMinWordLength, static_cast<int16_t>(min_length));
    record.SetInt(shared::cfg::kMaxWordLength, static_cast<int16_t>(max_length));
    record.SetInt(shared::cfg::kPuzzleMode, 2);
    // Built from a range, so zero bytes inside the record are copied too instead of ending the
    // string.
    return std::string(record.bytes().begin(), record.bytes().end());
}

inline shared::ScoreRecord Score(const std::string& date, const std::string& time, int set,
                                 int percent, const std::string& grade) {
    shared::ScoreRecord record;
    record.user_name = "Ann";
    record.word_list_name = "ANIMALS.LST";
    record.min_length = 2;
    record.max_length = 12;
    record.set_number = set;
    record.time_text = time;
    record.date_text = date;
    record.percent = percent;
    record.grade_letters = grade;
    record.words_per_set = 5;
    return record;
}

// 25 words make five full sets at 5 a set, and PutAnn scores sets 1 to 3. Their lengths of 3 to 5
// lie within LearnerRecord's default limits of 2 to 12.
inline const std::vector<std::string> kListWords = {
    "cat",   "dog",   "bird",  "fish",  "frog",  "horse", "mouse", "sheep", "goat",
    "duck",  "zebra", "lion",  "tiger", "bear",  "wolf",  "otter", "camel", "llama",
    "panda", "koala", "lemur", "moose", "bison", "hyena", "rhino"};

// Ann: 5 words a set of ANIMALS.LST, three Test-mode sets over three weeks and problem words.
inline void PutAnn(const platform::testing::TestFolder& folder) {
    folder.Put("ANN.CFG", LearnerRecord("ANIMALS.LST", 5));
    std::string list = "' ANIMALS\r\n";
    for (const std::string& word : kListWords) list += word + "\r\n";
    folder.Put("ANIMALS.LST", list);
    folder.Put("ANN.INI", "name=Ann Smith\r\nlowercase=off\r\n");
    // A one-digit hour has a leading blank, so each time is ten characters long.
    folder.Put("ANN.DAT",
               shared::FormatScoreRecord(Score("03-02-2026", " 9:30 A.M.", 1, 60, "C")) +
                   shared::FormatScoreRecord(Score("03-09-2026", "10:05 A.M.", 2, 80, "B")) +
                   shared::FormatScoreRecord(Score("03-20-2026", " 2:15 P.M.", 3, 100, "A+")));
    // "horse" is in both blocks and "sheep" in one, which gives a repeated problem word and a
    // single one. The third set, at 100 percent, has no block.
    folder.Put("ANN.ERR",
               shared::FormatProblemWordsBlock("03-02-2026", " 9:35 A.M.", {"horse", "sheep"}) +
                   shared::FormatProblemWordsBlock("03-09-2026", "10:10 A.M.", {"horse"}));
}

}  // namespace menu::testing
