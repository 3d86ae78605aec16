// The word list processor LEXI001: any text file becomes a word list file of numbered sets.
#pragma once

#include <string>
#include <vector>

#include "platform/pc.h"

namespace listproc {

// The whole program on `pc`; `arguments` are the launch block options.
int Lexi001Main(platform::Pc& pc, const std::vector<std::string>& arguments);

}  // namespace listproc
