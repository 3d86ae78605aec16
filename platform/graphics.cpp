// The 320x200 four-colour screen and the drawing statements of the PC's BASIC-style graphics,
// as the programs use them. Every primitive goes through SetPixel, which clips, so nothing is
// ever written outside the screen whatever the coordinates.
#include "platform/graphics.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>

namespace platform {
namespace {

constexpr int kPixelCount = kGraphicsWidth * kGraphicsHeight;

// The programs' coordinates are 16-bit integers; holding every input to that range keeps the
// loops bounded and the arithmetic free of overflow for any int a caller passes.
constexpr int kCoordinateMin = -32768;
constexpr int kCoordinateMax = 32767;
int Coordinate(int value) {
    return std::clamp(value, kCoordinateMin, kCoordinateMax);
}

bool OnScreen(int x, int y) {
    return x >= 0 && x < kGraphicsWidth && y >= 0 && y < kGraphicsHeight;
}

// The 320x200 mode's pixels are not square: a circle's vertical radius is 5/6 of its
// horizontal one, rounded to nearest with halves to even.
constexpr int kAspectNumerator = 5;
constexpr int kAspectDenominator = 6;
int VerticalRadius(int r) {
    const int scaled = r * kAspectNumerator;
    int q = scaled / kAspectDenominator;
    const int rem = scaled % kAspectDenominator;
    if (rem * 2 > kAspectDenominator || (rem * 2 == kAspectDenominator && (q & 1))) ++q;
    return q;
}

constexpr double kFullTurn = 2 * std::numbers::pi;
double NormaliseAngle(double a) {
    a = std::fmod(a, kFullTurn);
    if (a < 0) a += kFullTurn;
    return a;
}

// Calls plot(dx, dy) for every point of the ellipse of radii rx, ry about the origin (midpoint
// algorithm, all four quadrants; a point may come more than once). The outline is 8-connected,
// so a 4-way fill never leaks through it.
template <typename Plot>
void ForEachEllipsePoint(int rx, int ry, Plot plot) {
    auto plot4 = [&](long long x, long long y) {
        plot(static_cast<int>(x), static_cast<int>(y));
        plot(static_cast<int>(-x), static_cast<int>(y));
        plot(static_cast<int>(x), static_cast<int>(-y));
        plot(static_cast<int>(-x), static_cast<int>(-y));
    };
    if (rx == 0 || ry == 0) {
        for (int x = 0; x <= rx; ++x) plot4(x, 0);
        for (int y = 0; y <= ry; ++y) plot4(0, y);
        return;
    }
    const long long a2 = static_cast<long long>(rx) * rx;
    const long long b2 = static_cast<long long>(ry) * ry;
    long long x = 0;
    long long y = ry;
    // Decision values are kept four times over, so that the halves of the midpoints stay integer.
    long long d = 4 * b2 - 4 * a2 * ry + a2;
    while (b2 * x < a2 * y) {
        plot4(x, y);
        ++x;
        if (d < 0) {
            d += 4 * (2 * b2 * x + b2);
        } else {
            --y;
            d += 4 * (2 * b2 * x - 2 * a2 * y + b2);
        }
    }
    d = b2 * (4 * x * x + 4 * x + 1) + 4 * a2 * (y - 1) * (y - 1) - 4 * a2 * b2;
    while (y >= 0) {
        plot4(x, y);
        --y;
        if (d > 0) {
            d += 4 * (a2 - 2 * a2 * y);
        } else {
            ++x;
            d += 4 * (2 * b2 * x - 2 * a2 * y + a2);
        }
    }
}

}  // namespace

int GraphicsImage::StorageWords() const {
    // 4 header bytes (width in bits, height), then each row packed four pixels to the byte.
    const int row_bytes = (2 * width + 7) / 8;
    const int bytes = 4 + row_bytes * height;
    return (bytes + 1) / 2;
}

void Graphics::SetPixel(int x, int y, uint8_t colour) {
    if (!OnScreen(x, y)) return;
    uint8_t& pixel = pixels_[y * kGraphicsWidth + x];
    colour &= 3;
    if (pixel == colour) return;
    pixel = colour;
    changes_[y * kGraphicsPiecesPerRow + x / kGraphicsPieceWidth] = 1;
    ++generation_;
}

void Graphics::Clear(uint8_t colour) {
    colour &= 3;
    if (std::all_of(pixels_.begin(), pixels_.end(), [colour](uint8_t p) { return p == colour; }))
        return;
    pixels_.fill(colour);
    changes_.fill(1);
    ++generation_;
}

uint8_t Graphics::Point(int x, int y) const {
    return OnScreen(x, y) ? pixels_[y * kGraphicsWidth + x] : 0;
}

void Graphics::DrawCell(int left, int top, const std::array<uint8_t, 8>& rows, uint8_t foreground,
                        uint8_t background) {
    constexpr int kCell = 8;
    if (left < 0 || top < 0 || left + kCell > kGraphicsWidth || top + kCell > kGraphicsHeight) {
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x)
                SetPixel(left + x, top + y, (rows[y] & (0x80 >> x)) ? foreground : background);
        return;
    }
    // Each glyph row becomes eight pixel bytes at once: a byte mask per bit pattern selects the
    // foreground bytes, the rest take the background.
    static const std::array<uint64_t, 256> kRowMasks = [] {
        std::array<uint64_t, 256> masks{};
        for (int bits = 0; bits < 256; ++bits) {
            uint8_t bytes[kCell] = {};
            for (int x = 0; x < kCell; ++x)
                if (bits & (0x80 >> x)) bytes[x] = 0xFF;
            std::memcpy(&masks[bits], bytes, sizeof bytes);
        }
        return masks;
    }();
    const uint64_t fg_bytes = uint64_t{0x0101010101010101} * (foreground & 3u);
    const uint64_t bg_bytes = uint64_t{0x0101010101010101} * (background & 3u);
    bool changed = false;
    for (int y = 0; y < kCell; ++y) {
        uint8_t* pixel = &pixels_[(top + y) * kGraphicsWidth + left];
        const uint64_t mask = kRowMasks[rows[y]];
        const uint64_t row = (fg_bytes & mask) | (bg_bytes & ~mask);
        uint64_t old_row;
        std::memcpy(&old_row, pixel, sizeof old_row);
        if (old_row == row) continue;
        changed = true;
        std::memcpy(pixel, &row, sizeof row);
        // A cell off the pieces' grid lies across two of them.
        uint8_t* pieces = &changes_[(top + y) * kGraphicsPiecesPerRow];
        pieces[left / kGraphicsPieceWidth] = 1;
        pieces[(left + kCell - 1) / kGraphicsPieceWidth] = 1;
    }
    if (changed) ++generation_;
}

