// The grade of a finished set and the 105-byte score record that Test mode appends to the
// user's <user>.DAT file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tutor {

class Tutor;

inline constexpr int kScoreRecordLength = 105;
inline constexpr int64_t kMaxScoreRecords = 9999;

struct Grade {
    std::string phrase;   // an "A+", a "B", ... with the double quotes
    std::string letters;  // A+, A, B, C, D or F
    int box_right = 0;    // right edge of the box drawn around the grade line
    bool poor = false;    // D and F get the low tone instead of the fanfare
};

// The grade for `errors` problem words in a set of `words_per_set`, the thresholds scaled by
// a tenth of the set size and rounded halves to even (so a 5-word set has no A and no D).
Grade GradeFor(int errors, int words_per_set);

// Words right at the first go, in per cent, with the per-word share taken as a whole number
// (20, 10 or 5) as the original sum was done.
int PercentScore(int errors, int words_per_set);

struct ScoreFields {
    std::string user_name;
    std::string word_list_name;
    int min_length = 0;
    int max_length = 0;
    int set_number = 0;
    std::string time_text;  // 10 characters, e.g. "10:42 A.M."
    std::string date_text;  // MM-DD-YYYY
    int percent = 0;
    std::string grade_letters;
    int words_per_set = 0;
};

// The record exactly as it goes to the file: blank-padded fixed fields, zero bytes at the end.
std::string BuildScoreRecord(const ScoreFields& fields);

// A user's file that cannot be written (a read-only folder, a host error): the tutor says so
// and goes back to the menu program, rather than carrying on as if the set had been saved.
[[noreturn]] void StopCannotWrite(Tutor& tutor, std::string_view dos_name);

// <data directory><first 8 characters of the user name>.DAT
std::string ScoreFileName(std::string_view data_directory, std::string_view user_name);

// How many records a file of this length is taken to hold. A damaged file whose length is not
// a multiple of the record counts its fragment as a record when it is more than half of one.
int64_t ScoreRecordCount(int64_t length_bytes);

}  // namespace tutor
