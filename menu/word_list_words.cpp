// Reading and writing the words of a word list.
#include "menu/word_list_words.h"

#include "shared/text_lines.h"
#include "shared/word_list_words.h"

namespace menu {

std::vector<std::string> ListWords(std::string_view text, int min_length, int max_length) {
    std::vector<std::string> words;
    for (std::string_view line : shared::TextLines(text)) {
        if (line.empty() || line.front() == '\'') continue;
        for (std::string& word : shared::LineWords(line)) {
            const int length = static_cast<int>(word.size());
            if (length >= min_length && length <= max_length) words.push_back(std::move(word));
        }
    }
    return words;
}

std::string ListTitle(std::string_view text) {
    for (std::string_view line : shared::TextLines(text)) {
        if (line.empty()) continue;
        // A comment below the words (a page footer) is no title.
        if (line.front() != '\'') break;
        const size_t first = line.find_first_not_of(" \t", 1);
        if (first == std::string_view::npos) continue;
        const size_t last = line.find_last_not_of(" \t");
        return std::string(line.substr(first, last + 1 - first));
    }
    return {};
}

std::string ShownListName(std::string_view file_name, std::string_view title) {
    if (title.empty()) return std::string(file_name);
    return std::string(title) + " (" + std::string(file_name) + ")";
}

std::string WordListText(std::string_view title, const std::vector<std::string>& words) {
    std::string text = "'" + std::string(title) + "\r\n";
    for (std::string entry : words) {
        for (char& c : entry)
            if (c == ' ') c = '^';
        text += entry + "\r\n";
    }
    return text;
}

}  // namespace menu
