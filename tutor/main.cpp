// LEXI000's entry: the platform runs the tutor headless or in a window.
#include "platform/run.h"
#include "tutor/lexi000.h"
#if LEXI_WITH_SDL
#include "platform/backends/sdl/sdl_host.h"
#endif

int main(int argc, char** argv) {
    platform::HostFactory windowed;
#if LEXI_WITH_SDL
    windowed = platform::MakeSdlHost;
#endif
    return platform::RunProgramMain(argc, argv, tutor::Lexi000Main, windowed);
}
