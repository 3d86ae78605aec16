// The menu program LEXI: the front door of the system. It keeps the learners of a data folder,
// their settings and word lists, starts the tutor and the word list processor with the launch
// block, and is started again by them when they are done.
#pragma once

#include <string>
#include <vector>

#include "platform/pc.h"

namespace menu {

// Options of its own beside the launch block, given by the binary's main.
inline constexpr const char* kSeedOption = "--seed";  // a new data folder: fill it

// The whole program on `pc`; `arguments` are the launch block options (as the tutor and the
// processor hand them back) and the options above.
int LexiMain(platform::Pc& pc, const std::vector<std::string>& arguments);

}  // namespace menu
