// The sentence file: its reader, its line formatter, its name and the look-up of one word.
#include "shared/sentence_file.h"

#include <algorithm>

#include "shared/text_lines.h"

namespace shared {
namespace {

// Turns the bytes of a sentence file into pairs of word and sentence, writes such pairs as lines,
// and finds the sentence of one word. The parser cuts the bytes with TextLines and copies what it
// keeps, so its result does not depend on the input buffer. The rules for a valid line are applied
// in reading only: whoever formats a line must keep to them if it is to be read back.
constexpr char kSeparator = '\t';
constexpr size_t kMaxBaseNameLength = 8;
constexpr std::string_view kExtension = ".SEN";
constexpr char kStoredBlank = '^';

// Only the letters a to z are folded; accented CP437 letters must match byte for byte.
char Folded(char c) {
    if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
    if (c == ' ') return kStoredBlank;
    return c;
}

}  // namespace

SentenceFile ParseSentenceFile(std::string_view bytes) {
    SentenceFile file;
    for (const std::string_view line : TextLines(bytes)) {
        const size_t tab = line.find(kSeparator);
        if (tab == std::string_view::npos) {
            ++file.skipped;
            continue;
        }
        const std::string_view word = line.substr(0, tab);
        const std::string_view sentence = line.substr(tab + 1);
        if (word.empty() || word.find(' ') != std::string_view::npos || HasControlByte(word) ||
            sentence.empty() || sentence.size() > kMaxSentenceLength || HasControlByte(sentence)) {
            ++file.skipped;
            continue;
        }
        file.lines.push_back({std::string(word), std::string(sentence)});
    }
    return file;
}

std::string FormatSentenceLine(std::string_view word, std::string_view sentence) {
    std::string line;
    AppendSentenceLine(line, word, sentence);
    return line;
}

void AppendSentenceLine(std::string& file, std::string_view word, std::string_view sentence) {
    file += word;
    file += kSeparator;
    file += sentence;
    file += "\r\n";
}

std::string SentenceFileName(std::string_view word_list_dos_name) {
    const size_t folder_end = word_list_dos_name.find_last_of("\\:/");
    const size_t base_start = folder_end == std::string_view::npos ? 0 : folder_end + 1;
    std::string_view base = word_list_dos_name.substr(base_start);
    // Without a dot, find gives npos, the largest size_t, and the minimum is then 8.
    base = base.substr(0, std::min(base.find('.'), kMaxBaseNameLength));
    return std::string(word_list_dos_name.substr(0, base_start)) + std::string(base) +
           std::string(kExtension);
}

// The pointer leads into `file` and holds only while its lines are neither changed nor destroyed.
const std::string* FindSentence(const SentenceFile& file, std::string_view word) {
    for (const SentenceLine& line : file.lines) {
        // Comparing with both ends given makes words of different length unequal: "CAT" does not
        // find "CATS".
        if (std::equal(line.word.begin(), line.word.end(), word.begin(), word.end(),
                       [](char a, char b) { return Folded(a) == Folded(b); }))
            return &line.sentence;
    }
    return nullptr;
}

}  // namespace shared