void Graphics::PSet(int x, int y, uint8_t colour) {
    SetPixel(x, y, colour);
}

void Graphics::Line(int x1, int y1, int x2, int y2, uint8_t colour) {
    x1 = Coordinate(x1);
    y1 = Coordinate(y1);
    x2 = Coordinate(x2);
    y2 = Coordinate(y2);
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1;
    const int sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        SetPixel(x1, y1, colour);
        if (x1 == x2 && y1 == y2) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
}

void Graphics::Box(int x1, int y1, int x2, int y2, uint8_t colour) {
    Line(x1, y1, x2, y1, colour);
    Line(x1, y2, x2, y2, colour);
    Line(x1, y1, x1, y2, colour);
    Line(x2, y1, x2, y2, colour);
}

void Graphics::FilledBox(int x1, int y1, int x2, int y2, uint8_t colour) {
    const int left = std::max(std::min(x1, x2), 0);
    const int right = std::min(std::max(x1, x2), kGraphicsWidth - 1);
    const int top = std::max(std::min(y1, y2), 0);
    const int bottom = std::min(std::max(y1, y2), kGraphicsHeight - 1);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) SetPixel(x, y, colour);
}

void Graphics::Circle(int cx, int cy, int r, uint8_t colour) {
    if (r < 0) return;
    cx = Coordinate(cx);
    cy = Coordinate(cy);
    r = Coordinate(r);
    ForEachEllipsePoint(r, VerticalRadius(r),
                        [&](int dx, int dy) { SetPixel(cx + dx, cy + dy, colour); });
}

