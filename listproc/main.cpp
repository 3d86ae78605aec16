// LEXI001's entry: the platform runs the processor headless or in a window.
#include "listproc/listproc.h"
#include "platform/run.h"
#if LEXI_WITH_SDL
#include "platform/backends/sdl/sdl_host.h"
#endif

int main(int argc, char** argv) {
    platform::HostFactory windowed;
#if LEXI_WITH_SDL
    windowed = platform::MakeSdlHost;
#endif
    return platform::RunProgramMain(argc, argv, listproc::Lexi001Main, windowed);
}
