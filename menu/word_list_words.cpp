// Reading the words of a word list.
#include "menu/word_list_words.h"

namespace menu {
namespace {

constexpr std::string_view kDelimiters = "1234567890 ,;:().?!#@$&*+=/[]\\~|`<>{}%_";

bool IsDelimiter(char c) {
    return kDelimiters.find(c) != std::string_view::npos || c == '\t' || c == '"' || c == '\0' ||
           c == '\f' || c == '\b';
}

}  // namespace

std::vector<std::string> ListWords(std::string_view text, int min_length, int max_length) {
    std::vector<std::string> words;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (end < text.size() && text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
        if (line.empty() || line.front() == '\'') continue;
        size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && IsDelimiter(line[i])) ++i;
            const size_t word_start = i;
            while (i < line.size() && !IsDelimiter(line[i])) ++i;
            const int length = static_cast<int>(i - word_start);
            if (length > 0 && length >= min_length && length <= max_length)
                words.emplace_back(line.substr(word_start, i - word_start));
        }
    }
    return words;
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
