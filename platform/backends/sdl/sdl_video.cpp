// The colour monitor in an SDL window.
#include "platform/backends/sdl/sdl_video.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <iterator>

#include "platform/backends/sdl/window_icon.h"

namespace platform {
namespace {

constexpr int kMinimumWindowWidth = 320;
constexpr int kMinimumWindowHeight = 240;
// Window sizes tried at start, largest first: 4:3 multiples of the VGA-style 640x480.
constexpr SDL_Point kStartSizes[] = {{1920, 1440}, {1280, 960}, {960, 720}, {640, 480}};
constexpr double kStartScreenShare = 0.9;

SDL_Point StartSize() {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        for (const SDL_Point& size : kStartSizes)
            if (size.x <= usable.w * kStartScreenShare && size.y <= usable.h * kStartScreenShare)
                return size;
    }
    return kStartSizes[std::size(kStartSizes) - 1];
}

SDL_Rect AreaOf(int width, int height) {
    const PixelRect area = PictureArea(width, height);
    return {area.x, area.y, area.w, area.h};
}

// The size the window really has. SDL takes a full screen that nobody granted (bare X, or a
// window manager that refuses) for done and sizes its surface to the whole screen; drawn to that
// size, the picture would run past the window's right and bottom edges. The X server knows
// better; other window systems tell SDL every change.
SDL_Point DrawableSize(SDL_Window* window) {
    SDL_Point size{};
    SDL_GetWindowSizeInPixels(window, &size.x, &size.y);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) {
            size.x = attributes.width;
            size.y = attributes.height;
        }
    }
    return size;
}

bool InFullscreen(SDL_Window* window) {
    return SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN;
}

}  // namespace

SdlVideo::~SdlVideo() {
    Close();
}

bool SdlVideo::Open(const std::string& title, bool fullscreen) {
    // The window system's own shared-memory surface: SDL would otherwise put a GL texture behind
    // the window surface and recompose the whole window for every blink of the cursor, which on
    // a machine without a GPU costs more than the program itself.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    SDL_Point size = StartSize();
    if (const auto file = WindowStateFile()) {
        if (const auto saved = ReadWindowState(*file)) {
            size = {std::max(saved->width, kMinimumWindowWidth),
                    std::max(saved->height, kMinimumWindowHeight)};
            fullscreen = fullscreen || saved->fullscreen;
        }
    }
    windowed_ = size;
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               size.x, size.y, flags);
    if (!window_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_SetWindowMinimumSize(window_, kMinimumWindowWidth, kMinimumWindowHeight);
    SetWindowIcon(window_);
    painter_.Open(window_);
    return true;
}

