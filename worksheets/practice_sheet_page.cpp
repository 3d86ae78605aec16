/*
 * Works out how many practice rows fit on a sheet and draws one page of them. PracticeWordsPerPage
 * and DrawPracticeSheetPage share RowHeight and RowsTop, so the split into pages and the drawing
 * use the same measures. The caller splits the words by that count first, since the drawing sets
 * one row below another without checking for the foot of the page. Each row is placed from its
 * index alone, and large print changes its height and, with it, the word, the handwriting lines
 * and the tick box.
 */
#include "worksheets/practice_sheet_page.h"

#include <algorithm>
#include <array>

#include "worksheets/page_frame.h"

namespace worksheets {
namespace {

constexpr double kInstructionSizePt = 10.5;
constexpr double kInstructionHeightPt = 38;
constexpr double kHeaderRowPt = 24;
constexpr double kHeaderSizePt = 10.5;
constexpr double kRowPt = 60;
constexpr double kLargePrintRowPt = 84;
constexpr double kWordShareOfRow = 0.38;
constexpr double kWordColumnShare = 0.31;
constexpr double kSmallestWordShare = 0.6;  // of the row's word size
constexpr double kCheckColumnPt = 52;
constexpr double kTickBoxShareOfRow = 0.36;
constexpr int kWritingColumns = 3;
constexpr const char* kInstruction =
    "Look at the word and say it. Cover it, write it from memory, then uncover it and check. "
    "Tick the box when all three are right.";

double RowHeight(const PrintStyle& style) {
    return style.large_print ? kLargePrintRowPt : kRowPt;
}

double RowsTop(const PageArea& body) {
    return body.top + kInstructionHeightPt + kHeaderRowPt;
}

// The save and restore keep the colour, line width and above all the dash pattern from reaching
// whatever is drawn next.
void Rule(cairo_t* cr, double x0, double y, double x1, double width, const Colour& colour,
          bool dashed) {
    cairo_save(cr);
    SetColour(cr, colour);
    cairo_set_line_width(cr, width);
    if (dashed) {
        const std::array<double, 2> dash = {3, 3};
        cairo_set_dash(cr, dash.data(), static_cast<int>(dash.size()), 0);
    }
    cairo_move_to(cr, x0, y);
    cairo_line_to(cr, x1, y);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace

int PracticeWordsPerPage(const Paper& paper, const PrintStyle& style) {
    const PageArea body = BodyArea(paper);
    // The cast drops a part row: 640 points of room hold 10 rows of 60, or 7 of the large-print
    // 84. At least 1 is returned because DrawPracticeSheet divides by it. The count fits the page
    // as long as BodyArea and DrawPageFrame give the same area.
    return std::max(1, static_cast<int>((body.bottom - RowsTop(body)) / RowHeight(style)));
}

void DrawPracticeSheetPage(cairo_t* cr, const Paper& paper, const PageHeading& heading,
                           std::span<const std::string> words, const PrintStyle& style,
                           int page_number, int page_count) {
    const PageArea body = DrawPageFrame(cr, paper, "Look, Say, Cover, Write, Check", heading,
                                        page_number, page_count);
    DrawText(cr, kInstruction, TextStyle{kTextFamily, kInstructionSizePt, false, kInk}, body.left,
             body.top, Align::Left, body.width());

    const double word_width = body.width() * kWordColumnShare;
    // The writing columns share what the word and check columns leave: a body 500 wide gives 155
    // to the word and (500 - 155 - 52) / 3, about 97.7, to each.
    const double writing_width = (body.width() - word_width - kCheckColumnPt) / kWritingColumns;
    const double header_y = body.top + kInstructionHeightPt;
    const TextStyle header{kTextFamily, kHeaderSizePt, true, kInk};
    DrawText(cr, "Look and say", header, body.left, header_y);
    for (int c = 0; c < kWritingColumns; ++c)
        DrawText(cr, "Write " + std::to_string(c + 1), header,
                 body.left + word_width + (c + 0.5) * writing_width, header_y, Align::Centre);
    DrawText(cr, "Check", header, body.right - kCheckColumnPt / 2, header_y, Align::Centre);

    const double row_height = RowHeight(style);
    const double top = RowsTop(body);
    Rule(cr, body.left, top, body.right, 1.0, kInk, false);
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string word = StyledLetters(words[i], style);
        // A long word gets smaller letters rather than run into the writing columns, but never
        // too small to copy: past that it goes onto a second line.
        TextStyle word_style{LetterFamily(), row_height * kWordShareOfRow, false, kInk};
        // The word starts 4 points in, so taking off 12 leaves a gap of 8 before the first writing
        // column.
        const double room = word_width - 12;
        const double natural = MeasureText(cr, word, word_style).width;
        // In a 60-point row letters start at 22.8 points. With 143 of room, a word 200 wide is
        // scaled by 0.715 to about 16.3; one 300 wide would need 0.48, is held at 0.6, and wraps
        // at 13.7.
        if (natural > room) word_style.size_pt *= std::max(kSmallestWordShare, room / natural);
        const double row_top = top + static_cast<double>(i) * row_height;
        // y grows downwards, so the baseline at 0.72 lies below the midline at 0.45: 43.2 and 27
        // points into a 60-point row.
        const double baseline = row_top + row_height * 0.72;
        const double midline = row_top + row_height * 0.45;
        // Measured again at the final size and with wrapping, so that a word on two lines is still
        // centred in its row.
        const TextSize size = MeasureText(cr, word, word_style, room);
        DrawText(cr, word, word_style, body.left + 4, row_top + (row_height - size.height) / 2,
                 Align::Left, room);
        for (int c = 0; c < kWritingColumns; ++c) {
            // Each line stops 8 points short of its column on both sides, which keeps neighbouring
            // columns visibly apart.
            const double x0 = body.left + word_width + c * writing_width + 8;
            const double x1 = x0 + writing_width - 16;
            Rule(cr, x0, midline, x1, 0.5, kFillerInk, true);
            Rule(cr, x0, baseline, x1, 0.9, kGreyInk, false);
        }
        // The box grows with the row, 21.6 points in a row of 60, and is centred under the "Check"
        // title.
        const double box = row_height * kTickBoxShareOfRow;
        cairo_save(cr);
        SetColour(cr, kInk);
        cairo_set_line_width(cr, 1.0);
        cairo_rectangle(cr, body.right - kCheckColumnPt / 2 - box / 2,
                        row_top + (row_height - box) / 2, box, box);
        cairo_stroke(cr);
        cairo_restore(cr);
        Rule(cr, body.left, row_top + row_height, body.right, 0.6, kRuleInk, false);
    }
}

}  // namespace worksheets
