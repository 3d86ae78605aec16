// A PDF made in memory: cairo writes the document into a string, page by page, and the caller
// gets the whole bytes at the end, to put on the disk in one safe replace.
#pragma once

#include <cairo.h>

#include <optional>
#include <string>
#include <string_view>

#include "worksheets/paper.h"

namespace worksheets {

class PdfDocument {
  public:
    PdfDocument(const Paper& paper, std::string_view title);
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    cairo_t* page() { return context_; }
    const Paper& paper() const { return paper_; }
    // Ends the page drawn so far and starts a blank one.
    void NextPage();
    // Ends the last page; the bytes, or nothing when cairo could not make the document.
    std::optional<std::string> Finish();

  private:
    static cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length);

    Paper paper_;
    std::string bytes_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* context_ = nullptr;
};

}  // namespace worksheets
