// The layout of the word list file that the processor writes: a header of comment lines, the
// words in numbered sets (a second, indented line for words 11 and on), 55 counted lines to a
// page, and page footers ending in a form feed, so that a printed copy shows numbered sets on
// numbered pages while a reader of the file sees nothing but the words.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace listproc {

inline constexpr int kLinesPerPage = 55;
inline constexpr int kWordsOnFirstLine = 10;

// Where the lines go. CheckDisk runs before the first line, each header, each set line and
// each footer, and may end the run.
class WordListOutput {
  public:
    virtual ~WordListOutput() = default;
    virtual void CheckDisk() = 0;
    virtual void WriteLine(std::string_view line) = 0;
};

class WordListLayout {
  public:
    WordListLayout(WordListOutput& output, int words_per_set, std::string input_name);

    // The file's first, empty line and the first header.
    void Begin();
    // Every set of `words` (the last filled with empty words), the padding of the last page and
    // its footer. Returns the number of sets written.
    int WriteSets(const std::vector<std::string>& words);

  private:
    // "(3) cat dog ...": one set line, with its continuation (which counts as a page line of its
    // own) when the set has more than 10 words.
    std::string SetLine(const std::vector<std::string>& words, int set_index);
    void WriteHeader();
    void WriteFooter();

    WordListOutput& output_;
    int words_per_set_ = 10;
    std::string input_name_;
    int page_lines_ = 0;
    int page_number_ = 0;
};

}  // namespace listproc
