// The colour monitor in an SDL window.
#include "platform/backends/sdl/sdl_video.h"

#include <algorithm>
#include <cstring>

#include "platform/colours.h"

namespace platform {
namespace {

constexpr int kAspectAcross = 4;
constexpr int kAspectDown = 3;
constexpr int kMinimumWindowWidth = 320;
constexpr int kMinimumWindowHeight = 240;
// Window sizes tried at start, largest first: 4:3 multiples of the VGA-style 640x480.
constexpr SDL_Point kStartSizes[] = {{1920, 1440}, {1280, 960}, {960, 720}, {640, 480}};
constexpr double kStartScreenShare = 0.9;
constexpr uint32_t kOpaque = 0xFF000000;

SDL_Point StartSize() {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        for (const SDL_Point& size : kStartSizes)
            if (size.x <= usable.w * kStartScreenShare && size.y <= usable.h * kStartScreenShare)
                return size;
    }
    return kStartSizes[std::size(kStartSizes) - 1];
}

}  // namespace

SdlVideo::~SdlVideo() { Close(); }

bool SdlVideo::Open(const std::string& title, bool fullscreen) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // Presenting must never wait for the monitor: a program that polls while it works would
    // crawl at the refresh rate.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    const SDL_Point size = StartSize();
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               size.x, size.y, flags);
    if (window_) {
        SDL_SetWindowMinimumSize(window_, kMinimumWindowWidth, kMinimumWindowHeight);
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        Close();
        return false;
    }
    return true;
}

void SdlVideo::Close() {
    if (scaled_texture_) SDL_DestroyTexture(scaled_texture_);
    if (frame_texture_) SDL_DestroyTexture(frame_texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    const bool was_open = window_ != nullptr;
    scaled_texture_ = frame_texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    frame_width_ = frame_height_ = scaled_width_ = scaled_height_ = 0;
    if (was_open) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlVideo::EnsureTextures(int frame_width, int frame_height, int scale_x, int scale_y) {
    if (!frame_texture_ || frame_width != frame_width_ || frame_height != frame_height_) {
        if (frame_texture_) SDL_DestroyTexture(frame_texture_);
        frame_texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STREAMING, frame_width, frame_height);
        if (!frame_texture_) return false;
        SDL_SetTextureScaleMode(frame_texture_, SDL_ScaleModeNearest);
        frame_width_ = frame_width;
        frame_height_ = frame_height;
    }
    const int scaled_width = frame_width * scale_x;
    const int scaled_height = frame_height * scale_y;
    if (!scaled_texture_ || scaled_width != scaled_width_ || scaled_height != scaled_height_) {
        if (scaled_texture_) SDL_DestroyTexture(scaled_texture_);
        scaled_texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_TARGET, scaled_width, scaled_height);
        scaled_width_ = scaled_texture_ ? scaled_width : 0;
        scaled_height_ = scaled_texture_ ? scaled_height : 0;
        if (scaled_texture_) SDL_SetTextureScaleMode(scaled_texture_, SDL_ScaleModeLinear);
    }
    return true;
}

void SdlVideo::Present(const IndexedFrame& frame) {
    if (!renderer_ || frame.width <= 0 || frame.height <= 0) return;
    int out_width = 0, out_height = 0;
    if (SDL_GetRendererOutputSize(renderer_, &out_width, &out_height) != 0 || out_width <= 0 ||
        out_height <= 0)
        return;
    SDL_Rect area{};
    if (out_width * kAspectDown <= out_height * kAspectAcross) {
        area.w = out_width;
        area.h = out_width * kAspectDown / kAspectAcross;
    } else {
        area.h = out_height;
        area.w = out_height * kAspectAcross / kAspectDown;
    }
    area.x = (out_width - area.w) / 2;
    area.y = (out_height - area.h) / 2;
    const int scale_x = std::max(1, area.w / frame.width);
    const int scale_y = std::max(1, area.h / frame.height);
    if (!EnsureTextures(frame.width, frame.height, scale_x, scale_y)) return;

    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(frame_texture_, nullptr, &pixels, &pitch) != 0) return;
    for (int y = 0; y < frame.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch);
        const uint8_t* colours = frame.pixels.data() + static_cast<size_t>(y) * frame.width;
        for (int x = 0; x < frame.width; ++x) row[x] = kOpaque | kColourRgb[colours[x] & 15];
    }
    SDL_UnlockTexture(frame_texture_);

    SDL_Texture* shown = frame_texture_;
    if (scaled_texture_ && SDL_SetRenderTarget(renderer_, scaled_texture_) == 0) {
        SDL_RenderCopy(renderer_, frame_texture_, nullptr, nullptr);
        SDL_SetRenderTarget(renderer_, nullptr);
        shown = scaled_texture_;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, shown, nullptr, &area);
    SDL_RenderPresent(renderer_);
}

void SdlVideo::ToggleFullscreen() {
    if (!window_) return;
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace platform
