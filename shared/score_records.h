// The score record file <user>.DAT: one fixed-length record per set finished in Test mode,
// appended by the tutor, read by whoever shows a learner's scores. Text fields are padded with
// blanks on the right and cut at their width; numbers are plain decimal digits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace shared {

inline constexpr int kScoreRecordLength = 105;
inline constexpr int64_t kMaxScoreRecords = 9999;

struct ScoreRecord {
    std::string user_name;       // the capitalised form the tutor greets with
    std::string word_list_name;  // as the configuration record holds it
    int min_length = 0;          // the word length range the set was drawn with
    int max_length = 0;
    int set_number = 0;         // its first three digits: 1234 is kept as 123
    std::string time_text;      // 10 characters, e.g. "10:42 A.M." or " 9:30 A.M."
    std::string date_text;      // MM-DD-YYYY
    int percent = 0;            // words right at the first go
    std::string grade_letters;  // A+, A, B, C, D or F
    int words_per_set = 0;
};

// The record exactly as it goes to the file: blank-padded fixed fields, the 15 bytes that are
// never written left as zero bytes.
std::string FormatScoreRecord(const ScoreRecord& record);

struct ScoreRecords {
    std::vector<ScoreRecord> records;  // in file order
    int skipped = 0;                   // records that could not be read, a torn last one included
};

// Every record of a .DAT file's bytes. A record that is not one the tutor could have written
// (fields that are no number, no date or no grade, binary bytes in its text, a torn end) is
// counted in `skipped` and the rest are read on: one damaged record never costs the others.
// Text fields come back without their padding blanks; the time text keeps its leading blank.
ScoreRecords ParseScoreRecords(std::string_view bytes);

// <data directory><first 8 characters of the user name>.DAT
std::string ScoreFileName(std::string_view data_directory, std::string_view user_name);

// How many records a file of this length is taken to hold. A damaged file whose length is not
// a multiple of the record counts its fragment as a record when it is more than half of one.
int64_t ScoreRecordCount(int64_t length_bytes);

}  // namespace shared
