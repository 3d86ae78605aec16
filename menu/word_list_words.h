// How the menu's list screens name a word list: by its title, with the file name beside it.
// The file itself is read and written by shared/word_list_words.h.
#pragma once

#include <string>
#include <string_view>

namespace menu {

// The list as a list screen names it: "Dolch nouns (DOLCHNN.LST)", or the file name alone.
std::string ShownListName(std::string_view file_name, std::string_view title);

}  // namespace menu
