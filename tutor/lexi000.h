// The tutor LEXI000: drills a learner's word list in sets, with praise, grades and puzzles.
#pragma once

#include <string>
#include <vector>

#include "platform/pc.h"

namespace tutor {

// The whole program on `pc`; `arguments` are the launch block options.
int Lexi000Main(platform::Pc& pc, const std::vector<std::string>& arguments);

}  // namespace tutor
