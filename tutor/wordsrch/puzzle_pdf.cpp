// The PDF beside the puzzle page, for a learner whose extra settings ask for it: page 1 the
// same grid in large letters with the word bank, page 2 the answer key.
#include "tutor/wordsrch/puzzle_pdf.h"

#include "platform/cp437.h"
#include "shared/extra_settings.h"
#include "shared/learner.h"
#include "tutor/tutor.h"
#include "tutor/wordsrch/puzzle.h"
#include "worksheets/documents.h"
#include "worksheets/paper.h"
#include "worksheets/word_search_from_grid.h"

namespace tutor::wordsrch {

// The PDF's name is built from the text page's own name, so the two always agree on list and set:
// ANIMALS.12 from PuzzleFileName becomes AVA\ANIMAL12.PDF.
std::string PuzzlePdfFileName(std::string_view user_name, std::string_view word_list_name,
                              int set_number) {
    return shared::LearnerPuzzlePdf(user_name, PuzzleFileName(word_list_name, set_number));
}

PuzzlePdfOutcome WritePuzzlePdf(Tutor& tutor, const shared::wordsearch::Grid& grid,
                                std::span<const shared::wordsearch::PlacedWord> placed,
                                std::string_view word_list_name, int set_number, int puzzle_mode) {
    const shared::ExtraSettings& settings = tutor.extra;
    PuzzlePdfOutcome outcome;
    // The untouched outcome says NotAsked and has an empty file name, which keeps a setting that
    // is off apart from a failed write.
    if (!settings.puzzle_pdf()) return outcome;
    const std::string& user_name = tutor.launch.user_name;
    // Set before anything can fail, so a NotWritten outcome still names the file it was meant for.
    outcome.file_name = PuzzlePdfFileName(user_name, word_list_name, set_number);

    const worksheets::WordSearch puzzle = worksheets::WordSearchFromGrid(
        grid, placed, shared::wordsearch::DirectionSet::Allowing(DirectionsFor(puzzle_mode)));
    // The PDF's text has to be UTF-8, so the names are converted from code page 437 here, while
    // the file name above is built from the unconverted ones.
    const worksheets::PageHeading heading{platform::Cp437ToUtf8(settings.name(user_name)),
                                          platform::Cp437ToUtf8(word_list_name), set_number,
                                          worksheets::HeadingDate(tutor.pc.DateText())};
    const worksheets::PrintStyle style{settings.lowercase(), settings.large_print()};
    const auto pdf = worksheets::WordSearchPdf(
        worksheets::PaperDimensions(worksheets::PaperFromEnvironment()), heading, puzzle, style);
    const platform::Disk& disk = tutor.pc.disk();
    // The order matters: without a PDF no folder is made, and the folder has to be there before
    // the file goes into it. The first step that fails skips the rest and gives NotWritten.
    outcome.result = pdf && disk.MakeFolder(shared::PuzzlePdfFolder(user_name)) &&
                             disk.ReplaceWhole(outcome.file_name, *pdf)
                         ? PuzzlePdfResult::Written
                         : PuzzlePdfResult::NotWritten;
    return outcome;
}

}  // namespace tutor::wordsrch
