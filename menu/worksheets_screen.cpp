// Worksheets: a word search, a practice sheet or a progress report as a PDF.
#include "menu/menu_program.h"

namespace menu {

void MenuProgram::WorksheetsScreen(const Learner&) {
    kit.Notice({"Worksheets are not available in this build."});
}

}  // namespace menu
