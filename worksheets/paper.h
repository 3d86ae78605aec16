// The sheet the pages are laid out for: A4, or US Letter where the locale's paper is Letter.
#pragma once

#include <string_view>

namespace worksheets {

enum class PaperSize { A4, Letter };

struct Paper {
    double width_pt = 0;  // PDF points, 1/72 inch
    double height_pt = 0;
};

Paper PaperDimensions(PaperSize size);
// From a locale name such as "en_US.UTF-8": Letter for the territories that use it, A4 for every
// other name, "C" and "POSIX" included.
PaperSize PaperForLocale(std::string_view locale_name);
// LC_ALL, else LC_PAPER, else LANG, as the C library picks the paper category.
PaperSize PaperFromEnvironment();

}  // namespace worksheets
