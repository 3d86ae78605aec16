// The colour adapter as the programs see it: the 80x25 text mode and the 320x200 four-colour
// graphics mode, the cursor, the text window that scrolls, printing at the cursor, colour
// selection, and the two ways out for the backends and dumps: a picture (Render) and the screen
// read back as text (ScreenText).
//
// Positions given to and returned by Display are 1-based rows and columns of the current mode's
// text grid: 80x25 in text mode, 40x25 in graphics mode (8x8 cells).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/frame.h"
#include "platform/graphics.h"
#include "platform/text_screen.h"

namespace platform {

enum class ScreenMode { Text, Graphics };

class Display {
  public:
    Display();

    // Switching modes clears the new screen, resets the text window to all 25 rows, homes the
    // cursor and (text mode) keeps the current text colours.
    void SetMode(ScreenMode mode);
    ScreenMode mode() const { return mode_; }
    int columns() const { return mode_ == ScreenMode::Text ? kTextColumns : 40; }

    // Text mode: colours for printing and clearing. Foreground 0-31 (16-31 blink), background
    // 0-7; other values are reduced to those ranges, as the adapter does.
    void SetTextColours(int foreground, int background);
    uint8_t text_attribute() const { return text_attribute_; }

    // Graphics mode: colour 0 is the background (0-15); an odd palette number selects palette 1,
    // an even one palette 0. Both act on the whole screen at once, at any time.
    void SetBackground(int colour);
    void SetPalette(int palette);
    int background() const { return background_; }
    int palette() const { return palette_; }

    // Clears the screen (text mode: to the text colours; graphics: to colour 0) and puts the
    // cursor at column 1 of the text window's top row.
    void Clear();

    // The text window: rows top..bottom (1-based) scroll when printing passes the bottom. Setting
    // it puts the cursor at column 1 of its top row; a window with top below bottom is refused.
    // Rows outside the window can still be printed on after Locate; a new line from below the
    // window goes on at its bottom row.
    void SetTextWindow(int top, int bottom);
    void ResetTextWindow() { SetTextWindow(1, 25); }
    int window_top() const { return window_top_; }
    int window_bottom() const { return window_bottom_; }

    // Cursor. Out-of-range positions are clamped to the screen.
    void Locate(int row, int column);
    int cursor_row() const { return cursor_row_; }
    int cursor_column() const { return cursor_column_; }
    void ShowCursor(bool shown) {
        cursor_shown_ = shown;
        ++generation_;
    }
    bool cursor_shown() const { return cursor_shown_; }
    // The text-mode cursor's shape by scan lines 0-15 of the 8x16 cell.
    void SetCursorShape(int start_line, int end_line);

    // Printing at the cursor: each byte is drawn at the cursor's cell (text mode: with the text
    // attribute; graphics: glyph in colour 3 on colour 0 over the whole 8x8 cell) and the cursor
    // moves right. After the last column the next byte goes to column 1 of the next row. A new
    // line (`newline` true, or NewLine) moves to column 1 of the next row; past the window's
    // bottom row the window scrolls up one row. Bytes are never interpreted as control codes.
    void Print(std::string_view cp437, bool newline = false);
    void NewLine();

    // Direct access to the text screen's cells for the routines that write screen memory.
    TextScreen& text_cells() {
        ++generation_;
        return text_;
    }
    const TextScreen& text_cells() const { return text_; }

    // The graphics screen and its primitives (meaningful in graphics mode).
    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }

    // The screen as colour numbers 0-15: text mode 640x400 from the 8x16 font, with blinking
    // cells and the cursor (when shown, in its cell's foreground colour) in their `blink_on`
    // phase; graphics mode 320x200 through the palette and background.
    IndexedFrame Render(bool blink_on = true) const;
    // The same for the rectangle `rect` of the picture only, drawn into `frame`, which has the
    // picture's size; its other pixels are left as they are.
    void RenderInto(IndexedFrame& frame, const PixelRect& rect, bool blink_on = true) const;
    // Text mode: everything that decides how the cell at 0-based (row, column) looks in the
    // `blink_on` phase, as one number: equal numbers, equal pixels.
    uint32_t CellLook(int row, int column, bool blink_on) const;

    // The screen as UTF-8 text, 25 lines of 80 (text) or 40 (graphics) characters with trailing
    // blanks removed. In graphics mode a cell whose 8x8 pixels are exactly a glyph in one
    // foreground and one background colour gives that character, a one-colour cell a blank, and
    // any other cell U+FFFD. Bytes 0 and 255 look like the blank and read back as one.
    std::vector<std::string> ScreenText() const;

    // Counts every visible change, so that presenters and key scripts can tell when to look.
    uint64_t generation() const { return generation_ + graphics_.generation(); }

  private:
    void PutCharacter(uint8_t c);
    void ScrollWindow();

    ScreenMode mode_ = ScreenMode::Text;
    TextScreen text_;
    Graphics graphics_;
    uint8_t text_attribute_ = 0x07;
    int background_ = 0;
    int palette_ = 1;
    int window_top_ = 1;
    int window_bottom_ = 25;
    int cursor_row_ = 1;
    int cursor_column_ = 1;
    bool wrap_pending_ = false;
    bool cursor_shown_ = false;
    int cursor_start_line_ = 13;
    int cursor_end_line_ = 14;
    uint64_t generation_ = 0;
};

}  // namespace platform
