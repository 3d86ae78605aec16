#include "shared/word_list_words.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "machine/machine.h"
#include "shared/text_lines.h"
#include "shared/word_list_file.h"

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

bool WordListReader::NextLine(std::vector<std::string>& words) {
    words.clear();
    if (!file_.ReadLine(line_, machine::kMaxTextBytes, &WordDelimiters())) return false;
    // Every later piece of an over-long line follows its first piece's choice, whatever
    // character it begins with.
    if (!piece_of_line_) skip_line_ = line_.empty() || line_[0] == '\'';
    piece_of_line_ = file_.line_continues();
    if (!skip_line_) words = LineWords(line_);
    return true;
}

platform::DiskResult<WordListReader> OpenWordList(platform::Pc& pc, const std::string& dos_name) {
    platform::DiskResult<platform::TextReader> file = pc.disk().OpenRead(dos_name);
    if (!file) return file.error();
    return WordListReader(std::move(*file));
}

WordListReader WordListOfBytes(std::string_view bytes) {
    // A memory stream, so that lines end and long lines are cut exactly as in a file on disk.
    // An empty list needs none (and fmemopen takes no empty buffer).
    if (bytes.empty()) return WordListReader(platform::TextReader());
    std::FILE* file = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "r");
    if (file == nullptr) return WordListReader(platform::TextReader());
    return WordListReader(platform::TextReader(file, static_cast<int64_t>(bytes.size())));
}

namespace {

// Every word of the reader's lines within the limits, at most `capacity` of them.
std::vector<std::string> WordsWithin(WordListReader& list, WordLimits limits, size_t capacity) {
    std::vector<std::string> words;
    std::vector<std::string> line_words;
    while (words.size() < capacity && list.NextLine(line_words)) {
        for (std::string& word : line_words) {
            const int length = static_cast<int>(word.size());
            if (length < limits.min_length || length > limits.max_length) continue;
            words.push_back(std::move(word));
            if (words.size() == capacity) break;
        }
    }
    return words;
}

}  // namespace

std::optional<std::vector<std::string>> ReadWordListWords(platform::Pc& pc,
                                                          const std::string& dos_name,
                                                          WordLimits limits, size_t capacity) {
    platform::DiskResult<WordListReader> list = OpenWordList(pc, dos_name);
    if (!list) return std::nullopt;
    std::vector<std::string> words = WordsWithin(*list, limits, capacity);
    if (list->failed()) return std::nullopt;
    return words;
}

std::vector<std::string> WordListBytesWords(std::string_view bytes, WordLimits limits) {
    WordListReader list = WordListOfBytes(bytes);
    return WordsWithin(list, limits, SIZE_MAX);
}

std::string ListTitle(std::string_view bytes) {
    for (std::string_view line : TextLines(bytes)) {
        if (line.empty()) continue;
        // A comment below the words (a page footer) is no title.
        if (line.front() != '\'') break;
        const size_t first = line.find_first_not_of(" \t", 1);
        if (first == std::string_view::npos) continue;
        const size_t last = line.find_last_not_of(" \t");
        const std::string_view text = line.substr(first, last + 1 - first);
        // The paged layout's "10 Words Per Set" says how the sets are numbered, not what the
        // list holds.
        if (SetSizeLine(text)) continue;
        return std::string(text);
    }
    return {};
}

std::string WordListText(std::string_view title, const std::vector<std::string>& words) {
    std::string text = "'" + std::string(title) + "\r\n";
    for (std::string entry : words) {
        std::replace(entry.begin(), entry.end(), ' ', '^');
        text += entry + "\r\n";
    }
    return text;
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
