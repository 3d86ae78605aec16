// SDL key events to the PC's key text.
#include "platform/backends/sdl/sdl_keyboard.h"

#include "platform/cp437.h"
#include "platform/keyboard.h"

namespace platform {
namespace {

// Turns SDL key events into the key strings a PC program reads, by two separate routes.
// KeyForPress handles presses that type no text and returns nothing for the rest; KeysForText
// takes the UTF-8 of text input and yields one single-byte string per character that code page 437
// has. No state is kept between calls, so the modifiers must come with each press.
constexpr char kEnter = 13;
constexpr char kEscape = 27;
constexpr char kBackspace = 8;
constexpr char kTab = 9;

// With Num Lock off the keypad is the PC's cursor pad; SDL still names the digit keys.
SDL_Keycode KeypadAsCursorKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_KP_8:
            return SDLK_UP;
        case SDLK_KP_2:
            return SDLK_DOWN;
        case SDLK_KP_4:
            return SDLK_LEFT;
        case SDLK_KP_6:
            return SDLK_RIGHT;
        case SDLK_KP_7:
            return SDLK_HOME;
        case SDLK_KP_1:
            return SDLK_END;
        case SDLK_KP_9:
            return SDLK_PAGEUP;
        case SDLK_KP_3:
            return SDLK_PAGEDOWN;
        case SDLK_KP_0:
            return SDLK_INSERT;
        case SDLK_KP_PERIOD:
            return SDLK_DELETE;
        default:
            return key;
    }
}

// The next code point of `utf8` from `at`; malformed bytes give nothing and are stepped over.
std::optional<char32_t> NextCodePoint(std::string_view utf8, size_t& at) {
    // The caller must pass `at` inside the text. At least one byte is consumed even on failure,
    // which is what lets the loop in KeysForText end.
    const auto lead = static_cast<unsigned char>(utf8[at++]);
    if (lead < 0x80) return lead;
    int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    // A continuation byte cannot start a character; leaving here also keeps the negative count out
    // of the shift below.
    if (more < 0 || lead >= 0xF8) return std::nullopt;
    // The mask keeps the lead's payload bits: C3 A9 has one byte to follow, so C3 & 1F gives 3,
    // and 3 << 6 | 29 gives E9, é.
    char32_t code = lead & (0x3F >> more);
    for (; more > 0; --more) {
        if (at >= utf8.size()) return std::nullopt;
        const auto next = static_cast<unsigned char>(utf8[at]);
        // The offending byte is not consumed, so the next call can read it as the start of a
        // character.
        if ((next & 0xC0) != 0x80) return std::nullopt;
        code = code << 6 | (next & 0x3F);
        ++at;
    }
    return code;
}

}  // namespace

bool IsFullscreenToggle(SDL_Keycode key, Uint16 modifiers) {
    return key == SDLK_F11 ||
           ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (modifiers & KMOD_ALT));
}

std::optional<std::string> KeyForPress(SDL_Keycode key, Uint16 modifiers) {
    // Must come before the switch, or Alt+Enter would reach the program as Enter.
    if (IsFullscreenToggle(key, modifiers)) return std::nullopt;
    const bool ctrl = modifiers & KMOD_CTRL;
    const bool shift = modifiers & KMOD_SHIFT;
    const bool alt = modifiers & KMOD_ALT;
    // Done ahead of the switch so that the keypad shares the cursor cases, Ctrl forms included:
    // Ctrl with keypad 4 gives kCtrlLeft.
    if (!(modifiers & KMOD_NUM)) key = KeypadAsCursorKey(key);
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return std::string(1, kEnter);
        case SDLK_ESCAPE:
            return std::string(1, kEscape);
        case SDLK_BACKSPACE:
            return std::string(1, kBackspace);
        case SDLK_TAB:
            return shift ? ExtendedKey(scan::kShiftTab) : std::string(1, kTab);
        case SDLK_UP:
            return ExtendedKey(scan::kUp);
        case SDLK_DOWN:
            return ExtendedKey(scan::kDown);
        case SDLK_LEFT:
            return ExtendedKey(ctrl ? scan::kCtrlLeft : scan::kLeft);
        case SDLK_RIGHT:
            return ExtendedKey(ctrl ? scan::kCtrlRight : scan::kRight);
        case SDLK_PAGEUP:
            return ExtendedKey(scan::kPageUp);
        case SDLK_PAGEDOWN:
            return ExtendedKey(scan::kPageDown);
        case SDLK_HOME:
            return ExtendedKey(scan::kHome);
        case SDLK_END:
            return ExtendedKey(ctrl ? scan::kCtrlEnd : scan::kEnd);
        case SDLK_INSERT:
            return ExtendedKey(scan::kInsert);
        case SDLK_DELETE:
            return ExtendedKey(scan::kDelete);
        default:
            break;
    }
    // Relies on SDL numbering F1 to F10 consecutively: F3 gives kF1 + 2.
    if (key >= SDLK_F1 && key <= SDLK_F10)
        return ExtendedKey(static_cast<uint8_t>(scan::kF1 + (key - SDLK_F1)));
    // Ctrl+letter types no text in SDL; the PC gives the control code. Ctrl with Alt is AltGr
    // on some systems, which types text of its own.
    if (ctrl && !alt && key >= SDLK_a && key <= SDLK_z)
        return std::string(1, static_cast<char>(key - SDLK_a + 1));
    return std::nullopt;
}

bool IsPasteKey(const std::string& key) {
    // Works out to 22, the same sum KeyForPress uses for Ctrl+letter; the two must stay in step.
    constexpr char kCtrlV = 'v' - 'a' + 1;
    return key == std::string(1, kCtrlV);
}

std::vector<std::string> KeysForText(std::string_view utf8) {
    std::vector<std::string> keys;
    size_t at = 0;
    while (at < utf8.size()) {
        const std::optional<char32_t> code = NextCodePoint(utf8, at);
        // Control codes within text are dropped too, so a line break yields no key here; Enter and
        // Tab come from KeyForPress.
        if (!code || *code < 0x20 || *code == 0x7F) continue;
        if (const std::optional<uint8_t> byte = UnicodeToCp437(*code))
            keys.emplace_back(1, static_cast<char>(*byte));
    }
    return keys;
}

}  // namespace platform
