// The documents themselves, drawn with cairo; reached through the module lexi-pdf.so.
#include "worksheets/pdf_drawing.h"

#include <algorithm>

#include "worksheets/answer_key_page.h"
#include "worksheets/class_report_page.h"
#include "worksheets/pdf_document.h"
#include "worksheets/practice_sheet_page.h"
#include "worksheets/progress_report_page.h"
#include "worksheets/puzzle_page.h"

namespace worksheets {
namespace {

// The puzzle and its key are one page each, so the page count is fixed at 2 and NextPage is called
// once between them; Finish ends the second page.
std::optional<std::string> DrawWordSearch(const Paper& paper, const PageHeading& heading,
                                          const WordSearch& puzzle, const PrintStyle& style) {
    PdfDocument document(paper, "Word Search");
    DrawPuzzlePage(document.page(), paper, heading, puzzle, style, 1, 2);
    document.NextPage();
    DrawAnswerKeyPage(document.page(), paper, heading, puzzle, style, 2, 2);
    return document.Finish();
}

std::optional<std::string> DrawPracticeSheet(const Paper& paper, const PageHeading& heading,
                                             std::span<const std::string> words,
                                             const PrintStyle& style) {
    PdfDocument document(paper, "Look, Say, Cover, Write, Check");
    const size_t per_page = static_cast<size_t>(PracticeWordsPerPage(paper, style));
    // Rounds up: 25 words at 10 a page give (25 + 9) / 10 = 3 pages. No words give 0, raised to 1
    // so that a sheet with its heading still comes out. PracticeWordsPerPage returns at least 1,
    // so the division holds.
    const int pages = std::max(1, static_cast<int>((words.size() + per_page - 1) / per_page));
    for (int page = 0; page < pages; ++page) {
        if (page > 0) document.NextPage();
        const size_t from = page * per_page;
        // The last page takes what is left: of 25 words, page index 2 starts at 20 and gets
        // min(10, 5) = 5. The clamps keep the subtraction and subspan within the list.
        const size_t count = std::min(per_page, words.size() - std::min(words.size(), from));
        DrawPracticeSheetPage(document.page(), paper, heading,
                              words.subspan(std::min(from, words.size()), count), style, page + 1,
                              pages);
    }
    return document.Finish();
}

std::optional<std::string> DrawProgressReport(const Paper& paper, const PageHeading& heading,
                                              const LearnerProgress& learner) {
    PdfDocument document(paper, "Progress Report");
    DrawProgressReportPage(document.page(), paper, heading, learner, 1, 1);
    return document.Finish();
}

std::optional<std::string> DrawClassReport(const Paper& paper, const PageHeading& heading,
                                           std::span<const LearnerProgress> learners) {
    PdfDocument document(paper, "Class Report");
    // Learners with nothing to report stay in the summary table but get no page of their own. The
    // pointers refer into the caller's span, which outlives this call.
    std::vector<const LearnerProgress*> reported;
    for (const LearnerProgress& learner : learners)
        if (!learner.glance.nothing_to_report) reported.push_back(&learner);
    const int left_out = static_cast<int>(learners.size() - reported.size());
    // A row's room kept for the line that says how many have no page.
    const size_t rows =
        std::max<size_t>(1, static_cast<size_t>(ClassRowsPerPage(paper)) - (left_out > 0 ? 1 : 0));
    // With room for 20 rows and someone left out, rows is 19, so 40 learners take (40 + 18) / 19 =
    // 3 pages. The row is given up on each summary page, though the line itself goes on the last
    // one.
    const int summary_pages = std::max(1, static_cast<int>((learners.size() + rows - 1) / rows));
    // The total is needed before the first page is drawn, because every page is given it along
    // with its own number.
    const int pages = summary_pages + static_cast<int>(reported.size());
    for (int page = 0; page < summary_pages; ++page) {
        if (page > 0) document.NextPage();
        const size_t from = std::min(learners.size(), page * rows);
        DrawClassSummaryPage(document.page(), paper, heading,
                             learners.subspan(from, std::min(rows, learners.size() - from)),
                             page + 1, pages, page + 1 == summary_pages ? left_out : 0);
    }
    // Learner pages carry on the summary's numbering: after 3 summary pages the first one is page
    // 4. NextPage comes first each time because a summary page has always been drawn before.
    for (size_t i = 0; i < reported.size(); ++i) {
        document.NextPage();
        // A copy, so that one learner's name and word list do not carry over into the shared
        // heading.
        PageHeading own = heading;
        own.learner = reported[i]->learner;
        own.word_list = reported[i]->word_list;
        DrawProgressReportPage(document.page(), paper, own, *reported[i],
                               summary_pages + static_cast<int>(i) + 1, pages);
    }
    return document.Finish();
}

}  // namespace

const PdfDrawing& CairoPdfDrawing() {
    // The order must follow PdfDrawing's fields. Static storage lets LexiPdfDrawing hand out the
    // address after this call has returned.
    static constexpr PdfDrawing kDrawing{DrawWordSearch, DrawPracticeSheet, DrawProgressReport,
                                         DrawClassReport};
    return kDrawing;
}

}  // namespace worksheets
