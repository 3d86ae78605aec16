// The screen's picture kept from one present to the next. Each update redraws only the parts of
// the picture that look different and says which they are, so that a window redraws and sends
// just those: a glide of two faces costs the faces, not the whole screen, nor a comparison of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/display.h"
#include "platform/frame.h"

namespace platform {

// More pieces than this cost the window system more than they save: they become fewer.
inline constexpr size_t kMaxPictureRects = 64;

class ScreenPicture {
  public:
    // Brings the picture up to date with `display` in the blink phase `blink_on` and returns the
    // rectangles of it that changed, smallest first: none when nothing did; the whole picture at
    // the first update, after a change of mode, palette or background, and after Invalidate. Uses
    // up the graphics screen's record of its changes, so one picture serves one display.
    const std::vector<PixelRect>& Update(Display& display, bool blink_on);
    const IndexedFrame& frame() const { return frame_; }
    void Invalidate() { valid_ = false; }

  private:
    IndexedFrame frame_;
    bool valid_ = false;
    ScreenMode mode_ = ScreenMode::Text;
    int palette_ = 0, background_ = 0;
    std::vector<uint32_t> looks_;  // text mode: each cell's look as drawn
    std::vector<uint8_t> marks_;   // text mode: the cells whose look changed
    std::vector<PixelRect> changed_;
};

// The rectangles that cover the marked cells of a grid `across` x `down` (a byte per cell, row
// by row, 1 when marked, else 0), in pixels of cells cell_w x cell_h. Each band of `band` rows
// gives a rectangle per run of columns with marks, cut down to the rows that hold them: two
// faces far apart are two sets of pieces, not the screen between them, and the still middle of
// a moving face is left out. Past kMaxPictureRects pieces, the bounding boxes of marks that
// touch; past that many boxes, the one box of them all.
std::vector<PixelRect> RectsOfMarkedCells(const uint8_t* marks, int across, int down, int cell_w,
                                          int cell_h, int band);

}  // namespace platform
