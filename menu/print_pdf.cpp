// The PDFs of printing, drawn by the worksheets.
#include "menu/print_pdf.h"

#include <optional>

#include "platform/cp437.h"
#include "shared/word_search_grid.h"
#include "worksheets/word_search_from_grid.h"

namespace menu {
namespace {

// What marks an empty cell while the grid is built; every one is filled before printing.
constexpr char kEmptyCell = '.';

// Turns an empty result from a drawing call into a failure with a message. The four document
// functions below all return through here.
PrintResult<std::string> Made(std::optional<std::string> document) {
    if (!document) return {PrintError::kNotMade, "The document could not be made."};
    return std::move(*document);
}

}  // namespace

PrintResult<std::string> WordSearchDocument(const PrintContext& context, const LearnerSet& set,
                                            int level) {
    namespace ws = shared::wordsearch;
    // The set number is shifted above the low 32 bits, so two sets printed at the same moment
    // start from different seeds. The same time and set give the same seed again.
    ws::SeededObserver observer(static_cast<uint64_t>(context.pc.TimeOfDay() * 1000) ^
                                (static_cast<uint64_t>(set.heading.set) << 32));
    // One rules object serves both steps: it governs the placing of the words, and its allowed
    // member goes to WordSearchFromGrid with the finished grid.
    const ws::PlacementRules rules = ws::RulesForLevel(level, kEmptyCell);
    const ws::WordSearch built =
        ws::MakeWordSearch(set.words, ws::GridSize(set.per_set), rules, observer);
    // One hidden word is enough to go on, so a set of which only some words fit still gets its
    // page.
    if (built.build.end == ws::BuildEnd::Abandoned || built.build.hidden == 0)
        return {PrintError::kNotMade, "No word of set " + std::to_string(set.heading.set) +
                                          " fits in a word search grid."};
    const worksheets::WordSearch puzzle =
        worksheets::WordSearchFromGrid(built.grid, built.build.placed, rules.allowed);
    return Made(worksheets::WordSearchPdf(context.paper, set.heading, puzzle, set.style));
}

// The set's words arrive in code page 437 and are converted here, before drawing; the word search
// instead hands them to its grid builder as they are.
PrintResult<std::string> PracticeSheetDocument(const PrintContext& context, const LearnerSet& set) {
    std::vector<std::string> utf8_words;
    for (const std::string& word : set.words) utf8_words.push_back(platform::Cp437ToUtf8(word));
    return Made(worksheets::PracticeSheetPdf(context.paper, set.heading, utf8_words, set.style));
}

PrintResult<std::string> ProgressReportDocument(const PrintContext& context,
                                                const worksheets::LearnerProgress& progress) {
    // The 0 takes the place where GatherSet puts the set number. Sets are numbered from 1, so it
    // cannot be mistaken for one.
    const worksheets::PageHeading heading{progress.learner, progress.word_list, 0, context.date};
    return Made(worksheets::ProgressReportPdf(context.paper, heading, progress));
}

PrintResult<std::string> ClassReportDocument(
    const PrintContext& context, const std::vector<worksheets::LearnerProgress>& learners) {
    const worksheets::PageHeading heading{"All learners", "", 0, context.date};
    return Made(worksheets::ClassReportPdf(context.paper, heading, learners));
}

}  // namespace menu
