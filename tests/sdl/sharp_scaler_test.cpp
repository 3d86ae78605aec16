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

// Checks the scaler by comparing whole enlargements with results known in advance and partial
// redraws with whole ones. Frames hold palette indices from 0 to 15, while the output holds 32-bit
// colours, looked up in kVga for comparison. Layout has to run first, because ScaleAll sizes its
// buffer from the area that Layout has set.
IndexedFrame Frame(int width, int height, uint8_t colour) {
    return {width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height, colour)};
}

void Set(IndexedFrame& frame, int x, int y, uint8_t colour) {
    frame.pixels[static_cast<size_t>(y) * frame.width + x] = colour;
}

// A frame with something in every row and column, so that any misplaced pixel shows.
IndexedFrame Pattern(int width, int height) {
    IndexedFrame frame = Frame(width, height, 0);
    // A step across adds 7 and a step down adds 3, modulo 16, so direct neighbours always differ
    // and a shift by one pixel shows. The values repeat every 16 pixels in both directions.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            Set(frame, x, y, static_cast<uint8_t>((x * 7 + y * 3) % 16));
    return frame;
}

std::vector<uint32_t> ScaleAll(SharpScaler& scaler, const IndexedFrame& frame) {
    std::vector<uint32_t> out(static_cast<size_t>(scaler.area_width()) * scaler.area_height());
    // The last argument is the length of a buffer row in pixels. It equals the area's width here
    // because the buffer holds the whole area.
    scaler.Scale(frame, {0, 0, scaler.area_width(), scaler.area_height()}, out.data(),
                 scaler.area_width());
    return out;
}

TEST(SharpScaler, WholeMultiplesAreNearestNeighbour) {
    const IndexedFrame frame = Pattern(320, 200);
    SharpScaler scaler;
    scaler.Layout(320, 200, 1600, 1200);  // 5 across, 6 down: the 4:3 shape exactly
    const auto out = ScaleAll(scaler, frame);
    // Area pixel (7, 13), for example, must show frame pixel (1, 2). The ASSERT stops at the first
    // wrong pixel instead of reporting up to 1,920,000 of them.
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
        // Where an edge falls inside an area pixel, two equal colours are blended, and the result
        // must be that colour exactly, with no rounding loss in any channel.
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
        // 15 - c never equals c for a whole number, so each listed pixel really changes: (100,
        // 200) holds 1300 % 16 = 4 and becomes 11.
        for (auto [x, y] : c.changes) Set(after, x, y, static_cast<uint8_t>(15 - after.at(x, y)));
        // This starts as the old picture and receives only the redrawn pieces, so a dirty
        // rectangle that is too small leaves old pixels behind and fails the comparison at the
        // end.
        std::vector<uint32_t> updated = ScaleAll(scaler, before);
        for (auto [x, y] : c.changes) {
            const PixelRect rect{x, y, 1, 1};
            const PixelRect dirty = scaler.AreaCovering(rect);
            // A buffer of just the rectangle, as for a window of an unusual format.
            std::vector<uint32_t> piece(static_cast<size_t>(dirty.w) * dirty.h);
            // The rectangle stays in area coordinates; the last two arguments say which area pixel
            // the first element of the buffer stands for. The frame already holds all the changes,
            // so pieces that overlap agree whatever their order.
            scaler.Scale(after, dirty, piece.data(), dirty.w, dirty.x, dirty.y);
            // This y counts rows of the piece and hides the changed pixel's y, which rect has
            // already taken.
            for (int y = 0; y < dirty.h; ++y)
                std::copy_n(piece.begin() + static_cast<ptrdiff_t>(y) * dirty.w, dirty.w,
                            updated.begin() +
                                static_cast<ptrdiff_t>(dirty.y + y) * scaler.area_width() +
                                dirty.x);
        }
        EXPECT_EQ(updated, ScaleAll(scaler, after));
    }
}

}  // namespace
}  // namespace platform
