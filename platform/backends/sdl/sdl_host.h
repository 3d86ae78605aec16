// The SDL2 backend: a real window, keyboard and sound for people.
#pragma once

#include <memory>

#include "platform/host.h"
#include "platform/options.h"

namespace platform {

// A windowed backend; falls back to running without sound when no audio device opens.
std::unique_ptr<Host> MakeSdlHost(const PlatformOptions& options);

}  // namespace platform
