// The built-in icon decoded with libpng's simple reader.
#include "platform/backends/sdl/window_icon.h"

#include <png.h>

#include <vector>

#include "platform/backends/sdl/window_icon_png.h"

namespace platform {

// Decodes the embedded PNG into 32-bit RGBA in memory and passes it to SDL through a temporary
// surface; a failure at any step returns early, before the window is touched.
void SetWindowIcon(SDL_Window* window) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, kEmbeddedBytes, sizeof kEmbeddedBytes)) return;
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return;
    }
    // The surface borrows the vector's memory rather than copying it, so pixels must outlive icon.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.data(), static_cast<int>(image.width), static_cast<int>(image.height), 32,
        static_cast<int>(PNG_IMAGE_ROW_STRIDE(image)), SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    SDL_SetWindowIcon(window, icon);  // SDL copies the pixels
    SDL_FreeSurface(icon);
}

}  // namespace platform
