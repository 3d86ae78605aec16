// A benchmark's probe (not part of any program): preloaded into a windowed run with LD_PRELOAD,
// it watches what the window system is sent (SDL's window surface, or X11 requests) and types
// keys as a person would, so that the benchmarks time a real window from outside the program:
//
//   LEXI_PROBE_OUT=FILE       where the figures go, one "name value" line each
//   LEXI_PROBE_T0=NS          CLOCK_REALTIME nanoseconds at the launch: with
//   LEXI_PROBE_FIRST_FRAME=1  the time from launch to the first picture sent ("first_frame_ms"),
//                             and the run ends there
//   LEXI_PROBE_KEYS=MS:KEY,…  keys typed MS milliseconds after start (KEY: one character, or
//                             ENTER or SPACE)
//   LEXI_PROBE_ECHO=MS:C@X,Y  C typed MS milliseconds after start, and the time until the 8x8
//                             cell at (X, Y) of the 320x200 screen looks different in the window
//                             ("key_to_pixels_ms")
#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using Steady = std::chrono::steady_clock;

const Steady::time_point kStart = Steady::now();
std::atomic<int64_t> echo_pushed_ns{0};  // since kStart; 0 until the probe's key is typed
uint64_t echo_baseline = 0;
bool echo_reported = false;
int probe_x = 0, probe_y = 0;

void Report(const char* name, double value) {
    const char* out = std::getenv("LEXI_PROBE_OUT");
    if (FILE* f = out ? std::fopen(out, "a") : stderr) {
        std::fprintf(f, "%s %.3f\n", name, value);
        if (f != stderr) std::fclose(f);
    }
}

void Type(const std::string& key) {
    SDL_Event event{};
    if (key == "ENTER" || key == "SPACE") {
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key == "ENTER" ? SDLK_RETURN : SDLK_SPACE;
        SDL_PushEvent(&event);
        if (key == "ENTER") return;
        event = {};
        event.type = SDL_TEXTINPUT;
        std::strcpy(event.text.text, " ");
    } else {
        event.type = SDL_TEXTINPUT;
        std::snprintf(event.text.text, sizeof event.text.text, "%s", key.c_str());
    }
    SDL_PushEvent(&event);
}

// The 4:3 area of a window of w x h where the picture is shown, and the probe cell's part of it.
struct CellInWindow {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
CellInWindow ProbeCell(int window_w, int window_h) {
    int w = window_w, h = window_w * 3 / 4;
    if (h > window_h) h = window_h, w = window_h * 4 / 3;
    const int ax = (window_w - w) / 2, ay = (window_h - h) / 2;
    return {ax + probe_x * w / 320, ay + probe_y * h / 200, ax + (probe_x + 8) * w / 320,
            ay + (probe_y + 8) * h / 200};
}

uint64_t Fnv(uint64_t hash, uint32_t v) {
    return (hash ^ v) * 1099511628211ull;
}
constexpr uint64_t kFnvStart = 1469598103934665603ull;

// The probe cell's pixels in SDL's window surface, as one number.
uint64_t ProbeHash(SDL_Window* window) {
    SDL_Surface* s = SDL_GetWindowSurface(window);
    if (!s || s->format->BytesPerPixel != 4) return 0;
    const CellInWindow cell = ProbeCell(s->w, s->h);
    uint64_t hash = kFnvStart;
    for (int y = cell.y0; y < cell.y1; ++y)
        for (int x = cell.x0; x < cell.x1; ++x) {
            uint32_t v;
            std::memcpy(&v, static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4, 4);
            hash = Fnv(hash, v);
        }
    return hash;
}

// The probe cell in the X11 window. The window keeps its size through a benchmark's run, so it
// is asked for once.
CellInWindow ProbeCell(Display* display, Drawable window) {
    static const CellInWindow cell = [&] {
        XWindowAttributes attributes{};
        XGetWindowAttributes(display, window, &attributes);
        return ProbeCell(attributes.width, attributes.height);
    }();
    return cell;
}

// The same, read back from the X server, which has drawn every request sent before.
uint64_t ProbeHash(Display* display, Drawable window) {
    const CellInWindow cell = ProbeCell(display, window);
    XImage* image = XGetImage(display, window, cell.x0, cell.y0, cell.x1 - cell.x0,
                              cell.y1 - cell.y0, AllPlanes, ZPixmap);
    if (!image) return 0;
    uint64_t hash = kFnvStart;
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x)
            hash = Fnv(hash, static_cast<uint32_t>(XGetPixel(image, x, y)));
    XDestroyImage(image);
    return hash;
}

