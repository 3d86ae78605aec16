// The words of a word list file as the tutor takes them: lines that are empty or start with an
// apostrophe are comments, the word delimiters cut the rest into words, a caret inside a word
// stands for a blank, and only words within the learner's length limits count. Set k of w words
// is words (k - 1)·w to k·w - 1 of them. The menu program's worksheets read sets by these rules
// so that a sheet shows exactly the words the tutor drills.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// Every word of the file within the limits, in file order, at most `capacity` of them;
// nothing when the file cannot be read.
std::optional<std::vector<std::string>> ReadWordListWords(platform::Pc& pc,
                                                          const std::string& dos_name,
                                                          WordLimits limits, size_t capacity);

// The number of whole sets of `per_set` words.
int WholeSets(size_t words, int per_set);
// Set `set` (from 1); empty when there is no such whole set.
std::vector<std::string> SetWords(const std::vector<std::string>& words, int per_set, int set);

}  // namespace shared
