// The calls into the page's script (site/page.js), as Emscripten inline JavaScript.
#include "platform/backends/web/web_page.h"

#include <emscripten.h>

#include <cstdlib>

// clang-format off
EM_JS(char*, lexi_take_events, (), {
    const text = window.lexivant.takeEvents();
    const bytes = lengthBytesUTF8(text) + 1;
    const out = _malloc(bytes);
    stringToUTF8(text, out, bytes);
    return out;
});
// Pointers arrive as byte addresses, while HEAP32 counts in 4-byte ints, so >> 2 converts them:
// address 4096 is element 1024.
EM_JS(void, lexi_canvas_size, (int* width, int* height), {
    const size = window.lexivant.canvasSize();
    HEAP32[width >> 2] = size[0];
    HEAP32[height >> 2] = size[1];
});
EM_JS(void, lexi_clear_canvas, (), { window.lexivant.clearCanvas(); });
// The subarray is a view of the program's memory, not a copy, four bytes to a pixel (a 10x2
// rectangle spans 80). WebHost refills the same buffer for its next rectangle, so the pixels must
// be used or copied before this call returns.
EM_JS(void, lexi_draw_pixels, (const uint8_t* rgba, int x, int y, int w, int h), {
    window.lexivant.drawPixels(HEAPU8.subarray(rgba, rgba + w * h * 4), x, y, w, h);
});
EM_JS(void, lexi_toggle_fullscreen, (), { window.lexivant.toggleFullscreen(); });
// UTF8ToString makes a JavaScript string at once, so the C++ text need only outlive the call; it
// stops at the first zero byte.
EM_JS(void, lexi_set_title, (const char* title), { document.title = UTF8ToString(title); });
EM_JS(void, lexi_post_screen_text, (const char* text), {
    window.lexivant.postScreenText(UTF8ToString(text));
});
EM_JS(void, lexi_post_end, (int status), { window.lexivant.postEnd(status); });
EM_JS(double, lexi_audio_time, (), { return window.lexivant.audioTime(); });
// Here count is in floats, not bytes, so it is added after the shift to an element index.
EM_JS(void, lexi_play_samples, (const float* samples, int count, int rate, double at), {
    window.lexivant.playSamples(HEAPF32.subarray(samples >> 2, (samples >> 2) + count), rate, at);
});
EM_JS(void, lexi_speak, (const char* text, double rate), {
    window.lexivant.speak(UTF8ToString(text), rate);
});
EM_JS(void, lexi_stop_speaking, (), { window.lexivant.stopSpeaking(); });
EM_JS(void, lexi_save_drive, (), { window.lexivant.saveDrive(); });
// clang-format on

namespace platform::web {

std::vector<std::string> TakeEvents() {
    char* text = lexi_take_events();
    std::vector<std::string> events;
    std::string event;
    // The page joins its events with the unit separator, which no key or text holds.
    for (const char* c = text; *c; ++c) {
        if (*c == '\x1f') {
            // The move leaves the string's content unspecified, hence the clear before the next
            // event is gathered.
            events.push_back(std::move(event));
            event.clear();
        } else {
            event += *c;
        }
    }
    // The last event has no separator after it; empty text from the page gives an empty list.
    if (!event.empty()) events.push_back(std::move(event));
    // Pairs with the _malloc in lexi_take_events, whose block belongs to this function.
    std::free(text);
    return events;
}

void CanvasSize(int& width, int& height) {
    lexi_canvas_size(&width, &height);
}
void ClearCanvas() {
    lexi_clear_canvas();
}
void DrawPixels(const uint8_t* rgba, int x, int y, int w, int h) {
    lexi_draw_pixels(rgba, x, y, w, h);
}
void ToggleFullscreen() {
    lexi_toggle_fullscreen();
}
void SetTitle(const std::string& title) {
    lexi_set_title(title.c_str());
}
void PostScreenText(const std::string& text) {
    lexi_post_screen_text(text.c_str());
}
void PostEnd(int status) {
    lexi_post_end(status);
}
double AudioTime() {
    return lexi_audio_time();
}
void PlaySamples(const float* samples, int count, int sample_rate_hz, double at_s) {
    lexi_play_samples(samples, count, sample_rate_hz, at_s);
}
void Speak(const std::string& text, double rate) {
    // WebHost passes 1 / stretch: a stretch of 2 gives rate 0.5.
    lexi_speak(text.c_str(), rate);
}
void StopSpeaking() {
    lexi_stop_speaking();
}
void SaveDrive() {
    lexi_save_drive();
}

}  // namespace platform::web
