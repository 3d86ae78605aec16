// The words a word list file holds, read by the rules both programs apply to any text: empty
// lines and lines starting with an apostrophe are skipped, and the rest is cut at the word
// delimiters. The menu counts and shows them; the tutor keeps those within the word lengths.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace menu {

inline constexpr int kLongestListWord = 36;

// The words in file order whose lengths lie from `min_length` to `max_length`, a caret inside a
// word turned into a blank.
std::vector<std::string> ListWords(std::string_view text, int min_length = 1,
                                   int max_length = kLongestListWord);

// The list's title: its first comment line above the words that says something, without the
// apostrophe and the blanks around; empty when there is none.
std::string ListTitle(std::string_view text);

// The text of a word list of `words`, one a line after a comment line with `title`; blanks inside
// an entry are written as "^", as the tutor reads them.
std::string WordListText(std::string_view title, const std::vector<std::string>& words);

// The list as a list screen names it: "Dolch nouns (DOLCHNN.LST)", or the file name alone.
std::string ShownListName(std::string_view file_name, std::string_view title);

}  // namespace menu
