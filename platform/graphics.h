// The 320x200 four-colour graphics screen (the colour adapter's medium-resolution mode) and the
// drawing statements that the programs use on it: points, lines, boxes, circles and arcs, flood
// fill with a colour or a tile, the draw macro language, and capture and put of rectangles.
// Pixels hold the colour numbers 0-3; which real colours they show is the palette's business
// (Display). Every primitive clips at the screen's edges and never writes outside it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr int kGraphicsWidth = 320;
inline constexpr int kGraphicsHeight = 200;
// Changes are kept by pieces of rows this many pixels wide.
inline constexpr int kGraphicsPieceWidth = 8;
inline constexpr int kGraphicsPiecesPerRow = kGraphicsWidth / kGraphicsPieceWidth;

// A captured rectangle. Its size in 16-bit words is what the adapter's image format needs:
// 2 words of header plus ceil(2 * width / 8) bytes per row (see StorageWords). Only the part of
// the rectangle that lies on the screen is captured.
struct GraphicsImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // colour numbers 0-3, row-major

    // Size of this image in the PC's format, in 16-bit words (a 55x47 face: 331, well within
    // the 615-word buffers the programs keep for one; the whole screen: 8002).
    int StorageWords() const;
};

// A fill tile: one byte per pixel row, four pixels per byte, the leftmost in bits 7-6. Row y of
// the screen uses byte (y mod length); tiles line up with a grid from (0, 0).
using FillTile = std::vector<uint8_t>;

class Graphics {
  public:
    void Clear(uint8_t colour = 0);
    uint8_t Point(int x, int y) const;  // 0 outside the screen
    void PSet(int x, int y, uint8_t colour);

    // Both end points are drawn.
    void Line(int x1, int y1, int x2, int y2, uint8_t colour);
    void Box(int x1, int y1, int x2, int y2, uint8_t colour);        // outline
    void FilledBox(int x1, int y1, int x2, int y2, uint8_t colour);  // inside and outline

    // Circle of horizontal radius r and vertical radius round(r * 5/6), so that it looks round on
    // a 4:3 display. An arc runs counter-clockwise on the screen from `start` to `end` radians,
    // angle 0 at three o'clock and pi/2 at twelve.
    void Circle(int cx, int cy, int r, uint8_t colour);
    void Arc(int cx, int cy, int r, uint8_t colour, double start_radians, double end_radians);

    // Flood fill, 4-way, from the seed through every pixel that is not `border`. A seed that is
    // already the border colour fills nothing.
    void Paint(int x, int y, uint8_t colour, uint8_t border);
    // The same region filled with a tile. Spans that already match the tile are not entered
    // again, so that the fill ends even where the tile holds the background colour.
    void PaintTile(int x, int y, const FillTile& tile, uint8_t border);

    // The draw macro language: "BM x,y" moves the pen without drawing; "R n", "L n", "D n",
    // "U n" draw n + 1 pixels and leave the pen on the last one; "C n" sets the colour until
    // changed. Upper or lower case; blanks and ";" between commands are skipped. The pen and the
    // colour (3 at start) persist between calls. Unknown commands are skipped. As in the PC's
    // BASIC, "M +x,y" or "M -x,y" (a sign before x) moves relative to the pen, "B" before any
    // move leaves it undrawn, "N" brings the pen back after it, and E F G H draw diagonally.
    void Draw(std::string_view macro);

    // Capture of the rectangle between two corners (both included), and put with its top-left
    // corner at (x, y), replacing what is there. Parts outside the screen are clipped.
    GraphicsImage Get(int x1, int y1, int x2, int y2) const;
    // An 8x8 character cell with its top-left corner at (left, top): bit 7 of rows[y] is the
    // leftmost pixel of row y, drawn in `foreground`, the other pixels in `background`. Text is
    // printed cell by cell, so this is the hot path of every screen that writes much text.
    void DrawCell(int left, int top, const std::array<uint8_t, 8>& rows, uint8_t foreground,
                  uint8_t background);
    void Put(int x, int y, const GraphicsImage& image);

    const std::array<uint8_t, kGraphicsWidth * kGraphicsHeight>& pixels() const { return pixels_; }

    // Counts every change to the pixels, so that a presenter can tell when to redraw.
    uint64_t generation() const { return generation_; }

    // Where the pixels changed since ForgetChanges: a byte per piece of a row (kGraphicsPieceWidth
    // pixels), row by row, 1 where a pixel of the piece took another colour, else 0. A presenter
    // redraws just these pieces instead of comparing the whole screen.
    using Changes = std::array<uint8_t, kGraphicsPiecesPerRow * kGraphicsHeight>;
    const Changes& changes() const { return changes_; }
    void ForgetChanges() { changes_.fill(0); }

  private:
    // The one writer of pixels: clips, and counts a change only when the pixel changes.
    void SetPixel(int x, int y, uint8_t colour);
    // Offsets of the pixels reachable 4-way from (x, y) without crossing `border`.
    std::vector<int> Region(int x, int y, uint8_t border) const;

    std::array<uint8_t, kGraphicsWidth * kGraphicsHeight> pixels_{};
    int pen_x_ = 160;
    int pen_y_ = 100;
    uint8_t draw_colour_ = 3;
    uint64_t generation_ = 0;
    Changes changes_{};
};

}  // namespace platform
