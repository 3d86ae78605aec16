// The word list file's layout.
#include "listproc/word_list_file.h"

#include <cmath>
#include <cstdint>

#include "listproc/text_format.h"

namespace listproc {

// Lays the words out as numbered sets on pages and sends the lines to output_. Begin writes the
// opening header and has to run before WriteSets, which closes each full page with a footer and
// starts the next with a header. SetLine and WriteSets both advance page_lines_, which counts set
// lines and padding but not header or footer lines; WriteFooter resets it.
WordListLayout::WordListLayout(WordListOutput& output, int words_per_set, std::string input_name)
    : output_(output), words_per_set_(words_per_set), input_name_(std::move(input_name)) {}

void WordListLayout::Begin() {
    output_.CheckDisk();
    output_.WriteLine("");
    WriteHeader();
}

void WordListLayout::WriteHeader() {
    output_.CheckDisk();
    output_.WriteLine("");
    output_.WriteLine("'" + CentreText("Words Processed From " + input_name_));
    output_.WriteLine("");
    output_.WriteLine("'" + CentreText(std::to_string(words_per_set_) + " Words Per Set"));
    output_.WriteLine("");
}

void WordListLayout::WriteFooter() {
    ++page_number_;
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
        const int64_t slot = static_cast<int64_t>(words_per_set_) * set_index + i;
        // With 10 words per set, 11 words leave slots 12 to 20 empty, and each still adds one
        // blank to the second set.
        std::string word = slot <= static_cast<int64_t>(words.size()) ? words[slot - 1] : "";
        while (!word.empty() && word.back() == ' ') word.pop_back();
        word += ' ';
        if (i == kWordsOnFirstLine + 1) {
            text += "\r\n";
            text += std::string(prefix.size(), ' ');
            // Both lines leave in a single WriteLine call, so the second is counted here.
            ++page_lines_;
        }
        text += word;
    }
    return prefix + text;
}

int WordListLayout::WriteSets(const std::vector<std::string>& words) {
    // Floor, not integer division: with no words and 10 per set, -0.1 becomes -1, so the loop
    // writes nothing and 0 is returned.
    const auto last =
        static_cast<int64_t>(std::floor((static_cast<double>(words.size()) - 1) / words_per_set_));
    for (int64_t s = 0; s <= last; ++s) {
        ++page_lines_;
        const std::string line = SetLine(words, static_cast<int>(s));
        output_.CheckDisk();
        output_.WriteLine(line);
        // A two-line set can take the count from 54 to 56, stepping over 55.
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

}  // namespace listproc