void Graphics::Arc(int cx, int cy, int r, uint8_t colour, double start_radians,
                   double end_radians) {
    if (r < 0 || !std::isfinite(start_radians) || !std::isfinite(end_radians)) return;
    cx = Coordinate(cx);
    cy = Coordinate(cy);
    r = Coordinate(r);
    const int ry = VerticalRadius(r);
    const double start = NormaliseAngle(start_radians);
    const double end = NormaliseAngle(end_radians);
    // Counter-clockwise from start to end; an end before the start runs on through angle 0.
    auto within = [&](double a) {
        return start <= end ? a >= start && a <= end : a >= start || a <= end;
    };
    ForEachEllipsePoint(r, ry, [&](int dx, int dy) {
        // The angle is measured on the screen as seen, y upwards, with the ellipse taken back
        // to a circle so that an angle means the same point whatever the aspect.
        const double ux = r ? static_cast<double>(dx) / r : 0.0;
        const double uy = ry ? static_cast<double>(-dy) / ry : 0.0;
        const double a = (dx == 0 && dy == 0) ? start : NormaliseAngle(std::atan2(uy, ux));
        if (within(a)) SetPixel(cx + dx, cy + dy, colour);
    });
}

std::vector<int> Graphics::Region(int x, int y, uint8_t border) const {
    std::vector<int> region;
    if (!OnScreen(x, y) || pixels_[y * kGraphicsWidth + x] == (border & 3)) return region;
    border &= 3;
    std::vector<bool> seen(kPixelCount, false);
    std::vector<int> stack{y * kGraphicsWidth + x};
    seen[stack.back()] = true;
    while (!stack.empty()) {
        const int at = stack.back();
        stack.pop_back();
        region.push_back(at);
        const int px = at % kGraphicsWidth;
        const int py = at / kGraphicsWidth;
        auto visit = [&](int nx, int ny) {
            if (!OnScreen(nx, ny)) return;
            const int n = ny * kGraphicsWidth + nx;
            if (seen[n] || pixels_[n] == border) return;
            seen[n] = true;
            stack.push_back(n);
        };
        visit(px - 1, py);
        visit(px + 1, py);
        visit(px, py - 1);
        visit(px, py + 1);
    }
    return region;
}

void Graphics::Paint(int x, int y, uint8_t colour, uint8_t border) {
    for (int at : Region(x, y, border)) SetPixel(at % kGraphicsWidth, at / kGraphicsWidth, colour);
}

void Graphics::PaintTile(int x, int y, const FillTile& tile, uint8_t border) {
    if (tile.empty()) return;
    // The region is found before anything is painted, so a tile holding the border colour (or
    // the colours already there) cannot stop the fill half-way or send it outside.
    for (int at : Region(x, y, border)) {
        const int px = at % kGraphicsWidth;
        const int py = at / kGraphicsWidth;
        const uint8_t row = tile[py % tile.size()];
        const int shift = 6 - 2 * (px % 4);
        SetPixel(px, py, static_cast<uint8_t>((row >> shift) & 3));
    }
}

