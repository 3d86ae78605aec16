// The colour monitor in an SDL window: the screen shown in the 4:3 shape of the PC's monitor,
// centred with black bars, in a window that may be resized or made full screen. The picture is
// enlarged by sharp_scaler straight into the X11 window (x11_painter), or into SDL's window
// surface on other window systems, and only the part that changed since the last present is
// redrawn and sent to the window system.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/backends/sdl/sharp_scaler.h"
#include "platform/backends/sdl/window_state.h"
#include "platform/backends/sdl/x11_painter.h"
#include "platform/frame.h"

namespace platform {

class SdlVideo {
  public:
    SdlVideo() = default;
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    // False when no window can be made. The window comes back at the size and in the full
    // screen it had when the last one closed; `fullscreen` asks for full screen in any case.
    bool Open(const std::string& title, bool fullscreen);
    // Remembers the window's size and full screen for the next run, then closes it.
    void Close();
    void SetTitle(const std::string& title);

    // Shows `frame`, which differs from the frame shown last only in the rectangles `changed`;
    // false when nothing needed drawing.
    bool Present(const IndexedFrame& frame, const std::vector<PixelRect>& changed);
    // The window's contents were lost or its size changed: the next present redraws it all.
    void Invalidate() { whole_ = true; }
    void ToggleFullscreen();
    // Where a point of the window (SDL's window coordinates) lies on the picture, as fractions
    // of its width and height from its top left corner; nullopt on the black bars or before
    // the first present.
    std::optional<std::pair<double, double>> PictureFraction(int x, int y) const;

  private:
    bool PaintThroughX(const IndexedFrame& frame, const std::vector<PixelRect>& changed);
    bool DrawIntoSurface(SDL_Surface* surface, const IndexedFrame& frame,
                         const std::vector<PixelRect>& changed);

    SDL_Window* window_ = nullptr;
    X11Painter painter_;  // on X11; elsewhere SDL's window surface
    SharpScaler scaler_;
    int shown_width_ = 0, shown_height_ = 0;  // of the frame shown last
    std::vector<uint32_t> converted_;  // one rectangle, 0xRRGGBB, for an unusual window format
    SDL_Rect area_{};
    int surface_width_ = 0, surface_height_ = 0;
    SDL_Point drawable_{};  // the window's real size, as the window system has it
    SDL_Point windowed_{};  // the size to come back to from full screen, and to remember
    bool whole_ = true;
};

}  // namespace platform
