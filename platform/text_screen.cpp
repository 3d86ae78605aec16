// The text screen's memory. Scrolling moves whole cells, characters and attributes together,
// as the adapter's scroll-up service does.
#include "platform/text_screen.h"

#include <algorithm>

namespace platform {

void TextScreen::ScrollUp(int top, int bottom, TextCell blank) {
    top = std::clamp(top, 0, kTextRows - 1);
    bottom = std::clamp(bottom, 0, kTextRows - 1);
    if (top > bottom) return;
    auto row_begin = [this](int row) { return cells_.begin() + row * kTextColumns; };
    std::copy(row_begin(top + 1), row_begin(bottom + 1), row_begin(top));
    std::fill(row_begin(bottom), row_begin(bottom + 1), blank);
}

}  // namespace platform
