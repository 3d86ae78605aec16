// The help screen (F1): the keys of the drill and selection screens, and three display choices
// that are made right here and kept in the user's record: the palette, the background colour
// and the character that marks empty cells of a word search grid while it is built.
#include <string>

#include "machine/machine.h"
#include "tutor/tutor.h"
#include "tutor/wordsrch/puzzle.h"

namespace tutor {
namespace {

constexpr int kRuleColour = 1;
constexpr int kRuleLeft = 5;
constexpr int kRuleRight = 314;
constexpr int kKeyColumn = 5;
constexpr int kCharacterRow = 24;
constexpr int kCharacterColumn = 37;
constexpr int kBackgroundColours = 16;
constexpr char kUpArrow = 24, kDownArrow = 25, kRightArrow = 26, kLeftArrow = 27;

void Rule(Tutor& tutor, int y) {
    tutor.pc.display().graphics().Line(kRuleLeft, y, kRuleRight, y, kRuleColour);
}

// A bad value in the record counts as the bullet, the usual marker.
char CurrentWordSearchCharacter(Tutor& tutor) {
    const char c = tutor.config.Text(shared::cfg::kWordSearchCharacter, 1)[0];
    if (wordsrch::IsWordSearchCharacter(c)) return c;
    tutor.config.SetText(shared::cfg::kWordSearchCharacter, 1,
                         std::string(1, wordsrch::kBulletCharacter));
    return wordsrch::kBulletCharacter;
}

void SelectColours(Tutor& tutor) {
    tutor.pc.display().SetBackground(tutor.Field(shared::cfg::kGraphicsBackground));
    tutor.pc.display().SetPalette(tutor.Field(shared::cfg::kGraphicsPalette));
}

}  // namespace

void Tutor::ShowHelpScreen() {
    DrawFrameColour(kRuleColour);
    pc.display().Locate(2, 1);
    for (int y : {17, 18, 19}) Rule(*this, y);
    PrintCentredAt(2, "ROROREZA ZERIZ HELP SCREEN");
    Rule(*this, 35);
    PrintCentredAt(4, "TUTOR SCREEN KEYS");
    PrintAt(6, kKeyColumn, "SPACE = Flash Word Briefly");
    PrintAt(8, kKeyColumn, "  F10 = Return to Main Menu");
    Rule(*this, 67);
    PrintCentredAt(10, "WORD SET SELECTION SCREEN KEYS");
    Rule(*this, 83);
    PrintAt(12, kKeyColumn, std::string("  ") + kUpArrow + "," + kDownArrow + " = Scroll Sets");
    PrintAt(14, kKeyColumn, "SPACE = Shuffle the Current Set");
    PrintAt(16, kKeyColumn, "  F10 = Return To Main Menu");
    Rule(*this, 131);
    PrintCentredAt(18, "KEYS EFFECTIVE NOW");
    Rule(*this, 147);
    PrintAt(20, kKeyColumn, std::string("    ") + kLeftArrow + " = Toggle Palette Colors");
    PrintAt(22, kKeyColumn, std::string("    ") + kRightArrow + " = Cycle Background Colors");
    PrintAt(kCharacterRow, kKeyColumn,
            std::string("SPACE = Cycle Word Search Char: ") + CurrentWordSearchCharacter(*this));
    auto& graphics = pc.display().graphics();
    graphics.Box(284, 181, 298, 193, 3);
    graphics.Box(285, 182, 297, 192, 3);
}

void Tutor::HelpDialog() {
    auto& display = pc.display();
    const int row = display.cursor_row(), column = display.cursor_column();
    // The help screen needs all 25 rows; the screen below it may have narrowed the window.
    const int top = display.window_top(), bottom = display.window_bottom();
    const platform::GraphicsImage screen_below =
        display.graphics().Get(0, 0, platform::kGraphicsWidth - 1, platform::kGraphicsHeight - 1);
    display.ResetTextWindow();
    display.Clear();
    ShowHelpScreen();
    for (;;) {
        const std::string key = pc.WaitKey();
        KeyClick();
        if (key == keys::kBlank) {
            const char next = wordsrch::NextWordSearchCharacter(CurrentWordSearchCharacter(*this));
            config.SetText(shared::cfg::kWordSearchCharacter, 1, std::string(1, next));
            PrintAt(kCharacterRow, kCharacterColumn, std::string(1, next));
        } else if (key == keys::kLeft) {
            config.SetInt(shared::cfg::kGraphicsPalette,
                          Field(shared::cfg::kGraphicsPalette) == 0 ? 1 : 0);
            SelectColours(*this);
        } else if (key == keys::kRight) {
            // A record holding a colour outside 0-15 starts the cycle again from black.
            int background = Field(shared::cfg::kGraphicsBackground) + 1;
            if (background < 0 || background >= kBackgroundColours) background = 0;
            config.SetInt(shared::cfg::kGraphicsBackground, static_cast<int16_t>(background));
            SelectColours(*this);
        } else {
            break;
        }
    }
    display.graphics().Put(0, 0, screen_below);
    display.SetTextWindow(top, bottom);
    display.Locate(row, column);
}

}  // namespace tutor
