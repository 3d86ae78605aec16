// The word list file, read and written in this one place: lines that are empty or start with an
// apostrophe are comments, the word delimiters cut the rest into words, a caret inside a word
// stands for a blank, and only words within the learner's length limits count. Set k of w words
// is words (k - 1)·w to k·w - 1 of them. The tutor, the menu program and its worksheets all read
// lists through WordListReader, so that a screen or a sheet shows exactly the words the tutor
// drills.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/disk_files.h"
#include "platform/pc.h"

namespace shared {

namespace word_list_detail {

inline constexpr std::string_view kPunctuationDelimiters =
    "1234567890 ,;:().?!#@$&*+=/[]\\~|`<>{}%_";
inline constexpr std::string_view kControlDelimiters{"\t\"\0\f\b", 5};

constexpr std::array<bool, 256> MakeDelimiterTable() {
    std::array<bool, 256> table{};
    for (char c : kPunctuationDelimiters) table[static_cast<unsigned char>(c)] = true;
    for (char c : kControlDelimiters) table[static_cast<unsigned char>(c)] = true;
    return table;
}

inline constexpr std::array<bool, 256> kDelimiters = MakeDelimiterTable();

}  // namespace word_list_detail

// The digits, blank and punctuation of the word list format plus TAB, '"', NUL, FF and BS.
// Inline: the processor asks it of every byte of its text.
inline bool IsWordDelimiter(unsigned char c) {
    return word_list_detail::kDelimiters[c];
}

// Every word delimiter as a table, for the readers that cut an over-long line after one.
inline const std::array<bool, 256>& WordDelimiters() {
    return word_list_detail::kDelimiters;
}

// The words of one line that is not a comment, carets turned into blanks.
std::vector<std::string> LineWords(std::string_view line);

struct WordLimits {
    int min_length = 0;
    int max_length = 0;
};

// The longest word the menu program counts when no learner's limits apply.
inline constexpr int kLongestListWord = 36;

// A word list read a line at a time. The tutor takes its words so, playing its tune and looking
// at the keyboard between lines; everyone else through the whole-list readers below.
class WordListReader {
  public:
    explicit WordListReader(platform::TextReader file) : file_(std::move(file)) {}

    // The words of the next line, carets turned into blanks; none for a comment line or an
    // empty one. False at the end of the file. A line longer than the PC's line limit comes in
    // pieces, a call each, and only its first piece can make it a comment.
    bool NextLine(std::vector<std::string>& words);
    bool failed() const { return file_.failed(); }
    void Close() { file_.Close(); }

  private:
    platform::TextReader file_;
    std::string line_;
    bool piece_of_line_ = false;
    bool skip_line_ = false;
};

platform::DiskResult<WordListReader> OpenWordList(platform::Pc& pc, const std::string& dos_name);
// A list whose bytes are already in memory (an edited list, a bundled one), read by the same
// rules line for line; `bytes` must outlive the reader.
WordListReader WordListOfBytes(std::string_view bytes);

// Every word of the file within the limits, in file order, at most `capacity` of them;
// nothing when the file cannot be read.
std::optional<std::vector<std::string>> ReadWordListWords(platform::Pc& pc,
                                                          const std::string& dos_name,
                                                          WordLimits limits, size_t capacity);

// The words of a list's bytes whose lengths lie within `limits`, in file order.
std::vector<std::string> WordListBytesWords(std::string_view bytes,
                                            WordLimits limits = {1, kLongestListWord});

// The list's title: its first comment line above the words that says something (other than the
// paged layout's "10 Words Per Set"), without the apostrophe and the blanks around; empty when
// there is none.
std::string ListTitle(std::string_view bytes);

// The bytes of a word list of `words`, one a line after a comment line with `title`; blanks
// inside an entry are written as "^", as the list is read. (The processor's paged layout, which
// the list editor writes too, is shared/word_list_file.h.)
std::string WordListText(std::string_view title, const std::vector<std::string>& words);

// The number of whole sets of `per_set` words.
int WholeSets(size_t words, int per_set);
// Set `set` (from 1); empty when there is no such whole set.
std::vector<std::string> SetWords(const std::vector<std::string>& words, int per_set, int set);

}  // namespace shared
