// Word search puzzles for the drawing tests: words of a set hidden at random, seeded, so that
// each case draws the same grid every run.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "worksheets/worksheet_data.h"

namespace worksheets::testing {

inline const std::vector<std::string> kAnimals = {
    "ELEPHANT", "GIRAFFE", "ZEBRA",   "MONKEY", "LION",    "TIGER", "HIPPO",
    "RHINO",    "CAMEL",   "PANDA",   "OTTER",  "BADGER",  "FERRET", "WOMBAT",
    "KOALA",    "LEMUR",   "JACKAL",  "BISON",  "MOOSE",   "HYENA"};

WordSearch MakePuzzle(int words, int puzzle_mode);

}  // namespace worksheets::testing
