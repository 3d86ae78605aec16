// The word list file's layout.
#include "shared/word_list_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "machine/rounding.h"
#include "shared/text_lines.h"

namespace shared {
namespace {

// Lays a word list out as numbered sets on numbered pages, and reads the set size back from such a
// list's header. Begin writes the first header and must run before WriteSets, which sends the
// sets, closes each full page with a footer and opens the next. SetLine, WriteSets and WriteFooter
// share the line count that decides where a page ends. PagedWordListText runs the same layout into
// memory.
constexpr std::string_view kPerSetText = " Words Per Set";
// More digits than any set size a list is numbered by: a line with them is no header's.
constexpr size_t kMostSetSizeDigits = 5;

}  // namespace

std::string CentreText(std::string_view text) {
    // The size becomes a double before the subtraction, so a text over 80 characters gives a
    // negative count, raised to 0 below, not an unsigned wrap. 17 characters give 31.5, so 32
    // blanks; 19 give 30.5, so 30.
    const int64_t blanks =
        machine::RoundHalfEven((kListLineWidth - static_cast<double>(text.size())) / 2.0);
    std::string centred(static_cast<size_t>(std::max<int64_t>(blanks, 0)), ' ');
    centred += text;
    return centred;
}

std::string ShownNumber(int64_t value) {
    const std::string digits = std::to_string(value < 0 ? -value : value);
    return (value < 0 ? "-" : " ") + digits + " ";
}

WordListLayout::WordListLayout(WordListOutput& output, int words_per_set, std::string heading)
    : output_(output), words_per_set_(words_per_set), heading_(std::move(heading)) {}

void WordListLayout::Begin() {
    output_.CheckDisk();
    // WriteHeader starts with an empty line of its own, so the first page opens with two and later
    // pages with one.
    output_.WriteLine("");
    WriteHeader();
}

void WordListLayout::WriteHeader() {
    output_.CheckDisk();
    output_.WriteLine("");
    if (!heading_.empty()) {
        output_.WriteLine("'" + CentreText(heading_));
        output_.WriteLine("");
    }
    output_.WriteLine("'" + CentreText(std::to_string(words_per_set_) + std::string(kPerSetText)));
    output_.WriteLine("");
}

void WordListLayout::WriteFooter() {
    ++page_number_;
    // Header and footer lines are not counted, so the new page starts from 0 although its header
    // comes first.
    page_lines_ = 0;
    output_.CheckDisk();
    output_.WriteLine("");
    output_.WriteLine("");
    output_.WriteLine("'Page" + ShownNumber(page_number_));
    output_.WriteLine("\f");
}

std::string WordListLayout::SetLine(const std::vector<std::string>& words, int set_index) {
    const std::string prefix = "(" + std::to_string(set_index + 1) + ") ";
    std::string text;
    for (int i = 1; i <= words_per_set_; ++i) {
        // With 10 words a set, set index 2 starts at slot 21, which is words[20]. Slots past the
        // end of the list become empty words, each still followed by its blank.
        const int64_t slot = static_cast<int64_t>(words_per_set_) * set_index + i;
        std::string word = slot <= static_cast<int64_t>(words.size()) ? words[slot - 1] : "";
        while (!word.empty() && word.back() == ' ') word.pop_back();
        word += ' ';
        if (i == kWordsOnFirstLine + 1) {
            text += "\r\n";
            text += std::string(prefix.size(), ' ');
            // The continuation travels inside the one returned string, so it is counted here;
            // WriteSets counts just the first line.
            ++page_lines_;
        }
        text += word;
    }
    return prefix + text;
}

int WordListLayout::WriteSets(const std::vector<std::string>& words) {
    // 25 words in sets of 10 give floor(2.4) = 2, so sets 0 to 2. An empty list gives floor(-0.1)
    // = -1, so no set is written and 0 is returned; integer division would truncate to 0 and write
    // one.
    const auto last =
        static_cast<int64_t>(std::floor((static_cast<double>(words.size()) - 1) / words_per_set_));
    for (int64_t s = 0; s <= last; ++s) {
        ++page_lines_;
        const std::string line = SetLine(words, static_cast<int>(s));
        output_.CheckDisk();
        output_.WriteLine(line);
        // Two-line sets can step over the limit: 27 make 54 lines and the 28th makes 56, so a test
        // for equality would miss the page end.
        if (page_lines_ >= kLinesPerPage) {
            WriteFooter();
            WriteHeader();
        }
    }
    if (page_lines_ < kLinesPerPage) {
        while (page_lines_ < kLinesPerPage) {
            output_.WriteLine("");
            ++page_lines_;
        }
        WriteFooter();
    }
    return static_cast<int>(last + 1);
}

namespace {

// The lines gathered in memory; a list in memory has no disk to watch.
class TextOutput : public WordListOutput {
  public:
    void CheckDisk() override {}
    void WriteLine(std::string_view line) override {
        text += line;
        text += "\r\n";
    }
    std::string text;
};

}  // namespace

std::string PagedWordListText(std::string_view heading, const std::vector<std::string>& words,
                              int words_per_set) {
    std::vector<std::string> entries = words;
    // Must come before the layout, since SetLine strips blanks from a word's end and a reader
    // would split the entry at the others.
    for (std::string& entry : entries) std::replace(entry.begin(), entry.end(), ' ', '^');
    TextOutput output;
    // WriteSets divides by the set size, so anything below 1 is raised to 1.
    WordListLayout layout(output, std::max(1, words_per_set), std::string(heading));
    layout.Begin();
    layout.WriteSets(entries);
    return std::move(output.text);
}

std::optional<int> SetSizeLine(std::string_view comment) {
    const size_t first = comment.find_first_not_of(" \t");
    if (first == std::string_view::npos) return std::nullopt;
    const size_t last = comment.find_last_not_of(" \t");
    const std::string_view text = comment.substr(first, last + 1 - first);
    if (text.size() <= kPerSetText.size() ||
        text.substr(text.size() - kPerSetText.size()) != kPerSetText)
        return std::nullopt;
    const std::string_view digits = text.substr(0, text.size() - kPerSetText.size());
    if (digits.size() > kMostSetSizeDigits ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    // One to five digits reach this point, so stoi cannot throw.
    const int size = std::stoi(std::string(digits));
    if (size < 1) return std::nullopt;
    return size;
}

std::optional<int> ListSetSize(std::string_view bytes) {
    for (std::string_view line : TextLines(bytes)) {
        if (line.empty()) continue;
        // The header ends where the words begin.
        if (line.front() != '\'') break;
        if (const std::optional<int> size = SetSizeLine(line.substr(1))) return size;
    }
    return std::nullopt;
}

}  // namespace shared
