// The colour adapter: both screen modes, the cursor and the text window, printing as the PC's
// BASIC prints, and the two views the backends and dumps take of the screen.
#include "platform/display.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "platform/colours.h"
#include "platform/cp437.h"
#include "platform/font.h"

namespace platform {
namespace {

constexpr int kGraphicsColumns = kGraphicsWidth / 8;
constexpr int kGraphicsCellSize = 8;
constexpr int kTextCellWidth = 8;
constexpr int kTextCellHeight = 16;
constexpr int kTextFrameWidth = kTextColumns * kTextCellWidth;  // 640
constexpr int kTextFrameHeight = kTextRows * kTextCellHeight;   // 400
constexpr uint8_t kGraphicsTextColour = 3;
constexpr uint8_t kBlinkBit = 0x80;
constexpr int kLastScanLine = kTextCellHeight - 1;
constexpr char32_t kReplacementCharacter = 0xFFFD;

// Bytes 0 and 255 look exactly like the blank, and the graphics screen cannot tell them apart
// from it, so every dump shows all three as a blank.
char32_t DumpCharacter(uint8_t c) {
    return (c == 0 || c == 0xFF) ? U' ' : Cp437ToUnicode(c);
}

uint64_t GlyphMask(const Glyph8x8& glyph) {
    uint64_t mask = 0;
    for (uint8_t row : glyph) mask = (mask << 8) | row;
    return mask;
}

// Every glyph of the 8x8 font by its pixels, for reading the graphics screen back as text. The
// font generator guarantees that no two characters share a glyph, blanks apart.
const std::unordered_map<uint64_t, uint8_t>& GlyphsByMask() {
    static const std::unordered_map<uint64_t, uint8_t> table = [] {
        std::unordered_map<uint64_t, uint8_t> t;
        for (int c = 1; c < 256; ++c) {
            const uint64_t mask = GlyphMask(FontGlyph8x8(static_cast<uint8_t>(c)));
            if (mask != 0) t.emplace(mask, static_cast<uint8_t>(c));
        }
        return t;
    }();
    return table;
}

void TrimTrailingBlanks(std::string& line) {
    const size_t end = line.find_last_not_of(' ');
    line.erase(end == std::string::npos ? 0 : end + 1);
}

}  // namespace

Display::Display() {
    Clear();
}

void Display::SetMode(ScreenMode mode) {
    mode_ = mode;
    window_top_ = 1;
    window_bottom_ = kTextRows;
    Clear();
}

void Display::SetTextColours(int foreground, int background) {
    foreground &= 31;
    background &= 7;
    const uint8_t blink = foreground & 16 ? kBlinkBit : 0;
    text_attribute_ = static_cast<uint8_t>(blink | background << 4 | (foreground & 15));
}

void Display::SetBackground(int colour) {
    background_ = colour & 15;
    ++generation_;
}

void Display::SetPalette(int palette) {
    palette_ = palette & 1;
    ++generation_;
}

void Display::Clear() {
    if (mode_ == ScreenMode::Text)
        text_.Fill({' ', text_attribute_});
    else
        graphics_.Clear(0);
    cursor_row_ = window_top_;
    cursor_column_ = 1;
    wrap_pending_ = false;
    ++generation_;
}

void Display::SetTextWindow(int top, int bottom) {
    top = std::clamp(top, 1, kTextRows);
    bottom = std::clamp(bottom, 1, kTextRows);
    if (top > bottom) return;  // an empty window would leave printing nowhere to go
    window_top_ = top;
    window_bottom_ = bottom;
    cursor_row_ = top;
    cursor_column_ = 1;
    wrap_pending_ = false;
    ++generation_;
}

void Display::Locate(int row, int column) {
    cursor_row_ = std::clamp(row, 1, kTextRows);
    cursor_column_ = std::clamp(column, 1, columns());
    wrap_pending_ = false;
    ++generation_;
}

void Display::SetCursorShape(int start_line, int end_line) {
    cursor_start_line_ = std::clamp(start_line, 0, kLastScanLine);
    cursor_end_line_ = std::clamp(end_line, 0, kLastScanLine);
    ++generation_;
}

void Display::Print(std::string_view cp437, bool newline) {
    for (char c : cp437) PutCharacter(static_cast<uint8_t>(c));
    if (newline) NewLine();
}

void Display::NewLine() {
    // A wrap still pending is taken by this new line, so that a full row followed by a new line
    // moves down one row, not two.
    wrap_pending_ = false;
    cursor_column_ = 1;
    if (cursor_row_ == window_bottom_) {
        ScrollWindow();
    } else if (cursor_row_ < kTextRows) {
        ++cursor_row_;
    } else {
        // Below a window that ends higher up (the cursor was placed on the last row): the text
        // goes on at the window's bottom, which scrolls.
        cursor_row_ = window_bottom_;
        ScrollWindow();
    }
    ++generation_;
}

void Display::PutCharacter(uint8_t c) {
    if (wrap_pending_) NewLine();
    const int row = cursor_row_ - 1;
    const int column = cursor_column_ - 1;
    if (mode_ == ScreenMode::Text) {
        text_.at(row, column) = {c, text_attribute_};
    } else {
        graphics_.DrawCell(column * kGraphicsCellSize, row * kGraphicsCellSize, FontGlyph8x8(c),
                           kGraphicsTextColour, 0);
    }
    // The cursor stays in the last column until the next byte comes, as the PC's BASIC does.
    if (cursor_column_ == columns())
        wrap_pending_ = true;
    else
        ++cursor_column_;
    ++generation_;
}

void Display::ScrollWindow() {
    if (mode_ == ScreenMode::Text) {
        text_.ScrollUp(window_top_ - 1, window_bottom_ - 1, {' ', text_attribute_});
    } else {
        const int top = (window_top_ - 1) * kGraphicsCellSize;
        const int bottom = window_bottom_ * kGraphicsCellSize - 1;
        if (bottom - top >= kGraphicsCellSize)
            graphics_.Put(0, top,
                          graphics_.Get(0, top + kGraphicsCellSize, kGraphicsWidth - 1, bottom));
        graphics_.FilledBox(0, bottom - kGraphicsCellSize + 1, kGraphicsWidth - 1, bottom, 0);
    }
    ++generation_;
}

IndexedFrame Display::Render(bool blink_on) const {
    IndexedFrame frame;
    frame.width = mode_ == ScreenMode::Graphics ? kGraphicsWidth : kTextFrameWidth;
    frame.height = mode_ == ScreenMode::Graphics ? kGraphicsHeight : kTextFrameHeight;
    frame.pixels.resize(static_cast<size_t>(frame.width) * frame.height);
    RenderInto(frame, {0, 0, frame.width, frame.height}, blink_on);
    return frame;
}

uint32_t Display::CellLook(int row, int column, bool blink_on) const {
    const TextCell& cell = text_.at(row, column);
    const bool hidden = (cell.attribute & kBlinkBit) && !blink_on;
    const bool cursor_here =
        cursor_shown_ && blink_on && row == cursor_row_ - 1 && column == cursor_column_ - 1;
    uint32_t look = cell.character | uint32_t{cell.attribute} << 8 | uint32_t{hidden} << 16;
    if (cursor_here)
        look |= 1u << 17 | static_cast<uint32_t>(cursor_start_line_) << 18 |
                static_cast<uint32_t>(cursor_end_line_) << 22;
    return look;
}

void Display::RenderInto(IndexedFrame& frame, const PixelRect& rect, bool blink_on) const {
    const int x0 = std::max(rect.x, 0), y0 = std::max(rect.y, 0);
    const int x1 = std::min(rect.x + rect.w, frame.width);
    const int y1 = std::min(rect.y + rect.h, frame.height);
    if (x0 >= x1 || y0 >= y1) return;
    if (mode_ == ScreenMode::Graphics) {
        // One look-up per pixel, through the palette and the background.
        const auto& palette = kGraphicsPalettes[palette_ & 1];
        std::array<uint8_t, 256> colour_of{};
        for (size_t p = 0; p < colour_of.size(); ++p)
            colour_of[p] = (p & 3) == 0 ? static_cast<uint8_t>(background_) : palette[(p & 3) - 1];
        const auto& pixels = graphics_.pixels();
        for (int y = y0; y < y1; ++y) {
            const size_t row = static_cast<size_t>(y) * kGraphicsWidth;
            std::transform(pixels.begin() + row + x0, pixels.begin() + row + x1,
                           frame.pixels.begin() + static_cast<ptrdiff_t>(y) * frame.width + x0,
                           [&colour_of](uint8_t p) { return colour_of[p]; });
        }
        return;
    }

    for (int row = y0 / kTextCellHeight; row <= (y1 - 1) / kTextCellHeight; ++row) {
        for (int column = x0 / kTextCellWidth; column <= (x1 - 1) / kTextCellWidth; ++column) {
            const TextCell& cell = text_.at(row, column);
            const uint8_t foreground = cell.attribute & 15;
            const uint8_t background = (cell.attribute >> 4) & 7;
            const bool hidden = (cell.attribute & kBlinkBit) && !blink_on;
            const bool cursor_here =
                cursor_shown_ && blink_on && row == cursor_row_ - 1 && column == cursor_column_ - 1;
            const Glyph8x16& glyph = FontGlyph8x16(cell.character);
            const int left = column * kTextCellWidth, top = row * kTextCellHeight;
            const int from_x = std::max(x0 - left, 0), to_x = std::min(x1 - left, kTextCellWidth);
            for (int y = std::max(y0 - top, 0); y < std::min(y1 - top, kTextCellHeight); ++y) {
                uint8_t bits = hidden ? 0 : glyph[y];
                if (cursor_here && y >= cursor_start_line_ && y <= cursor_end_line_) bits = 0xFF;
                uint8_t* out = &frame.pixels[static_cast<size_t>(top + y) * frame.width + left];
                for (int x = from_x; x < to_x; ++x)
                    out[x] = (bits & (0x80 >> x)) ? foreground : background;
            }
        }
    }
}

std::vector<std::string> Display::ScreenText() const {
    std::vector<std::string> lines;
    lines.reserve(kTextRows);
    if (mode_ == ScreenMode::Text) {
        for (int row = 0; row < kTextRows; ++row) {
            std::string line;
            for (int column = 0; column < kTextColumns; ++column)
                AppendUtf8(line, DumpCharacter(text_.at(row, column).character));
            TrimTrailingBlanks(line);
            lines.push_back(std::move(line));
        }
        return lines;
    }

    const auto& glyphs = GlyphsByMask();
    const auto& pixels = graphics_.pixels();
    for (int row = 0; row < kTextRows; ++row) {
        std::string line;
        for (int column = 0; column < kGraphicsColumns; ++column) {
            // The cell's colours by number, and which pixels hold the higher one.
            uint8_t low = 0xFF;
            uint8_t high = 0;
            bool seen[4] = {false, false, false, false};
            for (int y = 0; y < kGraphicsCellSize; ++y)
                for (int x = 0; x < kGraphicsCellSize; ++x) {
                    const uint8_t p = pixels[(row * kGraphicsCellSize + y) * kGraphicsWidth +
                                             column * kGraphicsCellSize + x];
                    seen[p] = true;
                    low = std::min(low, p);
                    high = std::max(high, p);
                }
            const int colours = seen[0] + seen[1] + seen[2] + seen[3];
            char32_t u = kReplacementCharacter;
            if (colours == 1) {
                u = U' ';
            } else if (colours == 2) {
                uint64_t high_mask = 0;
                for (int y = 0; y < kGraphicsCellSize; ++y)
                    for (int x = 0; x < kGraphicsCellSize; ++x) {
                        const uint8_t p = pixels[(row * kGraphicsCellSize + y) * kGraphicsWidth +
                                                 column * kGraphicsCellSize + x];
                        high_mask = (high_mask << 1) | (p == high ? 1 : 0);
                    }
                // Printed text is colour 3 on colour 0, so the higher colour is tried as the
                // foreground first; that settles the glyphs that are each other's inverse
                // (upper and lower half blocks, the bullet and its inverse).
                auto it = glyphs.find(high_mask);
                if (it == glyphs.end()) it = glyphs.find(~high_mask);
                if (it != glyphs.end()) u = Cp437ToUnicode(it->second);
            }
            AppendUtf8(line, u);
        }
        TrimTrailingBlanks(line);
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace platform
