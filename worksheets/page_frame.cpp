// The heading and the text helpers. Layouts are made afresh for each text: pages hold at most a
// few hundred texts, and a fresh layout keeps the helpers free of state.
#include "worksheets/page_frame.h"

#include <glib.h>
#include <pango/pangocairo.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace worksheets {
namespace {

constexpr double kTitleSizePt = 20;
constexpr double kHeadingSizePt = 10.5;
constexpr double kFooterSizePt = 9;
constexpr double kHeadingGapPt = 6;
constexpr double kBodyGapPt = 16;
constexpr const char* kFallbackLetterFamily = kTextFamily;

// A Pango layout is a reference-counted GObject, so it is given back with g_object_unref and not
// with delete.
struct LayoutDeleter {
    void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using Layout = std::unique_ptr<PangoLayout, LayoutDeleter>;

// Every text helper starts here. A wrap_width of 0 or less leaves the line unbroken, and x, y and
// colour are left to the caller.
Layout MakeLayout(cairo_t* cr, std::string_view text, const TextStyle& style, double wrap_width) {
    Layout layout(pango_cairo_create_layout(cr));
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, style.family);
    // An absolute size is in cairo's own units, one point each on an unscaled PDF page, so the
    // font map's resolution cannot change it. Pango counts in 1024ths: 20 pt is passed as 20480.
    pango_font_description_set_absolute_size(font, style.size_pt * PANGO_SCALE);
    pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout.get(), font);
    // The layout has made its own copy of the description, so this one can go.
    pango_font_description_free(font);
    if (wrap_width > 0) {
        pango_layout_set_width(layout.get(), static_cast<int>(wrap_width * PANGO_SCALE));
        // Lines break between words, and inside a word only when it is too long for a line by
        // itself.
        pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    }
    // The length is passed because a string_view need not end in a null.
    pango_layout_set_text(layout.get(), text.data(), static_cast<int>(text.size()));
    return layout;
}

// Pango quietly puts another font in place of a missing one, so the only way to know is to look
// through the installed families. Case is ignored.
bool FamilyInstalled(const char* wanted) {
    PangoFontMap* map = pango_cairo_font_map_get_default();
    PangoFontFamily** families = nullptr;
    int count = 0;
    pango_font_map_list_families(map, &families, &count);
    bool found = false;
    for (int i = 0; i < count && !found; ++i)
        found = g_ascii_strcasecmp(pango_font_family_get_name(families[i]), wanted) == 0;
    // Only the array is ours to free; the families in it belong to the font map.
    g_free(families);
    return found;
}

// Empty parts are left out, and a set of 0 or less reads "All sets", for documents that cover more
// than one set.
std::string HeadingLine(const PageHeading& heading) {
    std::string line = "Learner: " + heading.learner;
    if (!heading.word_list.empty()) line += "     Word list: " + heading.word_list;
    line += heading.set > 0 ? "     Set " + std::to_string(heading.set) : "     All sets";
    if (!heading.date.empty()) line += "     " + heading.date;
    return line;
}

}  // namespace

const char* LetterFamily() {
    // Looked up once per run, as listing the families for each letter would be slow. A font
    // installed meanwhile is found at the next start.
    static const char* family = FamilyInstalled("Andika") ? "Andika" : kFallbackLetterFamily;
    return family;
}

void SetColour(cairo_t* cr, const Colour& colour) {
    cairo_set_source_rgb(cr, colour.red, colour.green, colour.blue);
}

// Gives the logical size, which includes the line's full height and not just its ink, in points.
// With the same style and wrap_width, DrawText takes up the same room.
TextSize MeasureText(cairo_t* cr, std::string_view text, const TextStyle& style,
                     double wrap_width) {
    const Layout layout = MakeLayout(cr, text, style, wrap_width);
    PangoRectangle logical;
    pango_layout_get_extents(layout.get(), nullptr, &logical);
    return {static_cast<double>(logical.width) / PANGO_SCALE,
            static_cast<double>(logical.height) / PANGO_SCALE};
}

// The meaning of x depends on wrapping. With a wrap_width it is the left edge of a column and
// Pango aligns the lines inside it; without one it is the point to align to, so a 40 pt text at x
// = 100 starts at 80 for Centre and 60 for Right. y is the top of the text, and the height
// returned lets a caller place what comes below.
double DrawText(cairo_t* cr, std::string_view text, const TextStyle& style, double x, double y,
                Align align, double wrap_width) {
    const Layout layout = MakeLayout(cr, text, style, wrap_width);
    if (wrap_width > 0 && align != Align::Left)
        pango_layout_set_alignment(layout.get(),
                                   align == Align::Centre ? PANGO_ALIGN_CENTER : PANGO_ALIGN_RIGHT);
    PangoRectangle logical;
    pango_layout_get_extents(layout.get(), nullptr, &logical);
    const double width = static_cast<double>(logical.width) / PANGO_SCALE;
    double left = x;
    if (wrap_width <= 0 && align == Align::Centre) left = x - width / 2;
    if (wrap_width <= 0 && align == Align::Right) left = x - width;
    cairo_save(cr);
    SetColour(cr, style.colour);
    cairo_move_to(cr, left, y);
    pango_cairo_show_layout(cr, layout.get());
    cairo_restore(cr);
    return static_cast<double>(logical.height) / PANGO_SCALE;
}

// Keeps the text to one line and ends it with an ellipsis when it is too long. The width has to be
// set too, as Pango shortens nothing without one.
void DrawTextInWidth(cairo_t* cr, std::string_view text, const TextStyle& style, double x, double y,
                     double width) {
    const Layout layout = MakeLayout(cr, text, style, 0);
    pango_layout_set_width(layout.get(), static_cast<int>(width * PANGO_SCALE));
    pango_layout_set_ellipsize(layout.get(), PANGO_ELLIPSIZE_END);
    cairo_save(cr);
    SetColour(cr, style.colour);
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout.get());
    cairo_restore(cr);
}

