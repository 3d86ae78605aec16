// The browser backend: the programs in a web page, built with Emscripten.
//
// Checklist: keys (the page's keyboard events, by the key script's names), the pointer (clicks
// and the wheel on the canvas, by text cell, as the menu takes them), time (real; the
// program's waits give the page its turn through Asyncify, so the page stays alive), display
// (the canvas, through the window's sharp scaler: whole multiples, 4:3, black bars; full screen
// on F11 or the page's button), sound (WebAudio, the speaker's timeline a fixed latency behind
// the clock, as the window's audio plays it), voice (the browser's own speech, saying the text
// the desktop voice says), the clipboard (the page's paste event, with Ctrl+V), drive C saved
// to the browser's storage after the programs write.
// With --headless the page runs the headless host instead (virtual clock, key script) and still
// shows the screen: for tests that compare files with the desktop's.
//
// Lacks: worksheets (no cairo here), the teacher PIN (no libsodium here).
#pragma once

#include <memory>

#include "platform/host.h"
#include "platform/options.h"

namespace platform {

std::unique_ptr<Host> MakeWebHost(const PlatformOptions& options);

}  // namespace platform
