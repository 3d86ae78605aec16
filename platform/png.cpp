// Screenshots as palette PNGs of the sixteen colours. Reading decodes through the file's own
// palette and maps every entry back to the colour number of the same RGB, so that a reference
// saved by any tool that kept the colours still compares by colour number.
#include "platform/png.h"

#include <png.h>

#include <array>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/colours.h"

namespace platform {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::optional<uint8_t> ColourNumberOf(uint8_t r, uint8_t g, uint8_t b) {
    const uint32_t rgb = static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | b;
    for (int c = 0; c < kColourCount; ++c)
        if (kColourRgb[c] == rgb) return static_cast<uint8_t>(c);
    return std::nullopt;
}

}  // namespace

namespace {

bool WritePngFile(const IndexedFrame& frame, const std::string& path) {
    if (frame.width <= 0 || frame.height <= 0 ||
        frame.pixels.size() != static_cast<size_t>(frame.width) * frame.height)
        return false;
    std::vector<png_byte> row(static_cast<size_t>(frame.width));
    File file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // libpng reports failures by longjmp; nothing with a destructor is created below this point,
    // so the jump back skips no clean-up.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, frame.width, frame.height, 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::array<png_color, kColourCount> palette{};
    for (int c = 0; c < kColourCount; ++c)
        palette[c] = {static_cast<png_byte>(kColourRgb[c] >> 16),
                      static_cast<png_byte>(kColourRgb[c] >> 8),
                      static_cast<png_byte>(kColourRgb[c])};
    png_set_PLTE(png, info, palette.data(), kColourCount);
    png_write_info(png, info);
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) row[x] = frame.at(x, y) & 15;
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fflush(file.get()) == 0 && !std::ferror(file.get());
}

}  // namespace

bool WritePng(const IndexedFrame& frame, const std::string& path) {
    // Written beside the target and renamed, so that a failure never leaves half a picture.
    const std::string partial = path + ".partial";
    if (!WritePngFile(frame, partial) || std::rename(partial.c_str(), path.c_str()) != 0) {
        std::remove(partial.c_str());
        return false;
    }
    return true;
}

std::optional<IndexedFrame> ReadPng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
    // The simplified API expands any PNG to RGB; each pixel is then matched to a colour number.
    image.format = PNG_FORMAT_RGB;
    const size_t size = PNG_IMAGE_SIZE(image);
    std::unique_ptr<png_byte[]> rgb(new png_byte[size]);
    if (!png_image_finish_read(&image, nullptr, rgb.get(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    IndexedFrame frame;
    frame.width = static_cast<int>(image.width);
    frame.height = static_cast<int>(image.height);
    frame.pixels.resize(static_cast<size_t>(frame.width) * frame.height);
    for (size_t i = 0; i < frame.pixels.size(); ++i) {
        const auto number = ColourNumberOf(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
        if (!number) return std::nullopt;  // not a picture of this screen
        frame.pixels[i] = *number;
    }
    return frame;
}

}  // namespace platform
