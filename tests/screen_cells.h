// Screen text lines as the dumps give them (UTF-8), cut into their cells: one text per screen
// character, so that rows can be read by column as the screens are laid out.
#pragma once

#include <string>
#include <vector>

namespace lexi_test {

inline std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    for (size_t i = 0; i < line.size();) {
        const auto lead = static_cast<unsigned char>(line[i]);
        const size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        cells.push_back(line.substr(i, n));
        i += n;
    }
    return cells;
}

// Columns first..last (1-based) of a line, blank past its end.
inline std::string CellColumns(const std::string& line, int first, int last) {
    const std::vector<std::string> cells = Cells(line);
    std::string text;
    for (int c = first; c <= last; ++c)
        text += c <= static_cast<int>(cells.size()) ? cells[static_cast<size_t>(c - 1)] : " ";
    return text;
}

}  // namespace lexi_test
