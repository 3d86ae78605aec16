// A picture of the screen as colour numbers 0-15: what the backends show and the dumps save.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

struct IndexedFrame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // row-major colour numbers 0-15 (see colours.h)

    uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

}  // namespace platform
