// The program's icon, built into the binary, for the window's title bar and task switcher.
#pragma once

#include <SDL.h>

namespace platform {

// Sets the icon on `window`; a window without it is left as it was.
void SetWindowIcon(SDL_Window* window);

}  // namespace platform
