// The PC keyboard from SDL's events. Characters come from text input, so that whatever the
// layout (dead keys, AltGr, compose) an accented letter arrives as the letter, then goes to code
// page 437; the keys that type no text come from key presses, as the BIOS reports them: Enter 13,
// Esc 27, Backspace 8, Tab 9, Ctrl+letter 1-26, and the extended keys as NUL and scan code.
//
// Lacks: Alt+letter and the Ctrl/Alt forms of most extended keys (the programs use none).
#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The key for a press that types no text; nothing for presses that arrive as text input (or
// have no PC key).
std::optional<std::string> KeyForPress(SDL_Keycode key, Uint16 modifiers);

// F11 and Alt+Enter switch between window and full screen; they never reach the program.
bool IsFullscreenToggle(SDL_Keycode key, Uint16 modifiers);

// Ctrl+V, the key that pastes: the host's clipboard goes with it (platform/clipboard.h).
bool IsPasteKey(const std::string& key);

// One key per character of text input that code page 437 has; the others are dropped, as no
// PC keyboard could type them.
std::vector<std::string> KeysForText(std::string_view utf8);

}  // namespace platform
