// Naming a word list on the menu's screens.
#include "menu/word_list_words.h"

namespace menu {

std::string ShownListName(std::string_view file_name, std::string_view title) {
    if (title.empty()) return std::string(file_name);
    return std::string(title) + " (" + std::string(file_name) + ")";
}

}  // namespace menu
