// Sharp-bilinear enlargement and the redraw of changed parts only.
#include "platform/backends/sdl/sharp_scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "tests/sdl/vga_colours.h"

namespace platform {
namespace {

using lexi_test::kVga;

IndexedFrame Frame(int width, int height, uint8_t colour) {
    return {width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height, colour)};
}

void Set(IndexedFrame& frame, int x, int y, uint8_t colour) {
    frame.pixels[static_cast<size_t>(y) * frame.width + x] = colour;
}

// A frame with something in every row and column, so that any misplaced pixel shows.
IndexedFrame Pattern(int width, int height) {
    IndexedFrame frame = Frame(width, height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            Set(frame, x, y, static_cast<uint8_t>((x * 7 + y * 3) % 16));
    return frame;
}

std::vector<uint32_t> ScaleAll(SharpScaler& scaler, const IndexedFrame& frame) {
    std::vector<uint32_t> out(static_cast<size_t>(scaler.area_width()) * scaler.area_height());
    scaler.Scale(frame, {0, 0, scaler.area_width(), scaler.area_height()}, out.data(),
                 scaler.area_width());
    return out;
}

TEST(SharpScaler, WholeMultiplesAreNearestNeighbour) {
    const IndexedFrame frame = Pattern(320, 200);
    SharpScaler scaler;
    scaler.Layout(320, 200, 1600, 1200);  // 5 across, 6 down: the 4:3 shape exactly
    const auto out = ScaleAll(scaler, frame);
    for (int y = 0; y < 1200; ++y)
        for (int x = 0; x < 1600; ++x)
            ASSERT_EQ(out[y * 1600 + x], kVga[frame.at(x / 5, y / 6)]) << x << "," << y;
}

TEST(SharpScaler, OneColourStaysOneColourAtAnySize) {
    struct Case {
        int frame_width, frame_height, area_width, area_height;
        const char* note;
    } cases[] = {
        {640, 400, 1280, 960, "text mode in the start window"},
        {320, 200, 1280, 960, "graphics mode"},
        {640, 400, 1000, 750, "odd size"},
        {640, 400, 320, 240, "smaller than the frame"},
        {320, 200, 2880, 2160, "4K full screen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        SharpScaler scaler;
        scaler.Layout(c.frame_width, c.frame_height, c.area_width, c.area_height);
        const auto out = ScaleAll(scaler, Frame(c.frame_width, c.frame_height, 14));
        for (uint32_t pixel : out) ASSERT_EQ(pixel, kVga[14]);
    }
}

TEST(SharpScaler, RedrawingTheChangedPartMatchesAWholeRedraw) {
    struct Case {
        int frame_width, frame_height, area_width, area_height;
        std::vector<std::pair<int, int>> changes;
        const char* note;
    } cases[] = {
        {640, 400, 1280, 960, {{100, 200}}, "one pixel"},
        {640, 400, 1280, 960, {{0, 0}, {639, 399}}, "opposite corners"},
        {640, 400, 1000, 750, {{321, 17}, {322, 18}}, "odd size, on seams"},
        {320, 200, 1280, 960, {{5, 199}}, "bottom row"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        SharpScaler scaler;
        scaler.Layout(c.frame_width, c.frame_height, c.area_width, c.area_height);
        const IndexedFrame before = Pattern(c.frame_width, c.frame_height);
        IndexedFrame after = before;
        for (auto [x, y] : c.changes) Set(after, x, y, static_cast<uint8_t>(15 - after.at(x, y)));
        std::vector<uint32_t> updated = ScaleAll(scaler, before);
        const std::vector<PixelRect> changed = ChangedRects(before, after);
        ASSERT_FALSE(changed.empty());
        for (const PixelRect& rect : changed) {
            const PixelRect dirty = scaler.AreaCovering(rect);
            // A buffer of just the rectangle, as for a window of an unusual format.
            std::vector<uint32_t> piece(static_cast<size_t>(dirty.w) * dirty.h);
            scaler.Scale(after, dirty, piece.data(), dirty.w, dirty.x, dirty.y);
            for (int y = 0; y < dirty.h; ++y)
                std::copy_n(piece.begin() + static_cast<ptrdiff_t>(y) * dirty.w, dirty.w,
                            updated.begin() +
                                static_cast<ptrdiff_t>(dirty.y + y) * scaler.area_width() +
                                dirty.x);
        }
        EXPECT_EQ(updated, ScaleAll(scaler, after));
    }
}

TEST(SharpScaler, ChangedRectsAreTheChangedCells) {
    // 320x200: cells of 8x8.
    const IndexedFrame base = Frame(320, 200, 0);
    auto with = [&](std::vector<std::pair<int, int>> pixels) {
        IndexedFrame f = base;
        for (auto [x, y] : pixels) Set(f, x, y, 1);
        return f;
    };
    using Rects = std::vector<std::tuple<int, int, int, int>>;
    struct Case {
        IndexedFrame after;
        Rects expected;
        const char* note;
    } cases[] = {
        {base, {}, "nothing changed"},
        {with({{3, 2}}), {{0, 0, 8, 8}}, "one pixel: its cell"},
        {with({{3, 2}, {300, 190}}),
         {{0, 0, 8, 8}, {296, 184, 8, 8}},
         "opposite corners: two cells, not the screen between them"},
        {with({{9, 1}, {17, 1}, {9, 12}, {17, 12}}),
         {{8, 0, 16, 16}},
         "a block of four cells: one"},
        {with({{9, 1}, {9, 12}, {25, 12}}),
         {{8, 0, 8, 16}, {24, 8, 8, 8}},
         "a column and a lone cell"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        Rects got;
        for (const PixelRect& r : ChangedRects(base, c.after)) got.emplace_back(r.x, r.y, r.w, r.h);
        EXPECT_EQ(got, c.expected);
    }
    // 640x400 (text): cells of 8x16.
    IndexedFrame text_before = Frame(640, 400, 0), text_after = text_before;
    Set(text_after, 639, 399, 7);
    const std::vector<PixelRect> text = ChangedRects(text_before, text_after);
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(std::tie(text[0].x, text[0].y, text[0].w, text[0].h),
              std::make_tuple(632, 384, 8, 16));

    const std::vector<PixelRect> resized = ChangedRects(base, Frame(4, 4, 0));
    ASSERT_EQ(resized.size(), 1u);
    EXPECT_EQ(resized[0].w, 4) << "a new size is a change everywhere";
}

}  // namespace
}  // namespace platform
