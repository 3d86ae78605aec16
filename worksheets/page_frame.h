// What every page has: its margins, the heading (title, learner, word list, set, date) and the
// page number at the foot, and the one way text is put on a page (Pango, so that any letter of
// the learner's words is shaped and every text can be read back from the PDF).
#pragma once

#include <cairo.h>

#include <span>
#include <string>
#include <string_view>

#include "worksheets/paper.h"
#include "worksheets/worksheet_data.h"

namespace worksheets {

inline constexpr double kMarginPt = 42.0;  // about 15 mm, inside every printer's reach

// The font for everything but the learner's letters.
inline constexpr const char* kTextFamily = "DejaVu Sans";
// The font for the letters a learner reads and copies: Andika, made for early readers, where it
// is installed, else the text font.
const char* LetterFamily();

struct Colour {
    double red = 0;
    double green = 0;
    double blue = 0;
};
inline constexpr Colour kInk = {0.0, 0.0, 0.0};
inline constexpr Colour kGreyInk = {0.45, 0.45, 0.45};
inline constexpr Colour kRuleInk = {0.55, 0.55, 0.55};
inline constexpr Colour kFillerInk = {0.62, 0.62, 0.62};
void SetColour(cairo_t* cr, const Colour& colour);

enum class Align { Left, Centre, Right };

struct TextStyle {
    const char* family = kTextFamily;
    double size_pt = 11;
    bool bold = false;
    Colour colour = kInk;
};

struct TextSize {
    double width = 0;
    double height = 0;
};

// The size the text takes on one line, or wrapped at `wrap_width` when that is above 0.
TextSize MeasureText(cairo_t* cr, std::string_view text, const TextStyle& style,
                     double wrap_width = 0);
// Draws the text with the top of its line box at y; x is its left edge, centre or right edge
// by `align`. Wrapped at `wrap_width` when that is above 0. Returns the height it took.
double DrawText(cairo_t* cr, std::string_view text, const TextStyle& style, double x, double y,
                Align align = Align::Left, double wrap_width = 0);
// One line of text cut with an ellipsis where it would pass `width`.
void DrawTextInWidth(cairo_t* cr, std::string_view text, const TextStyle& style, double x, double y,
                     double width);
// Draws one character (or a short text) centred in a box, with the capitals' height in the
// middle, so that every letter of a grid stands on the same line.
void DrawCentredLetter(cairo_t* cr, std::string_view letter, const TextStyle& style,
                       double centre_x, double centre_y);

struct PageArea;

struct TableColumn {
    const char* title;
    double x_share;  // where the column stands, as a share of the table's width
    Align align;
};
// One row of a table at y: each cell at its column; a left-aligned last cell is cut with an
// ellipsis at the area's right edge so that nothing runs off the page.
void DrawTableRow(cairo_t* cr, const PageArea& area, double y, std::span<const TableColumn> columns,
                  std::span<const std::string> cells, const TextStyle& style);
// The columns' titles as a row.
void DrawTableHeader(cairo_t* cr, const PageArea& area, double y,
                     std::span<const TableColumn> columns, const TextStyle& style);

struct PageArea {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    double width() const { return right - left; }
    double height() const { return bottom - top; }
};

// The page's title and heading lines, and "Page N of M" at the foot when there is more than
// one page; returns the room left below the heading.
PageArea DrawPageFrame(cairo_t* cr, const Paper& paper, std::string_view title,
                       const PageHeading& heading, int page_number, int page_count);
// Where the room below the heading starts on every page, for layouts worked out before drawing.
PageArea BodyArea(const Paper& paper);

// The letters in lower case where the style asks for it.
std::string StyledLetters(std::string_view utf8, const PrintStyle& style);

}  // namespace worksheets
