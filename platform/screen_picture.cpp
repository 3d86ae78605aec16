// The screen's picture, redrawn where it changed.
#include "platform/screen_picture.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

constexpr int kTextCellWidth = 8;
constexpr int kTextCellHeight = 16;
// The graphics screen's changes are gathered by bands of this many rows: a glyph's height.
constexpr int kGraphicsBand = 8;

// A rectangle in cells: columns [c0, c1), rows [r0, r1).
struct CellBox {
    int c0, c1, r0, r1;
    bool live = true;
};

// Calls run(a, c) for each run [a, c) of marked cells in `row`.
template <typename Run>
void ForEachRun(const uint8_t* row, int across, Run run) {
    for (int c = 0; c < across;) {
        const void* next = std::memchr(row + c, 1, static_cast<size_t>(across - c));
        if (!next) return;
        c = static_cast<int>(static_cast<const uint8_t*>(next) - row);
        const int a = c;
        while (c < across && row[c]) ++c;
        run(a, c);
    }
}

bool AnyMarked(const uint8_t* row, int from, int to) {
    return std::memchr(row + from, 1, static_cast<size_t>(to - from)) != nullptr;
}

// The runs of marked cells along bands of `band` rows, each cut down to the rows of the band
// that it holds marks in, and continued downwards where the band below has the same run
// starting at its top: close to the marked cells themselves, in few pieces.
std::vector<CellBox> BandBoxes(const uint8_t* marks, int across, int down, int band) {
    std::vector<CellBox> boxes;
    std::vector<uint8_t> any(static_cast<size_t>(across));
    std::vector<size_t> open, next_open;  // boxes that reach the bottom of the band above
    for (int top = 0; top < down; top += band) {
        const int bottom = std::min(top + band, down);
        std::fill(any.begin(), any.end(), 0);
        for (int r = top; r < bottom; ++r) {
            const uint8_t* row = marks + static_cast<size_t>(r) * across;
            for (int c = 0; c < across; ++c) any[c] |= row[c];
        }
        next_open.clear();
        ForEachRun(any.data(), across, [&](int a, int c) {
            int r0 = top, r1 = bottom;
            while (!AnyMarked(marks + static_cast<size_t>(r0) * across, a, c)) ++r0;
            while (!AnyMarked(marks + static_cast<size_t>(r1 - 1) * across, a, c)) --r1;
            for (size_t i : open) {
                CellBox& above = boxes[i];
                if (above.c0 == a && above.c1 == c && r0 == top) {
                    above.r1 = r1;
                    if (r1 == bottom) next_open.push_back(i);
                    return;
                }
            }
            if (r1 == bottom) next_open.push_back(boxes.size());
            boxes.push_back({a, c, r0, r1});
        });
        std::swap(open, next_open);
    }
    return boxes;
}

// The bounding boxes of marked cells that touch, corners too: fewer pieces than BandBoxes, but
// with more cells in them that did not change.
std::vector<CellBox> TouchingBoxes(const uint8_t* marks, int across, int down) {
    std::vector<CellBox> boxes;
    std::vector<size_t> active;  // boxes that reach down to the row above, or to this one
    std::vector<size_t> touched;
    for (int r = 0; r < down; ++r) {
        const uint8_t* row = marks + static_cast<size_t>(r) * across;
        ForEachRun(row, across, [&](int a, int c) {
            // The run [a, c) joins every box above or beside it that it touches, corners too.
            touched.clear();
            for (size_t i : active)
                if (boxes[i].live && boxes[i].c0 <= c && a <= boxes[i].c1) touched.push_back(i);
            if (touched.empty()) {
                active.push_back(boxes.size());
                boxes.push_back({a, c, r, r + 1});
                return;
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
        });
        std::erase_if(active, [&](size_t i) { return !boxes[i].live || boxes[i].r1 != r + 1; });
    }
    std::erase_if(boxes, [](const CellBox& b) { return !b.live; });
    return boxes;
}

}  // namespace

std::vector<PixelRect> RectsOfMarkedCells(const uint8_t* marks, int across, int down, int cell_w,
                                          int cell_h, int band) {
    std::vector<CellBox> boxes = BandBoxes(marks, across, down, std::max(band, 1));
    if (boxes.size() > kMaxPictureRects) boxes = TouchingBoxes(marks, across, down);
    std::vector<PixelRect> rects;
    for (const CellBox& b : boxes)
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
                                      kTextCellHeight, 1);
    } else {
        changed_ = RectsOfMarkedCells(graphics.changes().data(), kGraphicsPiecesPerRow,
                                      kGraphicsHeight, kGraphicsPieceWidth, 1, kGraphicsBand);
    }
    graphics.ForgetChanges();
    // The small pieces first: a typed letter or the cursor, the answer to a key, reaches the
    // window before the larger pieces of an animation sent with it.
    std::stable_sort(changed_.begin(), changed_.end(),
                     [](const PixelRect& a, const PixelRect& b) { return a.w * a.h < b.w * b.h; });
    for (const PixelRect& rect : changed_) display.RenderInto(frame_, rect, blink_on);
    return changed_;
}

}  // namespace platform
