// Splitting text into lines, and the test for binary bytes in a line.
#include "shared/text_lines.h"

#include <algorithm>

namespace shared {

// Cuts text held in memory into lines and tests text for control bytes. Empty lines are kept:
// "A\r\n\r\nB" gives "A", "" and "B".
std::vector<std::string_view> TextLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = bytes.size();
        lines.push_back(bytes.substr(start, end - start));
        if (end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n') ++end;
        start = end + 1;
    }
    return lines;
}

bool HasControlByte(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        // Where char is signed, bytes above 127 would otherwise be negative and count as below 32.
        const auto u = static_cast<unsigned char>(c);
        return u < 32 || u == 127;
    });
}

}  // namespace shared