void SdlVideo::Close() {
    if (!window_) return;
    painter_.Close();
    if (const auto file = WindowStateFile())
        WriteWindowState(*file, {windowed_.x, windowed_.y, InFullscreen(window_)});
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlVideo::Present(const IndexedFrame& frame, const std::vector<PixelRect>& frame_changes) {
    if (!window_ || frame.width <= 0 || frame.height <= 0) return false;
    SDL_Surface* surface = nullptr;
    SDL_Point size{};
    if (painter_.is_open()) {
        SDL_GetWindowSizeInPixels(window_, &size.x, &size.y);
    } else {
        // Asked for at every present: SDL makes a new surface after the window's size changed.
        surface = SDL_GetWindowSurface(window_);
        if (!surface) return false;
        size = {surface->w, surface->h};
    }
    if (size.x <= 0 || size.y <= 0) return false;
    if (size.x != surface_width_ || size.y != surface_height_ || frame.width != shown_width_ ||
        frame.height != shown_height_)
        whole_ = true;
    if (whole_) {
        // Read back after every change of size or full screen: the picture goes where the
        // window really is, never past its edges.
        drawable_ = DrawableSize(window_);
        if (!InFullscreen(window_)) windowed_ = drawable_;
    }

    std::vector<PixelRect> changed;
    if (whole_) {
        surface_width_ = size.x;
        surface_height_ = size.y;
        area_ = painter_.is_open()
                    ? AreaOf(drawable_.x, drawable_.y)
                    : AreaOf(std::min(size.x, drawable_.x), std::min(size.y, drawable_.y));
        scaler_.Layout(frame.width, frame.height, area_.w, area_.h);
        changed.push_back({0, 0, frame.width, frame.height});
    } else {
        changed = frame_changes;
        if (changed.empty()) return false;
    }
    shown_width_ = frame.width;
    shown_height_ = frame.height;

    const bool drawn = painter_.is_open() ? PaintThroughX(frame, changed)
                                          : DrawIntoSurface(surface, frame, changed);
    whole_ = false;
    return drawn;
}

bool SdlVideo::PaintThroughX(const IndexedFrame& frame, const std::vector<PixelRect>& changed) {
    if (whole_) painter_.Clear(0, 0, drawable_.x, drawable_.y);
    for (const PixelRect& rect : changed) {
        const PixelRect dirty = scaler_.AreaCovering(rect);
        if (dirty.empty()) continue;
        painter_.Draw(
            area_.x + dirty.x, area_.y + dirty.y, dirty.w, dirty.h,
            [&](int first_row, int rows, uint32_t* out) {
                const int y = dirty.y + first_row;
                scaler_.Scale(frame, {dirty.x, y, dirty.w, rows}, out, dirty.w, dirty.x, y);
            });
    }
    painter_.Flush();
    return true;
}

bool SdlVideo::DrawIntoSurface(SDL_Surface* surface, const IndexedFrame& frame,
                               const std::vector<PixelRect>& changed) {
    if (whole_) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    // The window's own pixels take the scaled picture directly when they are 0xRRGGBB words, as
    // on every common desktop; any other format goes through one rectangle's worth of them.
    const bool direct = surface->format->format == SDL_PIXELFORMAT_RGB888 ||
                        surface->format->format == SDL_PIXELFORMAT_ARGB8888;
    std::vector<SDL_Rect> updated;
    for (const PixelRect& rect : changed) {
        const PixelRect dirty = scaler_.AreaCovering(rect);
        if (dirty.empty()) continue;
        auto* area_origin = static_cast<uint8_t*>(surface->pixels) +
                            static_cast<size_t>(area_.y) * surface->pitch +
                            static_cast<size_t>(area_.x) * surface->format->BytesPerPixel;
        if (direct) {
            scaler_.Scale(frame, dirty, reinterpret_cast<uint32_t*>(area_origin),
                          surface->pitch / static_cast<int>(sizeof(uint32_t)));
        } else {
            converted_.assign(static_cast<size_t>(dirty.w) * dirty.h, 0);
            scaler_.Scale(frame, dirty, converted_.data(), dirty.w, dirty.x, dirty.y);
            SDL_ConvertPixels(dirty.w, dirty.h, SDL_PIXELFORMAT_RGB888, converted_.data(),
                              dirty.w * static_cast<int>(sizeof(uint32_t)), surface->format->format,
                              area_origin + static_cast<size_t>(dirty.y) * surface->pitch +
                                  static_cast<size_t>(dirty.x) * surface->format->BytesPerPixel,
                              surface->pitch);
        }
        updated.push_back({area_.x + dirty.x, area_.y + dirty.y, dirty.w, dirty.h});
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);

    if (whole_) {
        SDL_UpdateWindowSurface(window_);
    } else if (!updated.empty()) {
        SDL_UpdateWindowSurfaceRects(window_, updated.data(), static_cast<int>(updated.size()));
    }
    return true;
}

std::optional<std::pair<double, double>> SdlVideo::PictureFraction(int x, int y) const {
    if (!window_ || area_.w <= 0 || area_.h <= 0) return std::nullopt;
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    if (width <= 0 || height <= 0) return std::nullopt;
    // Window coordinates differ from the drawable's pixels on a high-density screen.
    const double px = static_cast<double>(x) * drawable_.x / width;
    const double py = static_cast<double>(y) * drawable_.y / height;
    const double fx = (px - area_.x) / area_.w;
    const double fy = (py - area_.y) / area_.h;
    if (fx < 0 || fx >= 1 || fy < 0 || fy >= 1) return std::nullopt;
    return std::pair{fx, fy};
}

void SdlVideo::ToggleFullscreen() {
    if (!window_) return;
    if (InFullscreen(window_)) {
        SDL_SetWindowFullscreen(window_, 0);
        // Back to the window as it was, whether or not the full screen was granted.
        SDL_SetWindowSize(window_, windowed_.x, windowed_.y);
    } else {
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    whole_ = true;
}

void SdlVideo::SetTitle(const std::string& title) {
    if (!window_) return;
    SDL_SetWindowTitle(window_, title.c_str());
    // SDL hands X the UTF-8 title through the C library's locale, which the programs leave at
    // "C" (their texts are code page 437 bytes), and X then keeps the old name for anything
    // past ASCII. The name that window managers show is UTF-8 by definition: set it as it is.
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    XChangeProperty(display, info.info.x11.window, XInternAtom(display, "_NET_WM_NAME", False),
                    XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.data()),
                    static_cast<int>(title.size()));
    XFlush(display);
}

}  // namespace platform
