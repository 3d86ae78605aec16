// The worksheets' drawing as a module (lexi-pdf.so).
#include "worksheets/pdf_drawing.h"

extern "C" __attribute__((visibility("default"))) const worksheets::PdfDrawing* LexiPdfDrawing() {
    return &worksheets::CairoPdfDrawing();
}
