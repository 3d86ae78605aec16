// The character generator's glyphs; the tables themselves are generated at build time from the
// console fonts (tools/fontgen.cpp).
#include "platform/font.h"

namespace platform {
namespace font_data {
extern const std::array<Glyph8x8, 256> kGlyphs8x8;
extern const std::array<Glyph8x16, 256> kGlyphs8x16;
}  // namespace font_data

const Glyph8x8& FontGlyph8x8(uint8_t c) {
    return font_data::kGlyphs8x8[c];
}
const Glyph8x16& FontGlyph8x16(uint8_t c) {
    return font_data::kGlyphs8x16[c];
}

}  // namespace platform
