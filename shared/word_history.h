// A learner's word history: <data directory><first 8 of the user name>.HIS, one line per word
// attempt, so that a word missed on Monday and spelled right on Tuesday is known to be learnt.
// CSV with a header line (a spreadsheet opens it), code page 437, CR LF, appended after each set.
//
//   date,time,list,set,mode,word,right_first_time,wrong_answers,refused_letters
//   12-23-2026,09:14:05,DEMO.LST,3,Test,because,N,becuse;becaus,
//   12-23-2026,09:15:40,DEMO.LST,3,Tutor,friend,N,,3:e;4:i
//
// word: as word lists write it, a blank as '^'. wrong_answers: each answer typed in Test mode that
// was not the word, in order; refused_letters: in Tutor mode each refused key as position:letter
// (position from 1). Within both, ';' separates items and '\' escapes a ';', ':' or '\' that was
// typed. Fields holding a comma, a quote or a line end are quoted as spreadsheets expect.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace shared {

enum class DrillMode { Tutor, Test };

struct RefusedLetter {
    int position = 0;  // from 1
    std::string letter;
    bool operator==(const RefusedLetter&) const = default;
};

struct WordAttempt {
    std::string date;  // MM-DD-YYYY, the tutor's own clock
    std::string time;  // HH:MM:SS
    std::string word_list;
    int set = 0;
    DrillMode mode = DrillMode::Tutor;
    std::string word;
    bool right_first_time = false;
    std::vector<std::string> wrong_answers;
    std::vector<RefusedLetter> refused_letters;
    bool operator==(const WordAttempt&) const = default;
};

struct WordHistory {
    std::vector<WordAttempt> attempts;  // in the file's order
    int skipped = 0;                    // lines that could not be read (a torn last line, say)
};

inline constexpr std::string_view kHistoryHeader =
    "date,time,list,set,mode,word,right_first_time,wrong_answers,refused_letters";

// <data directory><first 8 of the user name>.HIS
std::string HistoryFileName(std::string_view data_directory, std::string_view user_name);

// One line with its CR LF.
std::string FormatHistoryLine(const WordAttempt& attempt);
// What to append for a set: the header first when the file is new (or empty).
std::string FormatHistoryBlock(const std::vector<WordAttempt>& attempts, bool file_is_new);
// Every readable line; the header, blank lines and lines that cannot be read are not attempts
// (the unreadable ones are counted).
WordHistory ParseHistory(std::string_view text);

// The history read line by line as its bytes come, each attempt handed on as soon as its line is
// whole, so that a reader keeps what it makes of the attempts and never the attempts themselves:
// years of history cost the memory of one line. Reads exactly as ParseHistory does.
class HistoryReader {
  public:
    using Take = std::function<void(WordAttempt&&)>;
    explicit HistoryReader(Take take) : take_(std::move(take)) {}

    // The file's next bytes, cut anywhere.
    void Feed(std::string_view bytes);
    // The file's end.
    void Finish();

    int attempts() const { return attempts_; }
    int skipped() const { return skipped_; }

  private:
    void Line(std::string_view line, bool ended);

    Take take_;
    std::string partial_;        // the start of a line that the last bytes cut
    bool partial_long_ = false;  // ... which grew past any line that can be read
    bool after_cr_ = false;      // the last bytes ended on a CR, whose LF may come next
    std::vector<std::string> fields_;
    int attempts_ = 0;
    int skipped_ = 0;
};

}  // namespace shared
