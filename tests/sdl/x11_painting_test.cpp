// The window drawn straight through X11, read back from the X server pixel for pixel: after
// any sequence of presents, whole or in changed rectangles, strips or not, it must show exactly
// what one whole enlargement of the last frame gives, with black bars around it. Run by ctest
// under its own Xvfb (x11_painting_xvfb), which sets LEXI_X11_PAINTING; skipped elsewhere, so
// that no window opens on a desktop.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/backends/sdl/sdl_video.h"
#include "platform/backends/sdl/sharp_scaler.h"

// Last: Xlib's macros (None, Bool...), which SDL_syswm.h brings too, would break the headers
// above.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace platform {
namespace {

IndexedFrame Frame(int width, int height, int seed) {
    IndexedFrame frame{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            frame.pixels[static_cast<size_t>(y) * width + x] =
                static_cast<uint8_t>((x / 7 + y / 5 + seed) % 16);
    return frame;
}

// Places far apart, at the picture's edges and across cell borders, as the screen reports them.
const std::vector<PixelRect> kChanges = {
    {0, 0, 3, 2}, {310, 190, 10, 10}, {150, 95, 20, 9}, {7, 100, 2, 40}};

IndexedFrame Changed(IndexedFrame frame) {
    for (const PixelRect& r : kChanges)
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x)
                frame.pixels[static_cast<size_t>(y) * frame.width + x] ^= 9;
    return frame;
}

class X11Painting : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!std::getenv("LEXI_X11_PAINTING") || !std::getenv("DISPLAY"))
            GTEST_SKIP() << "runs under ctest's own X server";
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("XDG_CONFIG_HOME", "/dev/null", 1);  // no window size kept from another run
        ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
        ASSERT_TRUE(video_.Open("X11 painting", false)) << SDL_GetError();
        window_ = SDL_GetWindowFromID(1);
        ASSERT_NE(window_, nullptr);
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        ASSERT_TRUE(SDL_GetWindowWMInfo(window_, &info));
        display_ = info.info.x11.display;
        x_window_ = info.info.x11.window;
    }
    void TearDown() override {
        video_.Close();
        SDL_Quit();
    }

    void Resize(int width, int height) {
        SDL_SetWindowSize(window_, width, height);
        XSync(display_, False);
        for (int i = 0; i < 50 && Size() != std::pair{width, height}; ++i) SDL_Delay(20);
        SDL_PumpEvents();
        video_.Invalidate();
    }
    std::pair<int, int> Size() const {
        XWindowAttributes attributes{};
        XGetWindowAttributes(display_, x_window_, &attributes);
        return {attributes.width, attributes.height};
    }

    // Pixels of the window that are not what `frame`, enlarged whole into the 4:3 area, shows.
    int Mismatches(const IndexedFrame& frame) {
        XSync(display_, False);
        const auto [w, h] = Size();
        const bool wide = w * 3 > h * 4;
        const int area_w = wide ? h * 4 / 3 : w, area_h = wide ? h : w * 3 / 4;
        const int ax = (w - area_w) / 2, ay = (h - area_h) / 2;
        SharpScaler scaler;
        scaler.Layout(frame.width, frame.height, area_w, area_h);
        std::vector<uint32_t> expected(static_cast<size_t>(area_w) * area_h);
        scaler.Scale(frame, {0, 0, area_w, area_h}, expected.data(), area_w);
        XImage* image = XGetImage(display_, x_window_, 0, 0, w, h, AllPlanes, ZPixmap);
        if (!image) return -1;
        int wrong = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool inside = x >= ax && x < ax + area_w && y >= ay && y < ay + area_h;
                const uint32_t want =
                    inside ? expected[static_cast<size_t>(y - ay) * area_w + (x - ax)] : 0;
                wrong += (XGetPixel(image, x, y) & 0xFFFFFF) != want;
            }
        XDestroyImage(image);
        return wrong;
    }

    SdlVideo video_;
    SDL_Window* window_ = nullptr;
    ::Display* display_ = nullptr;
    ::Window x_window_ = 0;
};

TEST_F(X11Painting, ChangedRectanglesLeaveTheWholePictureOfTheLastFrame) {
    const IndexedFrame first = Frame(320, 200, 0);
    const IndexedFrame second = Changed(first);
    const IndexedFrame text = Frame(640, 400, 3);
    // 960x720 takes a graphics pixel 3 across and 3.6 down (blended seams); 1000x700 has bars
    // at the sides; 2000x1500 needs many strips for one rectangle.
    for (const auto& [w, h] : {std::pair{960, 720}, {1000, 700}, {2000, 1500}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Resize(w, h);
        // A new size is drawn whole, whatever the changes say.
        ASSERT_TRUE(video_.Present(first, {}));
        EXPECT_EQ(Mismatches(first), 0) << "drawn whole";
        ASSERT_TRUE(video_.Present(second, kChanges));
        EXPECT_EQ(Mismatches(second), 0) << "four changed places";
        ASSERT_TRUE(video_.Present(first, kChanges));
        EXPECT_EQ(Mismatches(first), 0) << "changed back";
        EXPECT_FALSE(video_.Present(first, {})) << "nothing changed, nothing drawn";
        ASSERT_TRUE(video_.Present(text, {}));
        EXPECT_EQ(Mismatches(text), 0) << "another mode's size";
    }
}

}  // namespace
}  // namespace platform
