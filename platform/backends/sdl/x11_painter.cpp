// Drawing straight into an X11 window, a strip at a time.
#include "platform/backends/sdl/x11_painter.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>

namespace platform {
namespace {

constexpr unsigned long kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;
constexpr int kBitsPerPixel = 32;

// Whether the server keeps pixels of `depth` in 32-bit words, as the strip holds them.
bool WordsPerPixel(Display* display, int depth) {
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
    bool words = false;
    for (int i = 0; i < count; ++i)
        if (formats[i].depth == depth) words = formats[i].bits_per_pixel == kBitsPerPixel;
    if (formats) XFree(formats);
    return words;
}

}  // namespace

bool X11Painter::Open(SDL_Window* window) {
    Close();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Display* display = info.info.x11.display;
    const Window x_window = info.info.x11.window;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, x_window, &attributes)) return false;
    const Visual* visual = attributes.visual;
    if (!visual || visual->red_mask != kRed || visual->green_mask != kGreen ||
        visual->blue_mask != kBlue || !WordsPerPixel(display, attributes.depth))
        return false;
    gc_ = XCreateGC(display, x_window, 0, nullptr);
    if (!gc_) return false;
    display_ = display;
    window_ = x_window;
    depth_ = attributes.depth;
    return true;
}

void X11Painter::Close() {
    if (display_ && gc_) XFreeGC(display_, gc_);
    display_ = nullptr;
    gc_ = nullptr;
    strip_.clear();
    strip_.shrink_to_fit();
}

SDL_Point X11Painter::Size() const {
    XWindowAttributes attributes{};
    if (!display_ || !XGetWindowAttributes(display_, window_, &attributes)) return {0, 0};
    return {attributes.width, attributes.height};
}

void X11Painter::Clear(int x, int y, int w, int h) {
    if (!display_ || w <= 0 || h <= 0) return;
    XSetForeground(display_, gc_, 0);
    XFillRectangle(display_, window_, gc_, x, y, static_cast<unsigned>(w),
                   static_cast<unsigned>(h));
}

void X11Painter::Draw(int x, int y, int w, int h, const Fill& fill) {
    if (!display_ || w <= 0 || h <= 0) return;
    const int rows_per_strip =
        std::clamp(static_cast<int>(kStripBytes / (sizeof(uint32_t) * w)), 1, h);
    strip_.resize(static_cast<size_t>(rows_per_strip) * w);
    for (int first = 0; first < h; first += rows_per_strip) {
        const int rows = std::min(rows_per_strip, h - first);
        fill(first, rows, strip_.data());
        XImage image{};
        image.width = w;
        image.height = rows;
        image.format = ZPixmap;
        image.data = reinterpret_cast<char*>(strip_.data());
        // The words as this processor keeps them; Xlib reorders them for a server that differs.
        image.byte_order = SDL_BYTEORDER == SDL_LIL_ENDIAN ? LSBFirst : MSBFirst;
        image.bitmap_unit = kBitsPerPixel;
        image.bitmap_bit_order = image.byte_order;
        image.bitmap_pad = kBitsPerPixel;
        image.depth = depth_;
        image.bytes_per_line = static_cast<int>(sizeof(uint32_t)) * w;
        image.bits_per_pixel = kBitsPerPixel;
        image.red_mask = kRed;
        image.green_mask = kGreen;
        image.blue_mask = kBlue;
        if (!XInitImage(&image)) return;
        // Xlib has copied the strip into its request buffer when this returns, so the strip
        // can take the next rows at once, without a round trip to the server.
        XPutImage(display_, window_, gc_, &image, 0, 0, x, y + first, static_cast<unsigned>(w),
                  static_cast<unsigned>(rows));
    }
}

void X11Painter::Flush() {
    if (display_) XFlush(display_);
}

}  // namespace platform