void Graphics::Draw(std::string_view macro) {
    size_t i = 0;
    auto skip_blanks = [&] {
        while (i < macro.size() && (macro[i] == ' ' || macro[i] == ';' || macro[i] == '\t')) ++i;
    };
    // A number with an optional sign; `signed_out` tells whether a sign was written.
    auto number = [&](int fallback, bool* signed_out = nullptr) {
        skip_blanks();
        bool negative = false;
        bool has_sign = false;
        if (i < macro.size() && (macro[i] == '+' || macro[i] == '-')) {
            negative = macro[i] == '-';
            has_sign = true;
            ++i;
        }
        skip_blanks();
        if (i >= macro.size() || !std::isdigit(static_cast<unsigned char>(macro[i]))) {
            if (signed_out) *signed_out = has_sign;
            return fallback;
        }
        long value = 0;
        while (i < macro.size() && std::isdigit(static_cast<unsigned char>(macro[i]))) {
            value = std::min(value * 10 + (macro[i] - '0'), static_cast<long>(kCoordinateMax) + 1);
            ++i;
        }
        if (signed_out) *signed_out = has_sign;
        return Coordinate(static_cast<int>(negative ? -value : value));
    };

    bool blind = false;       // B: the next move does not draw
    bool return_pen = false;  // N: the pen comes back after the next move
    auto move_to = [&](int x, int y) {
        x = Coordinate(x);
        y = Coordinate(y);
        if (!blind) Line(pen_x_, pen_y_, x, y, draw_colour_);
        if (!return_pen) {
            pen_x_ = x;
            pen_y_ = y;
        }
        blind = false;
        return_pen = false;
    };

    for (;;) {
        skip_blanks();
        if (i >= macro.size()) break;
        const char command =
            static_cast<char>(std::toupper(static_cast<unsigned char>(macro[i++])));
        int dx = 0;
        int dy = 0;
        switch (command) {
            case 'B':
                blind = true;
                continue;
            case 'N':
                return_pen = true;
                continue;
            case 'C':
                draw_colour_ = static_cast<uint8_t>(number(draw_colour_) & 3);
                continue;
            case 'M': {
                bool relative = false;
                const int x = number(pen_x_, &relative);
                skip_blanks();
                if (i < macro.size() && macro[i] == ',') ++i;
                const int y = number(relative ? 0 : pen_y_);
                // As the PC's BASIC has it, a sign before x makes the move relative to the pen.
                if (relative)
                    move_to(pen_x_ + x, pen_y_ + y);
                else
                    move_to(x, y);
                continue;
            }
            case 'U':
                dy = -1;
                break;
            case 'D':
                dy = 1;
                break;
            case 'L':
                dx = -1;
                break;
            case 'R':
                dx = 1;
                break;
            case 'E':
                dx = 1;
                dy = -1;
                break;
            case 'F':
                dx = 1;
                dy = 1;
                break;
            case 'G':
                dx = -1;
                dy = 1;
                break;
            case 'H':
                dx = -1;
                dy = -1;
                break;
            default:
                number(0);  // an unknown command and its argument are passed over
                continue;
        }
        const int n = number(1);
        move_to(pen_x_ + dx * n, pen_y_ + dy * n);
    }
}

GraphicsImage Graphics::Get(int x1, int y1, int x2, int y2) const {
    // Only the part on the screen is captured: the image cannot hold pixels that do not exist.
    const int left = std::max(std::min(x1, x2), 0);
    const int right = std::min(std::max(x1, x2), kGraphicsWidth - 1);
    const int top = std::max(std::min(y1, y2), 0);
    const int bottom = std::min(std::max(y1, y2), kGraphicsHeight - 1);
    GraphicsImage image;
    if (left > right || top > bottom) return image;
    image.width = right - left + 1;
    image.height = bottom - top + 1;
    image.pixels.reserve(static_cast<size_t>(image.width) * image.height);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) image.pixels.push_back(pixels_[y * kGraphicsWidth + x]);
    return image;
}

void Graphics::Put(int x, int y, const GraphicsImage& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() < static_cast<size_t>(image.width) * image.height)
        return;
    x = Coordinate(x);
    y = Coordinate(y);
    // Row by row over the part on the screen: the faces of an animation are put many times a
    // second. A row is written, and its pieces marked, only where it differs.
    const int left = std::max(x, 0), right = std::min(x + image.width, kGraphicsWidth);
    const int top = std::max(y, 0), bottom = std::min(y + image.height, kGraphicsHeight);
    bool changed = false;
    for (int screen_y = top; screen_y < bottom; ++screen_y) {
        const uint8_t* from =
            &image.pixels[static_cast<size_t>(screen_y - y) * image.width + (left - x)];
        uint8_t* to = &pixels_[screen_y * kGraphicsWidth];
        uint8_t* pieces = &changes_[screen_y * kGraphicsPiecesPerRow];
        for (int screen_x = left; screen_x < right; ++screen_x, ++from) {
            const uint8_t colour = *from & 3;
            if (to[screen_x] == colour) continue;
            to[screen_x] = colour;
            pieces[screen_x / kGraphicsPieceWidth] = 1;
            changed = true;
        }
    }
    if (changed) ++generation_;
}

}  // namespace platform
