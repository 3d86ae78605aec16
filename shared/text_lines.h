// Lines of a text file held in memory, read as the disk reads text: a line ends at CR LF, at a
// lone LF or at a lone CR, and the last line needs no end at all.
#pragma once

#include <string_view>
#include <vector>

namespace shared {

// Views into `bytes`, without their line ends. Text after the last line end is a line too.
std::vector<std::string_view> TextLines(std::string_view bytes);

// A byte below 32 (TAB included) or 127: what a line of text from a person never holds, and
// what a file of another kind, read as text, almost always does.
bool HasControlByte(std::string_view text);

}  // namespace shared
