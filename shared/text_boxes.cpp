// Text-mode boxes and the background pattern behind them.
#include "shared/text_boxes.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "machine/machine.h"
#include "machine/rounding.h"

namespace shared {
namespace {

// Draws a patterned background and centred boxes over it, and reads the answer to a yes or no
// question. DrawTextBox works downwards from the cursor's row and prints the fill character again
// in the left margin, so the pattern carries on beside the box. BoxLook takes the colours from a
// configuration record to DrawBoxBackground and DrawShadowedBox; the background must come first,
// as it covers the whole screen.
struct BoxStyle {
    unsigned char top_left, bottom_left, top_right, bottom_right, side, top, bottom;
};

// The position in this table is the style number, which kSolidBoxStyle and kDoubleLineBoxStyle
// rely on. A further row also needs the range test in DrawTextBox widened.
constexpr BoxStyle kBoxStyles[] = {
    {' ', ' ', ' ', ' ', ' ', ' ', ' '}, {218, 192, 191, 217, 179, 196, 196},
    {201, 200, 187, 188, 186, 205, 205}, {219, 219, 219, 219, 219, 223, 220},
    {'+', '+', '+', '+', '|', '-', '-'},
};

constexpr int kReadableBoxForeground = 15, kReadableBoxBackground = 1;

}  // namespace

void FillTextScreen(platform::Pc& pc, std::string_view character, int foreground, int background) {
    auto& display = pc.display();
    const int attribute = machine::MakeAttribute(foreground, background);
    const std::string row_text(platform::kTextColumns, character.empty() ? ' ' : character[0]);
    display.ShowCursor(false);
    for (int row = 1; row <= platform::kTextRows; ++row) {
        display.Locate(row, 1);
        machine::WriteAtCursor(pc, row_text, attribute);
    }
}

void DrawTextBox(platform::Pc& pc, std::span<std::string> lines, int style, bool& shadow,
                 int fill_foreground, int fill_background, std::string_view fill_character,
                 int box_foreground, int box_background) {
    auto& display = pc.display();
    size_t longest = 0;
    for (const std::string& line : lines) longest = std::max(longest, line.size());
    // The 4 are a frame character and at least one blank on each side: a longest line of 20 gives
    // a box of 24.
    const int width = static_cast<int>(longest) + 4;
    if (width > kWidestShadowedBox) shadow = false;

    std::string top_row, bottom_row;
    std::string side;  // no style, no frame: the lines stand bare between the margins
    if (style >= 0 && style <= 4) {
        const BoxStyle& s = kBoxStyles[style];
        side = std::string(1, static_cast<char>(s.side));
        top_row = std::string(1, static_cast<char>(s.top_left)) +
                  std::string(static_cast<size_t>(width - 2), static_cast<char>(s.top)) +
                  static_cast<char>(s.top_right);
        bottom_row = std::string(1, static_cast<char>(s.bottom_left)) +
                     std::string(static_cast<size_t>(width - 2), static_cast<char>(s.bottom)) +
                     static_cast<char>(s.bottom_right);
    }
    const char fill = fill_character.empty() ? ' ' : fill_character[0];
    // A width of 24 gives a margin of 28. Halves go to the even number, so width 25 gives 28 and
    // width 27 gives 26. Boxes wider than the screen get no margin.
    const int margin_length =
        std::max<int>(0, static_cast<int>(machine::RoundHalfEven((80 - width) / 2.0)));
    const std::string margin(static_cast<size_t>(margin_length), fill);

    auto fill_colours = [&] { display.SetTextColours(fill_foreground, fill_background); };
    auto box_colours = [&] { display.SetTextColours(box_foreground, box_background); };
    int shadow_column = 1;
    auto shadow_pair = [&] {
        if (!shadow) return;
        // After a margin of 28 the cursor is in column 29, so the pair covers columns 27 and 28,
        // the last two of the margin, and the box still starts at 29.
        shadow_column = std::max(1, display.cursor_column() - 2);
        display.Locate(display.cursor_row(), shadow_column);
        display.SetTextColours(kShadowForeground, kShadowBackground);
        display.Print(std::string(2, fill));
    };

    // The top row is printed without a shadow pair, so the shadow begins one row below the top of
    // the box.
    fill_colours();
    display.Print(margin);
    box_colours();
    display.Print(top_row);
    fill_colours();
    display.NewLine();

    for (std::string& line : lines) {
        // Two less than the width leaves room for just the frame characters: d becomes 2, and both
        // paddings 0.
        if (!line.empty() && line[0] == kSeparatorMark)
            line = std::string(static_cast<size_t>(width - 2), kSeparatorMark);
        // An odd blank goes to the right: width 24 and a line of 17 give d = 7, with 2 blanks on
        // the left and 3 on the right.
        const int d = width - static_cast<int>(line.size());
        const int left = d / 2 - 1;
        const int right = d - d / 2 - 1;
        const std::string row = side + std::string(static_cast<size_t>(std::max(0, left)), ' ') +
                                line + std::string(static_cast<size_t>(std::max(0, right)), ' ') +
                                side;
        fill_colours();
        display.Print(margin);
        shadow_pair();
        box_colours();
        display.Print(row);
        fill_colours();
        display.NewLine();
    }

    fill_colours();
    display.Print(margin);
    shadow_pair();
    box_colours();
    display.Print(bottom_row);
    fill_colours();
    display.NewLine();
    if (shadow) {
        // The strip starts under the shadow pair and is as wide as the box, so it ends two columns
        // short of the box's right edge.
        display.Locate(display.cursor_row(), shadow_column);
        display.SetTextColours(kShadowForeground, kShadowBackground);
        display.Print(std::string(static_cast<size_t>(width), fill));
    }
    fill_colours();
}

TextColours ReadableBoxColours(int foreground, int background) {
    // The masks keep the bits that select a colour, so 23 on 7 counts as 7 on 7 and is replaced.
    // Foregrounds 8 to 15 never equal a background and are kept.
    if ((foreground & 15) == (background & 7))
        return {kReadableBoxForeground, kReadableBoxBackground};
    return {foreground, background};
}

BoxLook BoxLook::FromRecord(const ConfigRecord& record) {
    // A stored character of 0 gives a string holding one zero byte, not an empty string, so the
    // blank used for an empty one does not step in.
    return {{record.Int(cfg::kFillForeground), record.Int(cfg::kFillBackground)},
            ReadableBoxColours(record.Int(cfg::kBoxForeground), record.Int(cfg::kBoxBackground)),
            std::string(1, static_cast<char>(record.Int(cfg::kFillCharacter) & 0xFF))};
}

void DrawBoxBackground(platform::Pc& pc, const BoxLook& look) {
    FillTextScreen(pc, look.fill_character, look.fill.foreground, look.fill.background);
}

void DrawShadowedBox(platform::Pc& pc, const BoxLook& look, int row,
                     std::initializer_list<std::string> lines) {
    // DrawTextBox may overwrite separator lines, and the elements of an initializer_list are
    // constant, hence the copy.
    std::vector<std::string> box_lines(lines);
    bool shadow = true;
    pc.display().Locate(row, 1);
    DrawTextBox(pc, box_lines, kSolidBoxStyle, shadow, look.fill.foreground, look.fill.background,
                look.fill_character, look.box.foreground, look.box.background);
}

bool WaitYesNo(const std::function<std::string()>& next_key) {
    for (;;) {
        const std::string key = next_key();
        // Empty strings and keys of more than one character are passed over here.
        if (key.size() != 1) continue;
        // toupper is undefined for negative values, which bytes above 127 would be where char is
        // signed.
        const char answer = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
        if (answer == 'Y') return true;
        if (answer == 'N') return false;
    }
}

}  // namespace shared
