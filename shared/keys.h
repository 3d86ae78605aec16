// Keys as the keyboard hands them out: one character, or NUL and the scan code for an extended
// key. The names every program compares keys with.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>

#include "platform/keyboard.h"

namespace shared::keys {

// Gives each key the exact string the keyboard delivers, so that programs can tell keys apart with
// a plain ==. Ordinary keys are a single character; the extended ones are built by
// platform::ExtendedKey and begin with a NUL. That NUL is why they are std::string objects:
// handled as C strings they would end at once and all look empty.
inline const std::string kEnter = "\r";
inline const std::string kEsc = "\x1b";
inline const std::string kBackspace = "\b";
inline const std::string kBlank = " ";
inline const std::string kUp = platform::ExtendedKey(platform::scan::kUp);
inline const std::string kDown = platform::ExtendedKey(platform::scan::kDown);
inline const std::string kLeft = platform::ExtendedKey(platform::scan::kLeft);
inline const std::string kRight = platform::ExtendedKey(platform::scan::kRight);
inline const std::string kPageUp = platform::ExtendedKey(platform::scan::kPageUp);
inline const std::string kPageDown = platform::ExtendedKey(platform::scan::kPageDown);
inline const std::string kHome = platform::ExtendedKey(platform::scan::kHome);
inline const std::string kEnd = platform::ExtendedKey(platform::scan::kEnd);
inline const std::string kInsert = platform::ExtendedKey(platform::scan::kInsert);
inline const std::string kDelete = platform::ExtendedKey(platform::scan::kDelete);
inline const std::string kShiftTab = platform::ExtendedKey(platform::scan::kShiftTab);
inline const std::string kCtrlEnd = platform::ExtendedKey(platform::scan::kCtrlEnd);
inline const std::string kCtrlLeft = platform::ExtendedKey(platform::scan::kCtrlLeft);
inline const std::string kCtrlRight = platform::ExtendedKey(platform::scan::kCtrlRight);
inline const std::string kF1 = platform::ExtendedKey(platform::scan::kF1);
inline const std::string kF2 = platform::ExtendedKey(platform::scan::kF2);
inline const std::string kF5 = platform::ExtendedKey(platform::scan::kF5);
inline const std::string kF10 = platform::ExtendedKey(platform::scan::kF10);

// Takes pointers because an initializer_list of strings would copy each one on every call. The
// strings are compared, not the addresses, so key may be any string, as in IsAnyOf(key, {&kUp,
// &kDown}). The pointers must not be null; an empty list gives false.
inline bool IsAnyOf(const std::string& key, std::initializer_list<const std::string*> any) {
    return std::any_of(any.begin(), any.end(), [&](const std::string* k) { return key == *k; });
}

}  // namespace shared::keys
