// The colour monitor in an SDL window: the screen shown in the 4:3 shape of the PC's monitor,
// centred with black bars, in a window that may be resized or made full screen.
//
// Both of the adapter's pictures, 640x400 (text) and 320x200 (graphics), are 16:10 in pixels but
// filled a 4:3 tube, so their pixels are taller than wide and no whole-number scale fits the
// window exactly. Sharp-bilinear: the frame is first enlarged by nearest neighbour to the largest
// whole multiple (separately across and down) that fits the 4:3 area, then smoothed by linear
// filtering for the last fraction. Pixel edges stay crisp, yet rows and columns keep even sizes,
// which plain nearest-neighbour to a fractional size cannot do (some rows come out a pixel
// taller and glyphs look uneven); in a 1600x1200 area both steps are whole and nothing blurs.
#pragma once

#include <SDL.h>

#include <string>

#include "platform/frame.h"

namespace platform {

class SdlVideo {
public:
    SdlVideo() = default;
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    // False when no window can be made.
    bool Open(const std::string& title, bool fullscreen);
    void Close();
    bool is_open() const { return renderer_ != nullptr; }

    void Present(const IndexedFrame& frame);
    void ToggleFullscreen();

private:
    bool EnsureTextures(int frame_width, int frame_height, int scale_x, int scale_y);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* frame_texture_ = nullptr;  // the frame at its own size, in RGB
    SDL_Texture* scaled_texture_ = nullptr;  // the whole-number enlargement
    int frame_width_ = 0, frame_height_ = 0;
    int scaled_width_ = 0, scaled_height_ = 0;
};

}  // namespace platform
