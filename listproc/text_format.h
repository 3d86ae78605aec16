// How the processor lays out text on its screen and in its word list files: centred lines,
// numbers shown with a blank on each side as the PC's BASIC printed them, and capitals.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace listproc {

inline constexpr int kLineWidth = 80;

// The text preceded by (80 - length) / 2 blanks, rounded half to even; a text wider than the
// line gets no blanks rather than failing, as the DOS program did on a long file name.
std::string CentreText(std::string_view text);
// " 42 " (a negative number keeps its sign in place of the leading blank: "-3 ").
std::string ShownNumber(int64_t value);
// Seconds as BASIC prints a single-precision number: at most 7 significant digits, no zero
// before the point, no trailing zeros, no point for whole numbers (.05, 1.5, 2).
std::string ShortestNumber(double value);
// The text left-aligned in a field of `width` characters: padded with blanks or cut.
std::string FitField(std::string_view text, int width);

}  // namespace listproc
