// The PC's character generator: every one of the 256 code page 437 glyphs as 8x8 cells (the
// 320x200 graphics mode) and 8x16 cells (the 80x25 text mode). The bitmaps are taken at build
// time from a Debian console font with a Unicode table; the few glyphs it lacks are drawn here.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

// Row r of a glyph; bit 7 is the leftmost pixel.
using Glyph8x8 = std::array<uint8_t, 8>;
using Glyph8x16 = std::array<uint8_t, 16>;

const Glyph8x8& FontGlyph8x8(uint8_t c);
const Glyph8x16& FontGlyph8x16(uint8_t c);

}  // namespace platform
