// Word search puzzles for the drawing tests, made by the grid builder from seeded draws so that
// each case draws the same grid every run.
#pragma once

#include <string>
#include <vector>

#include "worksheets/worksheet_data.h"

namespace worksheets::testing {

inline const std::vector<std::string> kAnimals = {
    "ELEPHANT", "GIRAFFE", "ZEBRA",  "MONKEY", "LION",   "TIGER",  "HIPPO",
    "RHINO",    "CAMEL",   "PANDA",  "OTTER",  "BADGER", "FERRET", "WOMBAT",
    "KOALA",    "LEMUR",   "JACKAL", "BISON",  "MOOSE",  "HYENA"};

WordSearch MakePuzzle(int words, int puzzle_mode);

}  // namespace worksheets::testing
