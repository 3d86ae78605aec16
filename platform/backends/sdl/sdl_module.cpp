// The SDL backend as a module (lexi-sdl.so): SDL and the desktop libraries below it are mapped
// only by a program that opens a window.
#include "platform/backends/sdl/sdl_host.h"

extern "C" __attribute__((visibility("default"))) platform::Host* LexiMakeSdlHost(
    const platform::PlatformOptions& options) {
    return platform::MakeSdlHost(options).release();
}
