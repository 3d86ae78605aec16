// The keys the menu program's screens answer to, beside those every program knows.
#pragma once

#include <string>

#include "platform/keyboard.h"
#include "shared/keys.h"

namespace menu::keys {
using namespace shared::keys;
inline const std::string kTab = "\t";
inline const std::string kF3 = platform::ExtendedKey(61);
// Ctrl+V, as the keyboard gives Ctrl with a letter: a line of text pastes the clipboard.
inline const std::string kPaste = "\x16";
}  // namespace menu::keys
