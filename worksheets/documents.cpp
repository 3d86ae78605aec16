// The documents, drawn by the module lexi-pdf.so, loaded by the first document asked for.
#include "worksheets/documents.h"

#include <array>
#include <cstdio>

#include "platform/modules.h"
#include "worksheets/pdf_drawing.h"

namespace worksheets {
namespace {

// Null, said once on the standard error, when the module is missing or broken: every document
// then comes back empty, as one cairo could not make.
const PdfDrawing* Drawing() {
    // The lambda runs once, at the first call, and its answer is kept even when it is null. A
    // missing module is therefore neither searched for nor reported again until the program
    // restarts.
    static const PdfDrawing* const drawing = [] {
        std::string error;
        // Nothing checks this cast, so the type here must match the function the module exports
        // under that name.
        auto* get = reinterpret_cast<const PdfDrawing* (*)()>(
            platform::FindModuleFunction("lexi-pdf.so", "LexiPdfDrawing", error));
        if (!get) {
            std::fprintf(stderr, "PDF: %s\n", error.c_str());
            return static_cast<const PdfDrawing*>(nullptr);
        }
        return get();
    }();
    return drawing;
}

// The one path to the module for all four documents. The template argument picks the entry of
// PdfDrawing at compile time, and a missing module gives the same empty result as a failed
// drawing.
template <auto kDocument, typename... Parts>
std::optional<std::string> Draw(const Parts&... parts) {
    const PdfDrawing* drawing = Drawing();
    if (!drawing) return std::nullopt;
    return (drawing->*kDocument)(parts...);
}

}  // namespace

std::optional<std::string> WordSearchPdf(const Paper& paper, const PageHeading& heading,
                                         const WordSearch& puzzle, const PrintStyle& style) {
    return Draw<&PdfDrawing::word_search>(paper, heading, puzzle, style);
}

std::optional<std::string> PracticeSheetPdf(const Paper& paper, const PageHeading& heading,
                                            std::span<const std::string> words,
                                            const PrintStyle& style) {
    return Draw<&PdfDrawing::practice_sheet>(paper, heading, words, style);
}

std::optional<std::string> ProgressReportPdf(const Paper& paper, const PageHeading& heading,
                                             const LearnerProgress& learner) {
    return Draw<&PdfDrawing::progress_report>(paper, heading, learner);
}

std::optional<std::string> ClassReportPdf(const Paper& paper, const PageHeading& heading,
                                          std::span<const LearnerProgress> learners) {
    return Draw<&PdfDrawing::class_report>(paper, heading, learners);
}

std::string HeadingDate(std::string_view dos_date) {
    static constexpr std::array<const char*, 12> kMonthNames = {
        "January", "February", "March",     "April",   "May",      "June",
        "July",    "August",   "September", "October", "November", "December"};
    int month = 0, day = 0, year = 0;
    // sscanf needs a terminating null, which a string_view does not promise, hence the copy.
    const std::string text(dos_date);
    // "01-05-2026" reads as month 1, day 5, year 2026 and gives "5 January 2026". The month is
    // checked because it indexes the table of names, so "13-01-2026" comes back unchanged.
    if (std::sscanf(text.c_str(), "%2d-%2d-%4d", &month, &day, &year) != 3 || month < 1 ||
        month > 12)
        return text;
    return std::to_string(day) + " " + kMonthNames[month - 1] + " " + std::to_string(year);
}

}  // namespace worksheets
