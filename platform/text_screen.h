// The 80x25 colour text screen's memory: a character byte and an attribute byte per cell.
// Attribute = blink << 7 | (background & 7) << 4 | (foreground & 15), as the adapter reads it.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

inline constexpr int kTextColumns = 80;
inline constexpr int kTextRows = 25;

struct TextCell {
    uint8_t character = ' ';
    uint8_t attribute = 0x07;
};

class TextScreen {
  public:
    // Row and column are 0-based here; the callers' 1-based positions are converted by Display.
    TextCell& at(int row, int column) { return cells_[row * kTextColumns + column]; }
    const TextCell& at(int row, int column) const { return cells_[row * kTextColumns + column]; }

    void Fill(TextCell cell) { cells_.fill(cell); }
    // Moves rows top+1..bottom (0-based, inclusive) up by one and blanks row `bottom` with `blank`.
    void ScrollUp(int top, int bottom, TextCell blank);

  private:
    std::array<TextCell, kTextColumns * kTextRows> cells_{};
};

}  // namespace platform
