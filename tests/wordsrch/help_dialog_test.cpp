// The help screen's display choices, in-process: each key's effect on the record and on the
// display, and the screen, cursor and last key as they were once it closes.
#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"
#include "tests/wordsrch/rig.h"

namespace tutor::wordsrch::testing {
namespace {

// Drives the help screen of a headless tutor from a key script and compares the record and the
// display with what the keys should leave. HelpRig fills the record with a character, a palette
// and a background before the screen is opened; the key script is fixed at construction, so each
// case builds a rig of its own. HelpDialog runs until a closing key in the script, while
// ShowHelpScreen is called with an empty script to look at the drawn text alone.
struct HelpRig : Rig {
    HelpRig(char empty, int palette, int background, const std::string& keys) : Rig(empty, keys) {
        tutor.config.SetInt(shared::cfg::kGraphicsPalette, static_cast<int16_t>(palette));
        tutor.config.SetInt(shared::cfg::kGraphicsBackground, static_cast<int16_t>(background));
    }
    char Character() const { return tutor.config.Text(shared::cfg::kWordSearchCharacter, 1)[0]; }
};

// The result ends in a blank, so another key name can be appended directly: Repeat("SPACE", 2) +
// "ENTER" gives "SPACE SPACE ENTER".
std::string Repeat(const std::string& token, int times) {
    std::string script;
    for (int i = 0; i < times; ++i) script += token + " ";
    return script;
}

TEST(HelpDialog, PutsTheScreenAndCursorBackAndSwallowsTheClosingKey) {
    for (const std::string closing : {"F1", "ENTER", "ESC", "q"}) {
        SCOPED_TRACE(closing);
        // SPACE comes first so that the dialog has changed something on its screen before it
        // closes. The z after the closing key shows that exactly one key was taken to close.
        HelpRig rig('-', 1, 3, "SPACE " + closing + " z");
        rig.tutor.PrintAt(13, 9, "The screen below");
        rig.pc.display().graphics().Circle(160, 100, 40, 2);
        rig.pc.display().Locate(7, 12);
        // Taken after the text, the circle and the cursor move, so the comparison covers both
        // kinds of drawing.
        const auto before = rig.pc.display().graphics().pixels();
        rig.tutor.HelpDialog();
        EXPECT_EQ(rig.pc.display().graphics().pixels(), before);
        EXPECT_EQ(rig.pc.display().cursor_row(), 7);
        EXPECT_EQ(rig.pc.display().cursor_column(), 12);
        EXPECT_EQ(rig.pc.WaitKey(), "z");  // the keys after the closing one are still to come
    }
}

TEST(HelpDialog, BlankCyclesTheWordSearchCharacter) {
    // The record starts with a blank, the last of the six, so one press wraps round to '-' and the
    // sixth press comes back to the blank.
    const std::string cycle = {
        '-', '.', kBulletCharacter, kMiddleDotCharacter, kSmallSquareCharacter, ' '};
    for (int presses = 1; presses <= 6; ++presses) {
        SCOPED_TRACE(presses);
        HelpRig rig(' ', 0, 0, Repeat("SPACE", presses) + "ENTER");
        rig.tutor.HelpDialog();
        EXPECT_EQ(rig.Character(), cycle[presses - 1]);
    }
}

// Drawing the screen is enough to write the bullet into the record. A press of SPACE then steps on
// from the bullet, not from Z, and so gives the middle dot.
TEST(HelpDialog, AStrangeCharacterInTheRecordBecomesTheBullet) {
    HelpRig shown('Z', 0, 0, "");
    shown.tutor.ShowHelpScreen();
    EXPECT_EQ(shown.Character(), kBulletCharacter);
    HelpRig cycled('Z', 0, 0, "SPACE ENTER");
    cycled.tutor.HelpDialog();
    EXPECT_EQ(cycled.Character(), kMiddleDotCharacter);
}

TEST(HelpDialog, ShowsTheKeysAndTheCurrentCharacterInColumn37) {
    HelpRig rig(kMiddleDotCharacter, 0, 0, "");
    rig.tutor.ShowHelpScreen();
    const auto lines = rig.pc.display().ScreenText();
    EXPECT_NE(lines[1].find("ROROREZA ZERIZ HELP SCREEN"), std::string::npos) << lines[1];
    EXPECT_NE(lines[11].find(platform::Cp437ToUtf8("  \x18,\x19 = Scroll Sets")), std::string::npos)
        << lines[11];
    EXPECT_NE(lines[19].find(platform::Cp437ToUtf8("    \x1b = Toggle Palette Colors")),
              std::string::npos);
    EXPECT_NE(lines[21].find(platform::Cp437ToUtf8("    \x1a = Cycle Background Colors")),
              std::string::npos);
    // The boxes around the character cross the cells beside it, which read as no character.
    const std::string row24 = platform::Utf8ToCp437(lines[23]);
    // Back in code page 437 each cell is one byte, so index 36 is column 37. The label fills
    // columns 5 to 35; column 36 holds part of the box and is not compared.
    EXPECT_EQ(row24.substr(4, 31), "SPACE = Cycle Word Search Char:");
    EXPECT_EQ(row24[36], kMiddleDotCharacter);
}

TEST(HelpDialog, PaletteAndBackgroundChangeAtOnceAndAreKept) {
    struct Case {
        int palette, background;
        std::string keys;
        int expected_palette, expected_background;
        const char* note;
    };
    // The last row tells a restart from a wrap: 40 gives 0, where stepping and wrapping at 16
    // would give 9.
    const Case cases[] = {
        {0, 0, "LEFT", 1, 0, "left toggles"},
        {1, 5, "LEFT LEFT", 1, 5, "twice is back"},
        {3, 5, "LEFT", 0, 5, "a palette other than 0 or 1 becomes 0"},
        {0, 6, "RIGHT", 0, 7, "right steps the background"},
        {0, 15, "RIGHT", 0, 0, "15 goes to 0"},
        {0, 9, Repeat("RIGHT", 16), 0, 9, "sixteen steps are a full turn"},
        {0, 40, "RIGHT", 0, 0, "a background out of range starts again from 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        HelpRig rig('.', c.palette, c.background, c.keys + " ENTER");
        rig.tutor.HelpDialog();
        EXPECT_EQ(rig.tutor.Field(shared::cfg::kGraphicsPalette), c.expected_palette);
        EXPECT_EQ(rig.tutor.Field(shared::cfg::kGraphicsBackground), c.expected_background);
        // Only odd or even is compared, so a display palette number above 1 still matches the 0 or
        // 1 of the record.
        EXPECT_EQ(rig.pc.display().palette() % 2, c.expected_palette);
        EXPECT_EQ(rig.pc.display().background(), c.expected_background);
        EXPECT_EQ(rig.Character(), '.');
    }
}

}  // namespace
}  // namespace tutor::wordsrch::testing
