// Cutting the input text into the words of the word list: the reading rules that both programs
// apply to every line (comment lines, the word delimiters) and the processor's own choice of
// words, lower-cased and 2 to 36 characters long.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "listproc/run_state.h"

namespace listproc {

inline constexpr int kMinWordLength = 2;
inline constexpr int kMaxWordLength = 36;
// Parsing stops when fewer bytes than this remain in the word store.
inline constexpr int64_t kLowStoreBytes = 2000;
// The store is measured only every tenth word taken, since that test was the costly one.
inline constexpr int64_t kStoreCheckEvery = 10;

// The digits, blank and punctuation of the word list format plus TAB, '"', NUL, FF and BS.
bool IsWordDelimiter(unsigned char c);

// The next word of the line given, or, when `text` is empty, of the line given last; A-Z come
// back as a-z. Empty when the line has no more words.
std::string NextWord(WordCutter& cutter, std::string_view text);

bool IsCommentOrEmpty(std::string_view line);

// Reads the open input file to its end (or until the word list or the store is full) into the
// word list, with the progress bar at `row`, `column`.
void ParseInput(RunState& state, int row, int column, int64_t total);

}  // namespace listproc
