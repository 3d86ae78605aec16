// The system's text-mode boxes on the 80x25 screen: the background pattern of the fill
// character, and centred framed boxes with a dark shadow along the left side and underneath.
// The tutor's closing screens and every screen of the menu program are built from them, in the
// fill and box colours of the learner's record.
#pragma once

#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "platform/pc.h"
#include "shared/config_record.h"

namespace shared {

inline constexpr int kSolidBoxStyle = 3;  // solid blocks, half blocks along the top and bottom
inline constexpr int kDoubleLineBoxStyle = 2;
inline constexpr int kShadowForeground = 8, kShadowBackground = 0;
// Wider boxes would not leave room for the shadow within 80 columns.
inline constexpr int kWidestShadowedBox = 76;
// A box line starting with this character becomes a separator across the whole box.
inline constexpr char kSeparatorMark = static_cast<char>(205);

struct TextColours {
    int foreground = 7;
    int background = 0;
};

// Fills all 25 rows with the character (the first of `character`, a blank when empty), writing
// screen memory directly so that the pattern appears at once; hides the cursor.
void FillTextScreen(platform::Pc& pc, std::string_view character, int foreground, int background);

// Draws a box centred in 80 columns from the cursor's row down (the cursor in column 1). The box
// is 4 wider than its longest line; wider than 76 it has no shadow and `shadow` becomes false.
// A line starting with the separator mark is replaced, in `lines`, by a full-width separator.
// Styles 0-4 are blank, single, double, solid and plus-and-dash frames; any other draws no frame.
void DrawTextBox(platform::Pc& pc, std::span<std::string> lines, int style, bool& shadow,
                 int fill_foreground, int fill_background, std::string_view fill_character,
                 int box_foreground, int box_background);

// Boxes whose text has the colour of its background would say nothing at all: a learner whose
// configuration file is missing (read as all zero bytes) would face a blank screen. Such boxes
// are drawn bright white on blue; any readable choice is kept.
TextColours ReadableBoxColours(int foreground, int background);

// The look of the boxed screens, taken from a learner's record.
struct BoxLook {
    TextColours fill;
    TextColours box;  // already made readable
    std::string fill_character;

    static BoxLook FromRecord(const ConfigRecord& record);
};

// The background pattern, then shadowed solid boxes at given rows.
void DrawBoxBackground(platform::Pc& pc, const BoxLook& look);
void DrawShadowedBox(platform::Pc& pc, const BoxLook& look, int row,
                     std::initializer_list<std::string> lines);

// The answer to a Y/N question, the one rule of every program's questions: the first Y or N, in
// either letter case, of the keys `next_key` hands out (it waits for each); every other key is
// passed over. True for Y.
bool WaitYesNo(const std::function<std::string()>& next_key);

}  // namespace shared
