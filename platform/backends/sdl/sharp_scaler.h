// Enlarges the adapter's picture to the 4:3 area of the window, the sharp-bilinear way.
//
// Both pictures, 640x400 (text) and 320x200 (graphics), are 16:10 in pixels but filled a 4:3
// tube, so their pixels are taller than wide and no whole-number scale fits the area exactly.
// The picture is enlarged by nearest neighbour to the largest whole multiple that fits (across
// and down separately), then linearly filtered for the last fraction: pixel edges stay crisp
// while every row and column keeps the same size, which nearest neighbour to a fractional size
// cannot do (some rows come out a pixel taller and glyphs look uneven). Only the seams between
// enlarged pixels are ever blended; in a 1600x1200 area nothing is.
//
// Done on the processor, one rectangle at a time, so that a blinking cursor redraws a few
// hundred pixels rather than the window, and a waiting program stays idle without a GPU.
#pragma once

#include <cstddef>  // frame.h uses size_t without including it
#include <cstdint>
#include <vector>

#include "platform/frame.h"

namespace platform {

// The 4:3 area of a window of window_width x window_height pixels that the picture fills,
// centred between black bars.
PixelRect PictureArea(int window_width, int window_height);

class SharpScaler {
  public:
    // Sets up for frames of frame_width x frame_height shown in an area of area_width x
    // area_height pixels.
    void Layout(int frame_width, int frame_height, int area_width, int area_height);
    int area_width() const { return area_width_; }
    int area_height() const { return area_height_; }

    // The area's pixels that depend on the frame's pixels in `frame_rect`.
    PixelRect AreaCovering(const PixelRect& frame_rect) const;

    // Writes the area's pixels in `area_rect` as 0xRRGGBB into `out`, one row of the area every
    // `out_pitch` pixels, with out[0] the area's pixel (out_x, out_y): its top left, or the
    // rectangle's own top left for a buffer of just the rectangle.
    void Scale(const IndexedFrame& frame, const PixelRect& area_rect, uint32_t* out, int out_pitch,
               int out_x = 0, int out_y = 0);

  private:
    // For each area column (row): the two frame columns (rows) it lies between and the weight
    // of the second, 0-256. The weight is 0 except at the seams between enlarged pixels.
    struct Tap {
        int first = 0;
        int second = 0;
        int weight = 0;
    };
    static std::vector<Tap> Taps(int frame_size, int area_size);

    int frame_width_ = 0, frame_height_ = 0;
    int area_width_ = 0, area_height_ = 0;
    std::vector<Tap> columns_, rows_;
    bool columns_exact_ = false;   // no column blended: the area's width is a whole multiple
    std::vector<int> column_end_;  // past the last area column that shows each frame column
    std::vector<uint32_t> rgb_;    // one frame row's colours
    std::vector<uint32_t> row_a_, row_b_;
};

}  // namespace platform
