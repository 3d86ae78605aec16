// The keys the menu program's screens answer to, beside those every program knows.
#pragma once

#include <string>

#include "platform/keyboard.h"
#include "shared/keys.h"

namespace menu::keys {
using namespace shared::keys;
inline const std::string kTab = "\t";
inline const std::string kF3 = platform::ExtendedKey(61);
}  // namespace menu::keys
