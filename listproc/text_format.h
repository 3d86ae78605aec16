// How the processor lays out text on its screen and in its word list files: centred lines,
// numbers shown with a blank on each side as the PC's BASIC printed them, and capitals.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "shared/word_list_file.h"

namespace listproc {

inline constexpr int kLineWidth = shared::kListLineWidth;

// Centred as the word list file's header is, and numbers as it shows them.
using shared::CentreText;
using shared::ShownNumber;
// Seconds as BASIC prints a single-precision number: at most 7 significant digits, no zero
// before the point, no trailing zeros, no point for whole numbers (.05, 1.5, 2).
std::string ShortestNumber(double value);
// The text left-aligned in a field of `width` characters: padded with blanks or cut.
std::string FitField(std::string_view text, int width);

}  // namespace listproc
