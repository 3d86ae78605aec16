// The key script language of headless runs: tokens separated by blanks. A token is one printable
// character, a run of characters in double quotes, a key name (ENTER ESC BKSP TAB SPACE UP DOWN
// LEFT RIGHT PGUP PGDN HOME END INS DEL SHIFT-TAB CTRL-END CTRL-LEFT CTRL-RIGHT F1 ... F10),
// WAIT N (N clock ticks pass before the next key), UNTIL "TEXT" (the next key waits until TEXT
// shows on the screen), SNAP (dumps at the program's next keyboard poll), CLICK COL ROW (a left
// click of the pointer on that text cell, 1-based; in graphics mode the 8x8 cell), which comes
// in its turn as a key does, or PASTE "TEXT" (the clipboard then holds TEXT, UTF-8, line ends
// inside the quotes kept, and Ctrl+V is typed; CTRL-V alone pastes what the clipboard holds).
#pragma once

#include <string>
#include <vector>

namespace platform {

struct KeyToken {
    enum class Kind { Key, Wait, Until, Snap, Click, Paste };
    Kind kind = Kind::Key;
    std::string key;     // Key: the key as the keyboard gives it (code page 437)
    int wait_ticks = 0;  // Wait
    std::string text;    // Until: UTF-8 text to look for; Paste: the clipboard's UTF-8 text
    int column = 0;      // Click: the cell, 1-based
    int row = 0;
};

// Parses a script; on failure returns false with a message naming the bad token.
bool ParseKeyScript(const std::string& script, std::vector<KeyToken>& tokens, std::string& error);

}  // namespace platform
