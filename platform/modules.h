// The parts of the platform that pull in large libraries (the window and its sound through SDL,
// the voice through Flite) are modules of their own, loaded when first needed: a headless run,
// or a program that never speaks, does not map those libraries at all, and so starts in a
// fraction of the time.
//
// A module is looked for in lib/lexivant beside the running binary's folder and below its
// parent: build/lib/lexivant for build/lexi000 and build/bench/idle_demo, /usr/lib/lexivant for
// /usr/bin/lexi000.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The address of the C function `symbol` of module `file_name` ("lexi-sdl.so"); null, with
// `error` saying why, when no module of that name loads or it lacks the function. A module stays
// loaded until the process ends.
void* FindModuleFunction(std::string_view file_name, const char* symbol, std::string& error);

}  // namespace platform
