// Direct writes into the text screen's cells, as the routines that wrote the adapter's memory
// did: characters and attributes land at once, the cursor stays where it is, and control bytes
// are stored as their glyphs.
#include <algorithm>

#include "machine/machine.h"

namespace machine {
namespace {

// Display combination code 08h: a VGA with an analogue colour display, the emulated adapter.
// The retrace pacing belonged to the plain colour graphics adapter (class 3) and is not needed.
constexpr int kAdapterClassVgaColour = 8;
constexpr int kKeepAttribute = 0xFF;
constexpr int kScreenCells = platform::kTextColumns * platform::kTextRows;

void StoreCell(platform::TextCell& cell, uint8_t character, int attribute) {
    cell.character = character;
    if ((attribute & 0xFF) != kKeepAttribute) cell.attribute = static_cast<uint8_t>(attribute);
}

// The cursor's cell counted from the start of screen memory (0-based).
int CursorCell(platform::Pc& pc) {
    const auto& display = pc.display();
    return (display.cursor_row() - 1) * platform::kTextColumns + (display.cursor_column() - 1);
}

}  // namespace

int MakeAttribute(int foreground, int background) {
    return (foreground & 16) * 8 + (foreground & 15) + (background & 7) * 16;
}

int DetectVideo(platform::Pc& /*pc*/) {
    return kAdapterClassVgaColour;
}

void WriteAtCursor(platform::Pc& pc, std::string_view text, int attribute) {
    DetectVideo(pc);
    platform::TextScreen& cells = pc.display().text_cells();
    // Text running past the last row went into unseen memory on the PC; here it stops there.
    int cell = CursorCell(pc);
    for (const char c : text) {
        if (cell < 0 || cell >= kScreenCells) break;
        StoreCell(cells.at(cell / platform::kTextColumns, cell % platform::kTextColumns),
                  static_cast<uint8_t>(c), attribute);
        ++cell;
    }
}

void ClearToLineEnd(platform::Pc& pc, int attribute) {
    DetectVideo(pc);
    platform::TextScreen& cells = pc.display().text_cells();
    const int row = pc.display().cursor_row() - 1;
    if (row < 0 || row >= platform::kTextRows) return;
    for (int column = pc.display().cursor_column() - 1; column < platform::kTextColumns; ++column)
        if (column >= 0) StoreCell(cells.at(row, column), ' ', attribute);
}

void PaintAttributes(platform::Pc& pc, int top, int left, int bottom, int right, int attribute) {
    DetectVideo(pc);
    // A reversed rectangle made the 8-bit counts wrap and paint up to 256 rows or columns of
    // memory on the PC; it paints nothing here, and cells off the screen are left alone.
    if (top > bottom || left > right) return;
    platform::TextScreen& cells = pc.display().text_cells();
    const int first_row = std::max(top, 1), last_row = std::min(bottom, platform::kTextRows);
    const int first_column = std::max(left, 1);
    const int last_column = std::min(right, platform::kTextColumns);
    for (int row = first_row; row <= last_row; ++row)
        for (int column = first_column; column <= last_column; ++column)
            cells.at(row - 1, column - 1).attribute = static_cast<uint8_t>(attribute);
}

}  // namespace machine
