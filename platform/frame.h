// A picture of the screen as colour numbers 0-15: what the backends show and the dumps save.
#pragma once

#include <algorithm>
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

// A rectangle of pixels: of a frame, or of the area of the window that shows it.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
};

// The smallest rectangle that holds all of `rects` (none: an empty one).
inline PixelRect BoundingBox(const std::vector<PixelRect>& rects) {
    if (rects.empty()) return {};
    PixelRect all = rects.front();
    for (const PixelRect& r : rects) {
        const int x1 = std::max(all.x + all.w, r.x + r.w), y1 = std::max(all.y + all.h, r.y + r.h);
        all.x = std::min(all.x, r.x);
        all.y = std::min(all.y, r.y);
        all.w = x1 - all.x;
        all.h = y1 - all.y;
    }
    return all;
}

}  // namespace platform
