// The keys the menu program's screens answer to, as the keyboard hands them out.
#pragma once

#include <string>

#include "platform/keyboard.h"

namespace menu::keys {
inline const std::string kEnter = "\r";
inline const std::string kEsc = "\x1b";
inline const std::string kBackspace = "\b";
inline const std::string kTab = "\t";
inline const std::string kUp = platform::ExtendedKey(platform::scan::kUp);
inline const std::string kDown = platform::ExtendedKey(platform::scan::kDown);
inline const std::string kLeft = platform::ExtendedKey(platform::scan::kLeft);
inline const std::string kRight = platform::ExtendedKey(platform::scan::kRight);
inline const std::string kPageUp = platform::ExtendedKey(platform::scan::kPageUp);
inline const std::string kPageDown = platform::ExtendedKey(platform::scan::kPageDown);
inline const std::string kHome = platform::ExtendedKey(platform::scan::kHome);
inline const std::string kEnd = platform::ExtendedKey(platform::scan::kEnd);
inline const std::string kDelete = platform::ExtendedKey(platform::scan::kDelete);
inline const std::string kShiftTab = platform::ExtendedKey(platform::scan::kShiftTab);
inline const std::string kF2 = platform::ExtendedKey(60);
inline const std::string kF3 = platform::ExtendedKey(61);
inline const std::string kF10 = platform::ExtendedKey(platform::scan::kF10);
}  // namespace menu::keys