void DrawCentredLetter(cairo_t* cr, std::string_view letter, const TextStyle& style,
                       double centre_x, double centre_y) {
    // The capitals' ink height of this font and size, measured on "H", puts every letter on one
    // baseline however tall its own ink is.
    const Layout probe = MakeLayout(cr, "H", style, 0);
    // The ink rectangle is measured from the layout's top, so cap_top is the empty space above the
    // "H".
    PangoRectangle cap_ink;
    pango_layout_get_extents(probe.get(), &cap_ink, nullptr);
    const double cap_top = static_cast<double>(cap_ink.y) / PANGO_SCALE;
    const double cap_height = static_cast<double>(cap_ink.height) / PANGO_SCALE;

    const Layout layout = MakeLayout(cr, letter, style, 0);
    PangoRectangle logical;
    pango_layout_get_extents(layout.get(), nullptr, &logical);
    const double width = static_cast<double>(logical.width) / PANGO_SCALE;
    cairo_save(cr);
    SetColour(cr, style.colour);
    // Centres the height of a capital on centre_y and then takes off the space above it. With
    // cap_top 5, cap_height 14 and centre_y 100 the layout starts at 88, and a capital runs from
    // 93 to 107. Across, the letter's own width is used, so a narrow "I" is centred as well as a
    // "W".
    cairo_move_to(cr, centre_x - width / 2, centre_y - cap_height / 2 - cap_top);
    pango_cairo_show_layout(cr, layout.get());
    cairo_restore(cr);
}

// Stops at the shorter of the two spans, so a missing cell leaves its column blank. Only a
// left-aligned last column is shortened to fit, up to the area's right edge; the others are drawn
// in full and rely on their shares being wide enough.
void DrawTableRow(cairo_t* cr, const PageArea& area, double y, std::span<const TableColumn> columns,
                  std::span<const std::string> cells, const TextStyle& style) {
    for (size_t c = 0; c < cells.size() && c < columns.size(); ++c) {
        const double x = area.left + columns[c].x_share * area.width();
        if (c + 1 == columns.size() && columns[c].align == Align::Left)
            DrawTextInWidth(cr, cells[c], style, x, y, area.right - x);
        else
            DrawText(cr, cells[c], style, x, y, columns[c].align);
    }
}

// Draws the titles as an ordinary row, so they follow the same alignment as the cells under them.
void DrawTableHeader(cairo_t* cr, const PageArea& area, double y,
                     std::span<const TableColumn> columns, const TextStyle& style) {
    std::vector<std::string> titles;
    for (const TableColumn& column : columns) titles.emplace_back(column.title);
    DrawTableRow(cr, area, y, columns, titles, style);
}

PageArea BodyArea(const Paper& paper) {
    // The heading's height does not depend on what it says (one title line, one heading line).
    const double title_height = kTitleSizePt * 1.25;
    const double heading_height = kHeadingSizePt * 1.25;
    const double rule_y = kMarginPt + title_height + kHeadingGapPt + heading_height + kHeadingGapPt;
    return {kMarginPt, rule_y + kBodyGapPt, paper.width_pt - kMarginPt,
            paper.height_pt - kMarginPt - kFooterSizePt * 1.5};
}

// Returns the same area as BodyArea, so a layout worked out beforehand fits the page drawn here.
// The text positions repeat BodyArea's 1.25 line height and gap; change them in both places or the
// heading drifts from the rule.
PageArea DrawPageFrame(cairo_t* cr, const Paper& paper, std::string_view title,
                       const PageHeading& heading, int page_number, int page_count) {
    const PageArea body = BodyArea(paper);
    TextStyle title_style{kTextFamily, kTitleSizePt, true, kInk};
    DrawText(cr, title, title_style, kMarginPt, kMarginPt);
    const double heading_y = kMarginPt + kTitleSizePt * 1.25 + kHeadingGapPt;
    TextStyle heading_style{kTextFamily, kHeadingSizePt, false, kInk};
    DrawText(cr, HeadingLine(heading), heading_style, kMarginPt, heading_y);

    const double rule_y = body.top - kBodyGapPt;
    cairo_save(cr);
    SetColour(cr, kRuleInk);
    cairo_set_line_width(cr, 0.8);
    cairo_move_to(cr, kMarginPt, rule_y);
    cairo_line_to(cr, paper.width_pt - kMarginPt, rule_y);
    cairo_stroke(cr);
    cairo_restore(cr);

    // The number starts 9 pt above the bottom margin, inside the 13.5 pt that BodyArea keeps free,
    // which leaves 4.5 pt between it and the body.
    if (page_count > 1) {
        TextStyle footer{kTextFamily, kFooterSizePt, false, kGreyInk};
        DrawText(cr, "Page " + std::to_string(page_number) + " of " + std::to_string(page_count),
                 footer, paper.width_pt / 2, paper.height_pt - kMarginPt - kFooterSizePt,
                 Align::Centre);
    }
    return body;
}

// GLib's UTF-8 lowering also handles accented letters, so "É" becomes "é". The lowered text can
// differ in byte length, hence a new string, and GLib's buffer must be released with g_free.
std::string StyledLetters(std::string_view utf8, const PrintStyle& style) {
    if (!style.lowercase) return std::string(utf8);
    gchar* lower = g_utf8_strdown(utf8.data(), static_cast<gssize>(utf8.size()));
    std::string result(lower);
    g_free(lower);
    return result;
}

}  // namespace worksheets
