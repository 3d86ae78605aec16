// The word list file as the processor lays it out, and as the menu's list editor writes it
// too: a header of comment lines, the words in numbered sets (a second, indented line for words
// 11 and on), 55 counted lines to a page, and page footers ending in a form feed, so that a
// printed copy shows numbered sets on numbered pages while a reader of the file sees nothing but
// the words (shared/word_list_words.h reads it).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shared {

inline constexpr int kLinesPerPage = 55;
inline constexpr int kWordsOnFirstLine = 10;
// The sets the layout numbers when nothing says how many words a set has.
inline constexpr int kUsualWordsPerSet = 10;
// The page the layout centres its header lines on.
inline constexpr int kListLineWidth = 80;

// The text preceded by (80 - length) / 2 blanks, rounded half to even; a text wider than the
// line gets no blanks rather than failing, as the DOS program did on a long file name.
std::string CentreText(std::string_view text);
// " 42 " (a negative number keeps its sign in place of the leading blank: "-3 ").
std::string ShownNumber(int64_t value);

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
    // `heading` is the first comment line of every page's header ("Words Processed From
    // STORY.TXT", a list's title); an empty one leaves that line out.
    WordListLayout(WordListOutput& output, int words_per_set, std::string heading);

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
    int words_per_set_ = kUsualWordsPerSet;
    std::string heading_;
    int page_lines_ = 0;
    int page_number_ = 0;
};

// The whole file of `words` in the layout, CR LF after every line, in sets of `words_per_set`
// (1 or more), headed by `heading`; a blank inside an entry is written as "^", as the list is
// read.
std::string PagedWordListText(std::string_view heading, const std::vector<std::string>& words,
                              int words_per_set = kUsualWordsPerSet);

// The set size of a header's "10 Words Per Set" line (a comment line's text after its
// apostrophe, blanks around allowed); nothing for any other line.
std::optional<int> SetSizeLine(std::string_view comment);
// The set size that the first header of a list's bytes gives, if it has one.
std::optional<int> ListSetSize(std::string_view bytes);

}  // namespace shared
