// The sixteen colours of the PC's colour adapter and the two four-colour palettes of its 320x200
// mode. Figures from the adapter's technical reference.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

inline constexpr int kColourCount = 16;

// 0xRRGGBB of colour numbers 0-15 (6 is brown, not dark yellow).
inline constexpr std::array<uint32_t, kColourCount> kColourRgb = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Colours 1-3 of the 320x200 mode at low intensity: palette 0 is green, red, brown; palette 1 is
// cyan, magenta, light grey ("white"). Colour 0 is the selected background.
inline constexpr std::array<std::array<uint8_t, 3>, 2> kGraphicsPalettes = {{{2, 4, 6}, {3, 5, 7}}};

}  // namespace platform
