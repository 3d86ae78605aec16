// The screen's picture, redrawn where it changed.
#include "platform/screen_picture.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

constexpr int kTextCellWidth = 8;
constexpr int kTextCellHeight = 16;

// A rectangle in cells: columns [c0, c1), rows [r0, r1).
struct CellBox {
    int c0, c1, r0, r1;
    bool live = true;
};

}  // namespace

std::vector<PixelRect> RectsOfMarkedCells(const uint8_t* marks, int across, int down, int cell_w,
                                          int cell_h) {
    std::vector<CellBox> boxes;
    std::vector<size_t> active;  // boxes that reach down to the row above, or to this one
    std::vector<size_t> touched;
    for (int r = 0; r < down; ++r) {
        const uint8_t* row = marks + static_cast<size_t>(r) * across;
        for (int c = 0; c < across;) {
            const void* next = std::memchr(row + c, 1, static_cast<size_t>(across - c));
            if (!next) break;
            c = static_cast<int>(static_cast<const uint8_t*>(next) - row);
            const int a = c;
            while (c < across && row[c]) ++c;
            // The run [a, c) joins every box above or beside it that it touches, corners too.
            touched.clear();
            for (size_t i : active)
                if (boxes[i].live && boxes[i].c0 <= c && a <= boxes[i].c1) touched.push_back(i);
            if (touched.empty()) {
                active.push_back(boxes.size());
                boxes.push_back({a, c, r, r + 1});
                continue;
            }
            CellBox& into = boxes[touched.front()];
            into.c0 = std::min(into.c0, a);
            into.c1 = std::max(into.c1, c);
            into.r1 = r + 1;
            for (size_t k = 1; k < touched.size(); ++k) {
                CellBox& other = boxes[touched[k]];
                into.c0 = std::min(into.c0, other.c0);
                into.c1 = std::max(into.c1, other.c1);
                into.r0 = std::min(into.r0, other.r0);
                other.live = false;
            }
        }
        std::erase_if(active, [&](size_t i) { return !boxes[i].live || boxes[i].r1 != r + 1; });
    }
    std::vector<PixelRect> rects;
    for (const CellBox& b : boxes)
        if (b.live)
            rects.push_back(
                {b.c0 * cell_w, b.r0 * cell_h, (b.c1 - b.c0) * cell_w, (b.r1 - b.r0) * cell_h});
    if (rects.size() > kMaxPictureRects) rects.assign(1, BoundingBox(rects));
    return rects;
}

const std::vector<PixelRect>& ScreenPicture::Update(Display& display, bool blink_on) {
    changed_.clear();
    Graphics& graphics = display.graphics();
    const bool text = display.mode() == ScreenMode::Text;
    const int width = text ? kTextColumns * kTextCellWidth : kGraphicsWidth;
    const int height = text ? kTextRows * kTextCellHeight : kGraphicsHeight;
    const bool whole =
        !valid_ || frame_.width != width || frame_.height != height || display.mode() != mode_ ||
        (!text && (display.palette() != palette_ || display.background() != background_));
    if (whole) {
        frame_.width = width;
        frame_.height = height;
        frame_.pixels.resize(static_cast<size_t>(width) * height);
        mode_ = display.mode();
        palette_ = display.palette();
        background_ = display.background();
        valid_ = true;
        changed_.push_back({0, 0, width, height});
        looks_.assign(static_cast<size_t>(kTextColumns) * kTextRows, 0);
        if (text)
            for (int row = 0; row < kTextRows; ++row)
                for (int column = 0; column < kTextColumns; ++column)
                    looks_[static_cast<size_t>(row) * kTextColumns + column] =
                        display.CellLook(row, column, blink_on);
    } else if (text) {
        marks_.assign(looks_.size(), 0);
        for (int row = 0; row < kTextRows; ++row)
            for (int column = 0; column < kTextColumns; ++column) {
                const size_t at = static_cast<size_t>(row) * kTextColumns + column;
                const uint32_t look = display.CellLook(row, column, blink_on);
                if (look == looks_[at]) continue;
                looks_[at] = look;
                marks_[at] = 1;
            }
        changed_ = RectsOfMarkedCells(marks_.data(), kTextColumns, kTextRows, kTextCellWidth,
                                      kTextCellHeight);
    } else {
        changed_ = RectsOfMarkedCells(graphics.changes().data(), kGraphicsPiecesPerRow,
                                      kGraphicsHeight, kGraphicsPieceWidth, 1);
    }
    graphics.ForgetChanges();
    for (const PixelRect& rect : changed_) display.RenderInto(frame_, rect, blink_on);
    return changed_;
}

}  // namespace platform
