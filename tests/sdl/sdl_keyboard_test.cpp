// SDL's key events as the PC's key text.
#include "platform/backends/sdl/sdl_keyboard.h"

#include <gtest/gtest.h>

#include "platform/keyboard.h"

namespace platform {
namespace {

// Checks how SDL's key presses and typed text become the PC's key strings. The work is split in
// two: KeyForPress answers for keys that type no text and gives nothing where characters are to
// come through KeysForText instead, so that one stroke is not counted twice. F11 and Alt+Enter
// give no key either, since IsFullscreenToggle claims them. Shown spells both sides of a
// comparison as byte numbers, which keeps control bytes readable in a failure and a missing key
// distinct from an empty string.
std::string Shown(const std::optional<std::string>& key) {
    if (!key) return "(none)";
    std::string text;
    // The unsigned char matters for bytes from 0x80 up, which could otherwise print as negative
    // numbers. "\x1b" is shown as "27 ".
    for (unsigned char c : *key) text += std::to_string(c) + " ";
    return text;
}

TEST(SdlKeyboard, PressesThatTypeNoText) {
    struct Case {
        SDL_Keycode key;
        // SDL has separate bits for the left and right modifier keys, so the table takes Ctrl from
        // both sides.
        Uint16 modifiers;
        std::optional<std::string> expected;
        const char* note;
    } cases[] = {
        {SDLK_RETURN, 0, "\r", "Enter"},
        {SDLK_KP_ENTER, KMOD_NUM, "\r", "keypad Enter"},
        {SDLK_ESCAPE, 0, "\x1b", "Esc"},
        {SDLK_BACKSPACE, 0, "\b", "Backspace"},
        {SDLK_TAB, 0, "\t", "Tab"},
        {SDLK_TAB, KMOD_LSHIFT, ExtendedKey(scan::kShiftTab), "Shift+Tab"},
        {SDLK_UP, 0, ExtendedKey(scan::kUp), "Up"},
        {SDLK_DOWN, 0, ExtendedKey(scan::kDown), "Down"},
        {SDLK_LEFT, 0, ExtendedKey(scan::kLeft), "Left"},
        {SDLK_RIGHT, 0, ExtendedKey(scan::kRight), "Right"},
        {SDLK_LEFT, KMOD_RCTRL, ExtendedKey(scan::kCtrlLeft), "Ctrl+Left"},
        {SDLK_RIGHT, KMOD_LCTRL, ExtendedKey(scan::kCtrlRight), "Ctrl+Right"},
        {SDLK_END, KMOD_LCTRL, ExtendedKey(scan::kCtrlEnd), "Ctrl+End"},
        {SDLK_END, 0, ExtendedKey(scan::kEnd), "End"},
        {SDLK_HOME, 0, ExtendedKey(scan::kHome), "Home"},
        {SDLK_PAGEUP, 0, ExtendedKey(scan::kPageUp), "PgUp"},
        {SDLK_PAGEDOWN, 0, ExtendedKey(scan::kPageDown), "PgDn"},
        {SDLK_INSERT, 0, ExtendedKey(scan::kInsert), "Ins"},
        {SDLK_DELETE, 0, ExtendedKey(scan::kDelete), "Del"},
        {SDLK_F1, 0, ExtendedKey(scan::kF1), "F1"},
        {SDLK_F5, 0, ExtendedKey(scan::kF5), "F5"},
        {SDLK_F10, 0, ExtendedKey(scan::kF10), "F10"},
        {SDLK_F11, 0, std::nullopt, "F11 is the window's"},
        {SDLK_F12, 0, std::nullopt, "the PC's first keyboards had no F12"},
        {SDLK_RETURN, KMOD_LALT, std::nullopt, "Alt+Enter is the window's"},
        {SDLK_KP_8, 0, ExtendedKey(scan::kUp), "keypad 8 without Num Lock"},
        {SDLK_KP_PERIOD, 0, ExtendedKey(scan::kDelete), "keypad . without Num Lock"},
        {SDLK_KP_8, KMOD_NUM, std::nullopt, "keypad 8 with Num Lock types text"},
        {SDLK_a, 0, std::nullopt, "letters come as text"},
        {SDLK_a, KMOD_LCTRL, "\x01", "Ctrl+A"},
        {SDLK_z, KMOD_RCTRL, "\x1a", "Ctrl+Z"},
        {SDLK_e, KMOD_LCTRL | KMOD_LALT, std::nullopt, "Ctrl+Alt is AltGr: text"},
        {SDLK_SPACE, 0, std::nullopt, "space comes as text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        EXPECT_EQ(Shown(KeyForPress(c.key, c.modifiers)), Shown(c.expected));
    }
}

TEST(SdlKeyboard, FullscreenToggles) {
    EXPECT_TRUE(IsFullscreenToggle(SDLK_F11, 0));
    EXPECT_TRUE(IsFullscreenToggle(SDLK_RETURN, KMOD_RALT));
    EXPECT_FALSE(IsFullscreenToggle(SDLK_RETURN, 0));
}

TEST(SdlKeyboard, TextBecomesCodePage437) {
    struct Case {
        // A hex escape takes in every hex digit that follows it, so the stray byte and its "a" are
        // two joined literals; "\xffa" would be read as one escape.
        const char* utf8;
        // One string for each character: "ab" must give two keys, not one key of two bytes. An
        // empty list means that the text gives no key at all.
        std::vector<std::string> expected;
        const char* note;
    } cases[] = {
        {"a", {"a"}, "plain letter"},
        {" ", {" "}, "space"},
        {"\xc3\xa9", {"\x82"}, "e acute"},
        {"\xc3\xb1", {"\xa4"}, "n tilde"},
        {"\xc3\x9c", {"\x9a"}, "capital U diaeresis"},
        {"ab", {"a", "b"}, "an input method may send several characters at once"},
        {"\xe2\x82\xac", {}, "the euro sign is not in the code page"},
        {"\xc3", {}, "a cut-off sequence is dropped"},
        {"\xff"
         "a",
         {"a"},
         "a stray byte is stepped over"},
        {"\xc3\xa9x", {"\x82", "x"}, "multi-byte then single"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        EXPECT_EQ(KeysForText(c.utf8), c.expected);
    }
}

}  // namespace
}  // namespace platform
