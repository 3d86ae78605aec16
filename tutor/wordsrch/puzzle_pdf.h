// The word search as a PDF beside its text page, when the learner's puzzle_pdf setting is on.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "shared/word_search_grid.h"

namespace tutor {

class Tutor;

namespace wordsrch {

// "<learner's folder>\\<stem cut to make room for the set>.<set>.PDF", each part an 8.3 name:
// Ava's ANIMALS.LST, set 12 gives AVA\\ANIMAL12.PDF, beside the page ANIMALS.12.
std::string PuzzlePdfFileName(std::string_view user_name, std::string_view word_list_name,
                              int set_number);

enum class PuzzlePdfResult { NotAsked, Written, NotWritten };
struct PuzzlePdfOutcome {
    PuzzlePdfResult result = PuzzlePdfResult::NotAsked;
    std::string file_name;
};

// Writes the PDF of the filled grid when the learner's extra settings ask for one.
PuzzlePdfOutcome WritePuzzlePdf(Tutor& tutor, const shared::wordsearch::Grid& grid,
                                std::span<const shared::wordsearch::PlacedWord> placed,
                                std::string_view word_list_name, int set_number, int puzzle_mode);

}  // namespace wordsrch
}  // namespace tutor
