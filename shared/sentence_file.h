// The sentence file <list base name>.SEN beside a word list: one line per word, the word, a TAB
// and a sentence of the text the word came from (at most 160 characters), CP437, CR LF. The
// processor writes it; the tutor reads it, and a teacher may edit it by hand.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace shared {

inline constexpr size_t kMaxSentenceLength = 160;

struct SentenceLine {
    std::string word;
    std::string sentence;
};

struct SentenceFile {
    std::vector<SentenceLine> lines;
    int skipped = 0;  // lines that could not be read as a word and its sentence
};

// Every line of a .SEN file's bytes. A line without a TAB, with an empty word or a word holding
// a blank, with a sentence that is empty or longer than 160 characters, or with a control byte
// anywhere (a second TAB included) is skipped and counted; a missing last line end is fine.
SentenceFile ParseSentenceFile(std::string_view bytes);

// "word\tsentence\r\n"
std::string FormatSentenceLine(std::string_view word, std::string_view sentence);
// The same line added to the end of `file`, without a string of its own.
void AppendSentenceLine(std::string& file, std::string_view word, std::string_view sentence);

// The .SEN name beside a word list: the same drive and folder, the base name (at most 8
// characters, as DOS keeps it) and the extension SEN. "C:\LISTS\ANIMALS.LST" gives
// "C:\LISTS\ANIMALS.SEN", "HOLIDAYS" gives "HOLIDAYS.SEN".
std::string SentenceFileName(std::string_view word_list_dos_name);

// The sentence of `word`, or nullptr. Letters are compared without regard to case, and a blank
// in `word` matches the "^" that stands for it in word lists; the first matching line wins.
const std::string* FindSentence(const SentenceFile& file, std::string_view word);

}  // namespace shared