template <class Hash>
void AfterPresent(const Hash& probe_hash) {
    if (std::getenv("LEXI_PROBE_FIRST_FRAME")) {
        const char* t0 = std::getenv("LEXI_PROBE_T0");
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        const double ns = now.tv_sec * 1e9 + now.tv_nsec - (t0 ? std::atof(t0) : 0);
        Report("first_frame_ms", ns / 1e6);
        _exit(0);
    }
    if (!std::getenv("LEXI_PROBE_ECHO") || echo_reported) return;
    const uint64_t hash = probe_hash();
    const int64_t pushed = echo_pushed_ns.load();
    if (pushed == 0) {
        echo_baseline = hash;
        return;
    }
    if (hash != echo_baseline) {
        echo_reported = true;
        const double since_start_ms =
            std::chrono::duration<double, std::milli>(Steady::now() - kStart).count();
        Report("key_to_pixels_ms", since_start_ms - pushed / 1e6);
    }
}

template <class F>
F Real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

struct Typist {
    Typist() {
        std::vector<std::pair<int, std::string>> keys;
        if (const char* k = std::getenv("LEXI_PROBE_KEYS")) {
            std::string all = k;
            size_t at = 0;
            while (at < all.size()) {
                const size_t comma = all.find(',', at);
                const std::string item = all.substr(at, comma - at);
                const size_t colon = item.find(':');
                if (colon != std::string::npos)
                    keys.emplace_back(std::atoi(item.c_str()), item.substr(colon + 1));
                if (comma == std::string::npos) break;
                at = comma + 1;
            }
        }
        std::string echo_key;
        int echo_ms = -1;
        if (const char* e = std::getenv("LEXI_PROBE_ECHO")) {
            echo_ms = std::atoi(e);
            const char* colon = std::strchr(e, ':');
            const char* at = std::strchr(e, '@');
            if (colon && at) {
                echo_key.assign(colon + 1, at);
                std::sscanf(at + 1, "%d,%d", &probe_x, &probe_y);
            }
        }
        if (keys.empty() && echo_ms < 0) return;
        std::thread([keys, echo_key, echo_ms] {
            for (const auto& [ms, key] : keys) {
                std::this_thread::sleep_until(kStart + std::chrono::milliseconds(ms));
                Type(key);
            }
            if (echo_ms >= 0) {
                std::this_thread::sleep_until(kStart + std::chrono::milliseconds(echo_ms));
                echo_pushed_ns.store(std::max<int64_t>(
                    1, std::chrono::duration_cast<std::chrono::nanoseconds>(Steady::now() - kStart)
                           .count()));
                Type(echo_key);
            }
        }).detach();
    }
} typist;

}  // namespace

extern "C" int SDL_UpdateWindowSurface(SDL_Window* window) {
    static auto real = Real<int (*)(SDL_Window*)>("SDL_UpdateWindowSurface");
    const int result = real(window);
    AfterPresent([window] { return ProbeHash(window); });
    return result;
}

extern "C" int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int n) {
    static auto real =
        Real<int (*)(SDL_Window*, const SDL_Rect*, int)>("SDL_UpdateWindowSurfaceRects");
    const int result = real(window, rects, n);
    AfterPresent([window] { return ProbeHash(window); });
    return result;
}

// After a strip sent to the X11 window: the probe cell read back when the strip reaches it.
void AfterStrip(Display* display, Drawable d, int dst_x, int dst_y, unsigned w, unsigned h) {
    // Only a strip that reaches the probe cell can change it: no round trip for the others.
    const bool echo = std::getenv("LEXI_PROBE_ECHO") != nullptr;
    if (echo && echo_reported) return;
    if (echo) {
        const CellInWindow cell = ProbeCell(display, d);
        if (dst_x >= cell.x1 || dst_y >= cell.y1 || dst_x + static_cast<int>(w) <= cell.x0 ||
            dst_y + static_cast<int>(h) <= cell.y0)
            return;
    }
    AfterPresent([display, d] { return ProbeHash(display, d); });
}

// On X11 the window is drawn with XShmPutImage where the server offers shared memory, else with
// XPutImage, a strip at a time.
extern "C" int XPutImage(Display* display, Drawable d, GC gc, XImage* image, int src_x, int src_y,
                         int dst_x, int dst_y, unsigned int w, unsigned int h) {
    static auto real =
        Real<int (*)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned, unsigned)>(
            "XPutImage");
    const int result = real(display, d, gc, image, src_x, src_y, dst_x, dst_y, w, h);
    AfterStrip(display, d, dst_x, dst_y, w, h);
    return result;
}

extern "C" Bool XShmPutImage(Display* display, Drawable d, GC gc, XImage* image, int src_x,
                             int src_y, int dst_x, int dst_y, unsigned int w, unsigned int h,
                             Bool send_event) {
    static auto real = Real<Bool (*)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned,
                                     unsigned, Bool)>("XShmPutImage");
    const Bool result = real(display, d, gc, image, src_x, src_y, dst_x, dst_y, w, h, send_event);
    AfterStrip(display, d, dst_x, dst_y, w, h);
    return result;
}
