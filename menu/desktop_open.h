// Handing a finished document to the desktop: opened in the user's PDF viewer (xdg-open) or sent
// to the printer (lp, where CUPS is set up). The programs are started as children with an
// argument vector, never through a shell, and the menu goes on at once: nothing waits for a
// viewer to close or a printer to finish.
#pragma once

#include <string>
#include <vector>

namespace menu {

// True when `program` is an executable file in one of the folders of PATH.
bool OnPath(const std::string& program);

// What this computer can do with a PDF.
struct DesktopActions {
    bool open = false;   // xdg-open is there
    bool print = false;  // lp is there and a CUPS server answers on this machine
};
DesktopActions AvailableDesktopActions();

// Starts `arguments` (the program first, looked up in PATH) detached from the menu, its output
// going nowhere; empty text when it started, else why not.
std::string StartDetached(const std::vector<std::string>& arguments);

}  // namespace menu
