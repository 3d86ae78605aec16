// The documents of documents.h as the module lexi-pdf.so gives them: cairo, Pango and fontconfig
// are mapped only by a run that makes a PDF, not by every start of the tutor or the menu program.
#pragma once

#include "worksheets/documents.h"

namespace worksheets {

struct PdfDrawing {
    decltype(&WordSearchPdf) word_search;
    decltype(&PracticeSheetPdf) practice_sheet;
    decltype(&ProgressReportPdf) progress_report;
    decltype(&ClassReportPdf) class_report;
};

// The drawing itself, linked into the module only.
const PdfDrawing& CairoPdfDrawing();

}  // namespace worksheets
