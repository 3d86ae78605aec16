// Drawing straight into an X11 window, a strip at a time.
#include "platform/backends/sdl/x11_painter.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <memory>

namespace platform {

struct X11Painter::Shared {
    XShmSegmentInfo segment{};
};

namespace {

// The pieces of one present of an animation fit, so that it waits on the server at most once.
constexpr size_t kSharedBytes = 2 * 1024 * 1024;

// A server that cannot reach this machine's memory (a remote display) refuses the segment with
// an error, which Xlib's own handler would end the program for.
bool shared_refused = false;
int NoteRefusal(Display*, XErrorEvent*) {
    shared_refused = true;
    return 0;
}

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

void X11Painter::OpenShared() {
    shared_tried_ = true;
    if (!XShmQueryExtension(display_)) return;
    auto shared = std::make_unique<Shared>();
    XShmSegmentInfo& segment = shared->segment;
    segment.shmid = shmget(IPC_PRIVATE, kSharedBytes, IPC_CREAT | 0600);
    if (segment.shmid < 0) return;
    void* address = shmat(segment.shmid, nullptr, 0);
    segment.shmaddr =
        address == reinterpret_cast<void*>(-1) ? nullptr : static_cast<char*>(address);
    segment.readOnly = True;
    bool attached = false;
    if (segment.shmaddr) {
        XSync(display_, False);
        shared_refused = false;
        const auto previous = XSetErrorHandler(NoteRefusal);
        attached = XShmAttach(display_, &segment);
        XSync(display_, False);
        XSetErrorHandler(previous);
        attached = attached && !shared_refused;
    }
    // Gone with the last process that has it attached, however this one ends.
    shmctl(segment.shmid, IPC_RMID, nullptr);
    if (!attached) {
        if (segment.shmaddr) shmdt(segment.shmaddr);
        return;
    }
    shared_ = shared.release();
}

void X11Painter::Close() {
    if (shared_) {
        XShmDetach(display_, &shared_->segment);
        XSync(display_, False);
        shmdt(shared_->segment.shmaddr);
        delete shared_;
        shared_ = nullptr;
    }
    shared_tried_ = false;
    shared_used_ = 0;
    shared_in_flight_ = false;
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
    const size_t row_bytes = sizeof(uint32_t) * w;
    const size_t strip_bytes = shared_ ? kSharedBytes : kStripBytes;
    const int rows_per_strip = std::clamp(static_cast<int>(strip_bytes / row_bytes), 1, h);
    if (!shared_) strip_.resize(static_cast<size_t>(rows_per_strip) * w);
    for (int first = 0; first < h;) {
        int rows = std::min(rows_per_strip, h - first);
        uint32_t* out = strip_.data();
        if (shared_) {
            // The server may still be reading what the last present sent, or this one's first
            // strips when they filled the memory.
            if (shared_in_flight_ || shared_used_ + row_bytes > kSharedBytes) {
                XSync(display_, False);
                shared_in_flight_ = false;
                shared_used_ = 0;
            }
            rows = std::min(rows, static_cast<int>((kSharedBytes - shared_used_) / row_bytes));
            out = reinterpret_cast<uint32_t*>(shared_->segment.shmaddr + shared_used_);
            shared_used_ += row_bytes * rows;
        }
        fill(first, rows, out);
        PutStrip(x, y + first, w, rows, out);
        first += rows;
    }
}

void X11Painter::PutStrip(int x, int y, int w, int rows, uint32_t* pixels) {
    XImage image{};
    image.width = w;
    image.height = rows;
    image.format = ZPixmap;
    image.data = reinterpret_cast<char*>(pixels);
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
    if (shared_) {
        image.obdata = reinterpret_cast<char*>(&shared_->segment);
        XShmPutImage(display_, window_, gc_, &image, 0, 0, x, y, static_cast<unsigned>(w),
                     static_cast<unsigned>(rows), False);
        return;
    }
    // Xlib has copied the strip into its request buffer when this returns, so the strip can
    // take the next rows at once, without a round trip to the server.
    XPutImage(display_, window_, gc_, &image, 0, 0, x, y, static_cast<unsigned>(w),
              static_cast<unsigned>(rows));
}

void X11Painter::Flush() {
    if (!display_) return;
    XFlush(display_);
    if (shared_ && shared_used_ > 0) shared_in_flight_ = true;
    if (!shared_tried_) OpenShared();
}

}  // namespace platform
