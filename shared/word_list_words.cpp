#include "shared/word_list_words.h"

#include <algorithm>

#include "machine/machine.h"

namespace shared {

std::vector<std::string> LineWords(std::string_view line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsWordDelimiter(static_cast<unsigned char>(line[i]))) ++i;
        const size_t start = i;
        while (i < line.size() && !IsWordDelimiter(static_cast<unsigned char>(line[i]))) ++i;
        if (i == start) break;
        std::string word(line.substr(start, i - start));
        std::replace(word.begin(), word.end(), '^', ' ');
        words.push_back(std::move(word));
    }
    return words;
}

std::optional<std::vector<std::string>> ReadWordListWords(platform::Pc& pc,
                                                          const std::string& dos_name,
                                                          WordLimits limits, size_t capacity) {
    auto file = pc.disk().OpenRead(dos_name);
    if (!file) return std::nullopt;
    std::vector<std::string> words;
    std::string line;
    // An over-long line comes in pieces; only its first piece can make it a comment.
    bool piece_of_line = false;
    bool skip_line = false;
    while (words.size() < capacity &&
           file->ReadLine(line, machine::kMaxTextBytes, &WordDelimiters())) {
        if (!piece_of_line) skip_line = line.empty() || line[0] == '\'';
        piece_of_line = file->line_continues();
        if (skip_line) continue;
        for (std::string& word : LineWords(line)) {
            const int length = static_cast<int>(word.size());
            if (length < limits.min_length || length > limits.max_length) continue;
            words.push_back(std::move(word));
            if (words.size() == capacity) break;
        }
    }
    if (file->failed()) return std::nullopt;
    return words;
}

int WholeSets(size_t words, int per_set) {
    if (per_set <= 0) return 0;
    return static_cast<int>(words / static_cast<size_t>(per_set));
}

std::vector<std::string> SetWords(const std::vector<std::string>& words, int per_set, int set) {
    if (set < 1 || set > WholeSets(words.size(), per_set)) return {};
    const auto from = words.begin() + static_cast<std::ptrdiff_t>(set - 1) * per_set;
    return std::vector<std::string>(from, from + per_set);
}

}  // namespace shared
