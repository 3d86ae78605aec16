// Drawing straight into an X11 window, a strip at a time.
//
// SDL's window surface keeps a copy of the whole window in the program's memory: 11 MB for a
// 1920x1440 window, the biggest part of a windowed run's memory, although the picture it holds
// is made anew from the 320x200 screen whenever it is needed. Here only a strip of it exists at
// a time: each changed rectangle is enlarged into 2 MB of memory shared with the X server where
// it offers that (a local display), else into a buffer of at most kStripBytes sent through the
// connection, and the server keeps the window's pixels (an expose asks for a whole redraw, as
// before).
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// Xlib's own types, declared rather than included: its header's names (Display, None, Bool...)
// would clash with the program's.
struct _XDisplay;
struct _XGC;

namespace platform {

class X11Painter {
  public:
    // Enough rows of the widest window for a glyph row's worth of changes in one request.
    static constexpr size_t kStripBytes = 512 * 1024;

    // False when the window is not on X11 or its pixels are not 0xRRGGBB words; the caller then
    // draws through SDL's surface.
    bool Open(SDL_Window* window);
    void Close();
    bool is_open() const { return display_ != nullptr; }

    // The window's size as the X server has it.
    SDL_Point Size() const;
    // Fills the window's rectangle with black.
    void Clear(int x, int y, int w, int h);
    // Makes the window's rectangle (x, y, w, h) by calls of fill(y0, rows, out), each of which
    // writes the rectangle's rows y0 .. y0 + rows - 1 (counted from its top) as 0xRRGGBB words,
    // w to a row, into out.
    using Fill = std::function<void(int first_row, int rows, uint32_t* out)>;
    void Draw(int x, int y, int w, int h, const Fill& fill);
    // Sends what was drawn.
    void Flush();

  private:
    void OpenShared();
    void PutStrip(int x, int y, int w, int rows, uint32_t* pixels);

    _XDisplay* display_ = nullptr;
    unsigned long window_ = 0;  // an XID
    _XGC* gc_ = nullptr;
    int depth_ = 0;
    std::vector<uint32_t> strip_;
    // Shared memory that the server reads the strips from where it offers it, so that no pixel
    // goes through the connection and no write waits on a full socket. Set up after the first
    // present, which it would only delay; filled from the start at each present, once the server
    // has drawn the last one's strips.
    struct Shared;
    Shared* shared_ = nullptr;
    bool shared_tried_ = false;
    size_t shared_used_ = 0;
    bool shared_in_flight_ = false;
};

}  // namespace platform
