// The PDF surface on a string. Cairo reports every failure through the surface's status, so
// Finish is the one place that looks.
#include "worksheets/pdf_document.h"

#include <cairo-pdf.h>

namespace worksheets {

PdfDocument::PdfDocument(const Paper& paper, std::string_view title) : paper_(paper) {
    // Cairo keeps `this` as the closure it hands to Append, so the object must stay where it is
    // until the surface is gone; that is why it cannot be copied.
    surface_ = cairo_pdf_surface_create_for_stream(&PdfDocument::Append, this, paper.width_pt,
                                                   paper.height_pt);
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, std::string(title).c_str());
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "Lexivant");
    context_ = cairo_create(surface_);
}

PdfDocument::~PdfDocument() {
    // After Finish both pointers are null and nothing is left to free. Without it, destroying the
    // surface can still call Append, which works because bytes_ outlives this body.
    if (context_ != nullptr) cairo_destroy(context_);
    if (surface_ != nullptr) cairo_surface_destroy(surface_);
}

cairo_status_t PdfDocument::Append(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<PdfDocument*>(closure)->bytes_.append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

void PdfDocument::NextPage() {
    cairo_show_page(context_);
}

std::optional<std::string> PdfDocument::Finish() {
    cairo_show_page(context_);
    // The context's status has to be read before the context is destroyed.
    const bool drawn = cairo_status(context_) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(context_);
    context_ = nullptr;
    // Finishing writes the end of the PDF through Append, so bytes_ is complete, and the surface's
    // status final, only after this call.
    cairo_surface_finish(surface_);
    const bool written = cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
    if (!drawn || !written) return std::nullopt;
    return std::move(bytes_);
}

}  // namespace worksheets
