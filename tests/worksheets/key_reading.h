// Reading a word search PDF back: the grid's rows from its text, and whether the answer key's
// band lies over a cell, from the colours of the rendered page around the cell's centre.
#pragma once

#include <glib.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "tests/worksheets/pdf_reading.h"
#include "worksheets/answer_key_page.h"
#include "worksheets/grid_layout.h"

namespace worksheets::testing {

// Lines of the page's text made of at least five single letters with blanks between: the
// grid's rows, each as its letters.
inline std::vector<std::string> GridRowsOf(const std::string& text) {
    std::vector<std::string> rows;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream pieces(line);
        std::string piece, row;
        bool letters_only = true;
        int count = 0;
        while (pieces >> piece) {
            letters_only = letters_only && g_utf8_strlen(piece.c_str(), -1) == 1;
            row += piece;
            ++count;
        }
        if (letters_only && count >= 5) rows.push_back(row);
    }
    return rows;
}

inline bool IsBandFill(const Rgb& c) {
    const auto near = [](int value, double share) { return std::abs(value - share * 255) <= 12; };
    return near(c.red, kBandFill.red) && near(c.green, kBandFill.green) &&
           near(c.blue, kBandFill.blue);
}

inline constexpr int kRingPoints = 16;
// A banded cell shows the fill on much of the ring, less where a large letter's ink crosses it;
// a cell outside every band shows none at all.
inline constexpr int kBandedAtLeast = kRingPoints / 4;

// Band-coloured pixels of 16 on a ring around the cell's centre, a quarter of a cell out: clear
// of the letter's ink in the middle, well inside any band over the cell, and well away from a
// band over a neighbour (a diagonal one passes 0.71 of a cell from the centre).
inline int BandPixelsAround(const Image& image, int dpi, const GridLayout& grid, int row,
                            int column) {
    const double scale = dpi / 72.0;
    int band = 0;
    for (int i = 0; i < kRingPoints; ++i) {
        const double angle = 2 * std::numbers::pi * i / kRingPoints;
        const double x = (grid.centre_x(column) + 0.25 * grid.cell * std::cos(angle)) * scale;
        const double y = (grid.centre_y(row) + 0.25 * grid.cell * std::sin(angle)) * scale;
        band += IsBandFill(image.at(static_cast<int>(x), static_cast<int>(y))) ? 1 : 0;
    }
    return band;
}

}  // namespace worksheets::testing
