// The SDL host in a whole run: the picture in the window read back against the screen that the
// headless dumps show, the last screen held after a refused start, a program's tone recorded
// through SDL's disk audio driver, and keys and the close button arriving from SDL's event queue.
// Runs without a display (offscreen video driver).
#include "platform/backends/sdl/sdl_host.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "platform/backends/sdl/sdl_audio.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/modules.h"
#include "platform/pc.h"
#include "platform/session.h"
#include "tests/sdl/recording.h"
#include "tests/sdl/vga_colours.h"

namespace platform {
namespace {

constexpr int kRate = 48000;

// Power of one frequency over the samples (a single DFT bin, Goertzel's way).
double PowerAt(const std::vector<int16_t>& samples, size_t from, size_t to, double hz) {
    const double w = 2 * std::numbers::pi * hz / kRate;
    const double k = 2 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (size_t i = from; i < to; ++i) {
        const double s0 = samples[i] + k * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return s1 * s1 + s2 * s2 - k * s1 * s2;
}

void UseTestDrivers(const std::string& recording) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
}

// The binaries' way, through the module: the host made by the module's own copy of the platform
// serves this Pc as the linked one does.
std::unique_ptr<Host> MakeModuleHost(const PlatformOptions& options) {
    std::string error;
    auto* make = reinterpret_cast<Host* (*)(const PlatformOptions&)>(
        FindModuleFunction("lexi-sdl.so", "LexiMakeSdlHost", error));
    EXPECT_TRUE(make) << error;
    return std::unique_ptr<Host>(make ? make(options) : nullptr);
}

class SdlHostTone : public ::testing::TestWithParam<bool> {};

TEST_P(SdlHostTone, RecordsAToneAtItsPitch) {
    const std::string recording = lexi_test::RecordingPath("sdl_host_600hz.raw");
    std::remove(recording.c_str());
    UseTestDrivers(recording);
    PlatformOptions options;
    auto host = GetParam() ? MakeModuleHost(options) : MakeSdlHost(options);
    ASSERT_TRUE(host) << "no offscreen window";
    RunInProcess(options, std::move(host),
                 [](Pc& pc, const std::vector<std::string>&) {
                     pc.Sound(600, kTicksPerSecond);  // one second, in the foreground
                     return 0;
                 },
                 {});

    const std::vector<int16_t> samples = lexi_test::ReadSamples(recording);
    std::remove(recording.c_str());
    constexpr int kLoud = 1000;
    size_t first = samples.size(), last = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        if (std::abs(int{samples[i]}) > kLoud) {
            first = std::min(first, i);
            last = i;
        }
    }
    ASSERT_LT(first, last) << "nothing audible in " << samples.size() << " samples";
    ASSERT_GT(last - first, static_cast<size_t>(kRate / 2)) << "the tone is cut short";
    // The host drains the device at the end, so the tone fades out before the recording stops;
    // closed at once, the device would cut it off 50 ms short, mid-wave.
    EXPECT_GT(samples.size() - last, 200u) << "the end of the tone was cut off";
    // The middle half of the tone, clear of its ramps.
    const size_t from = first + (last - first) / 4, to = last - (last - first) / 4;

    int crossings = 0;
    int sign = samples[from] >= 0 ? 1 : -1;
    for (size_t i = from; i < to; ++i) {
        if (sign > 0 && samples[i] < -kLoud)
            sign = -1, ++crossings;
        else if (sign < 0 && samples[i] > kLoud)
            sign = 1, ++crossings;
    }
    const double seconds = static_cast<double>(to - from) / kRate;
    EXPECT_NEAR(crossings / 2.0 / seconds, 600, 6);

    double best_hz = 0, best_power = 0;
    for (double hz = 100; hz <= 3000; hz += 10) {
        const double power = PowerAt(samples, from, to, hz);
        if (power > best_power) best_power = power, best_hz = hz;
    }
    EXPECT_EQ(best_hz, 600);
    int peak = 0;
    for (size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(int{samples[i]}));
    EXPECT_GT(peak, 32767 / 4);
    EXPECT_LT(peak, 32767 / 2);
}

INSTANTIATE_TEST_SUITE_P(LinkedAndModule, SdlHostTone, ::testing::Bool());

TEST(SdlHost, ANoteAfterASilenceThatPausedTheDeviceIsPlayedWhole) {
    const std::string recording = lexi_test::RecordingPath("sdl_host_after_pause.raw");
    std::remove(recording.c_str());
    UseTestDrivers(recording);
    PlatformOptions options;
    auto host = MakeSdlHost(options);
    ASSERT_TRUE(host) << "no offscreen window";
    constexpr double kToneSeconds = 0.5;
    RunInProcess(options, std::move(host),
                 [](Pc& pc, const std::vector<std::string>&) {
                     // Waiting with nothing to play pauses the device and holds its thread.
                     const double until = pc.clock().Elapsed() + 0.3;
                     while (pc.clock().Elapsed() < until) pc.Idle();
                     pc.Sound(600, kToneSeconds * kTicksPerSecond);
                     return 0;
                 },
                 {});
    const std::vector<int16_t> samples = lexi_test::ReadSamples(recording);
    std::remove(recording.c_str());
    size_t first = samples.size(), last = 0;
    for (size_t i = 0; i < samples.size(); ++i)
        if (std::abs(int{samples[i]}) > 1000) first = std::min(first, i), last = i;
    ASSERT_LT(first, last) << "nothing audible after the pause";
    // A square wave's last loud sample can be up to a half period (1/1200 s) before its end.
    EXPECT_GT(static_cast<double>(last - first) / kRate, kToneSeconds - 0.01)
        << "the note lost its beginning or end";
}

SDL_Event KeyDown(SDL_Keycode key, Uint16 modifiers) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    return event;
}

SDL_Event Text(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::snprintf(event.text.text, sizeof event.text.text, "%s", utf8);
    return event;
}

SDL_Window* TheWindow() {
    for (Uint32 id = 1; id < 100; ++id)
        if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
    return nullptr;
}

// What the window shows, as 0xRRGGBB.
std::vector<uint32_t> WindowPixels(SDL_Window* window) {
    SDL_Surface* shown = SDL_GetWindowSurface(window);
    if (!shown) return {};
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(shown, SDL_PIXELFORMAT_RGB888, 0);
    if (!rgb) return {};
    std::vector<uint32_t> pixels(static_cast<size_t>(rgb->w) * rgb->h);
    for (int y = 0; y < rgb->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(rgb->pixels) + static_cast<size_t>(y) * rgb->pitch);
        for (int x = 0; x < rgb->w; ++x)
            pixels[static_cast<size_t>(y) * rgb->w + x] = row[x] & 0xFFFFFF;
    }
    SDL_FreeSurface(rgb);
    return pixels;
}

// A window of 1600 x 1200 shows the 320 x 200 graphics screen in the monitor's 4:3 shape with
// every pixel 5 across and 6 down, so the picture can be compared exactly with the frame.
constexpr int kWindowWidth = 1600, kWindowHeight = 1200;

// Pixels of the window that differ from `frame` enlarged 5 x 6.
int Mismatches(const std::vector<uint32_t>& window, const IndexedFrame& frame) {
    if (window.size() != static_cast<size_t>(kWindowWidth) * kWindowHeight) return -1;
    int wrong = 0;
    for (int y = 0; y < kWindowHeight; ++y)
        for (int x = 0; x < kWindowWidth; ++x)
            wrong += window[static_cast<size_t>(y) * kWindowWidth + x] !=
                     lexi_test::kVga[frame.at(x / 5, y / 6)];
    return wrong;
}

// Something of every kind the tutor draws: text, lines, a filled box, a circle, both palettes'
// colours.
void DrawAScreen(Pc& pc) {
    Display& display = pc.display();
    display.SetMode(ScreenMode::Graphics);
    display.SetPalette(1);
    display.Locate(10, 12);
    display.Print("LEXIVANT!");
    Graphics& g = display.graphics();
    g.Line(0, 0, 319, 199, 1);
    g.FilledBox(200, 20, 300, 60, 2);
    g.Circle(80, 150, 40, 3);
}

// An SDL host on the test drivers with its window at the size above.
std::unique_ptr<Host> WindowedHost(const PlatformOptions& options, const std::string& recording,
                                   SDL_Window*& window) {
    UseTestDrivers(lexi_test::RecordingPath(recording));
    auto host = MakeSdlHost(options);
    window = host ? TheWindow() : nullptr;
    if (window) SDL_SetWindowSize(window, kWindowWidth, kWindowHeight);
    return host;
}

TEST(SdlHost, TheWindowShowsTheScreenOfTheHeadlessDumps) {
    PlatformOptions options;
    SDL_Window* window = nullptr;
    auto host = WindowedHost(options, "sdl_host_window.raw", window);
    ASSERT_TRUE(host && window) << "no offscreen window";
    IndexedFrame frame;
    std::vector<uint32_t> shown;
    RunInProcess(options, std::move(host),
                 [&](Pc& pc, const std::vector<std::string>&) {
                     DrawAScreen(pc);
                     pc.Sleep(0.1);  // time enough for a present
                     frame = pc.display().Render();
                     shown = WindowPixels(window);
                     return 0;
                 },
                 {});
    ASSERT_EQ(frame.width, 320);
    std::set<uint8_t> colours(frame.pixels.begin(), frame.pixels.end());
    EXPECT_EQ(colours.size(), 4u)
        << "the picture holds the background and palette 1's three colours";
    EXPECT_EQ(Mismatches(shown, frame), 0);
}

TEST(SdlHost, ARefusedStartKeepsItsLastScreenUntilAKey) {
    PlatformOptions options;
    SDL_Window* window = nullptr;
    auto host = WindowedHost(options, "sdl_host_hold.raw", window);
    ASSERT_TRUE(host && window) << "no offscreen window";
    // Once the program has ended, a timer looks at the window and then presses a key.
    struct Look {
        SDL_Window* window;
        std::vector<uint32_t> shown;
    } look{window, {}};
    IndexedFrame frame;
    const SessionResult result = RunInProcess(options, std::move(host),
                                              [&](Pc& pc, const std::vector<std::string>&) {
                                                  DrawAScreen(pc);
                                                  frame = pc.display().Render();
                                                  SDL_AddTimer(
                                                      300,
                                                      [](Uint32, void* data) -> Uint32 {
                                                          auto* look = static_cast<Look*>(data);
                                                          look->shown = WindowPixels(look->window);
                                                          SDL_Event key = KeyDown(SDLK_RETURN, 0);
                                                          SDL_PushEvent(&key);
                                                          return 0;
                                                      },
                                                      &look);
                                                  return 1;  // refused before anything was shown
                                              },
                                              {});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(Mismatches(look.shown, frame), 0) << "the screen stays up after the program ended";
}

TEST(SdlHost, KeysAndTheCloseButtonReachTheProgram) {
    UseTestDrivers(lexi_test::RecordingPath("sdl_host_keys.raw"));
    PlatformOptions options;
    auto host = MakeSdlHost(options);
    ASSERT_TRUE(host) << "no offscreen window";
    std::vector<std::string> keys;
    bool closed = false;
    RunInProcess(options, std::move(host),
                 [&](Pc& pc, const std::vector<std::string>&) {
                     pc.SetCloseKeys({"q"});
                     for (SDL_Event event : {Text("\xc3\xa9"), KeyDown(SDLK_F1, 0),
                                             KeyDown(SDLK_F11, 0), KeyDown(SDLK_RETURN, 0)})
                         SDL_PushEvent(&event);
                     for (int i = 0; i < 3; ++i) keys.push_back(pc.WaitKey());
                     SDL_Event quit{};
                     quit.type = SDL_QUIT;
                     SDL_PushEvent(&quit);
                     closed = pc.WaitKey() == "q" && pc.close_requested();
                     return 0;
                 },
                 {});
    EXPECT_EQ(keys, (std::vector<std::string>{"\x82", ExtendedKey(scan::kF1), "\r"}));
    EXPECT_TRUE(closed) << "the close button types the program's close keys";
}

// The host's clipboard goes to the program with Ctrl+V, as it is when the key is pressed, and
// the key is the control code it always was. Under ctest's X server (LEXI_SDL_CLIPBOARD_X11) the
// window's X11 driver holds the clipboard, else SDL's own in the offscreen driver.
TEST(SdlHost, CtrlVBringsTheClipboardsTextAsItIsThen) {
    UseTestDrivers(lexi_test::RecordingPath("sdl_host_clipboard.raw"));
    const bool x11 = std::getenv("LEXI_SDL_CLIPBOARD_X11") && std::getenv("DISPLAY");
    if (x11) setenv("SDL_VIDEODRIVER", "x11", 1);
    PlatformOptions options;
    auto host = MakeSdlHost(options);
    ASSERT_TRUE(host) << "no window: " << SDL_GetError();
    EXPECT_STREQ(SDL_GetCurrentVideoDriver(), x11 ? "x11" : "offscreen");
    std::vector<std::string> pasted;
    RunInProcess(options, std::move(host),
                 [&](Pc& pc, const std::vector<std::string>&) {
                     for (const char* text : {"Zo\xc3\xab\r\nline two", "", "cat"}) {
                         EXPECT_EQ(SDL_SetClipboardText(text), 0) << SDL_GetError();
                         SDL_Event paste = KeyDown(SDLK_v, KMOD_LCTRL);
                         SDL_PushEvent(&paste);
                         const std::string key = pc.WaitKey();
                         pasted.push_back(key == "\x16" ? pc.clipboard().utf8() : "key " + key);
                     }
                     // Ctrl with another letter leaves the clipboard as it was.
                     SDL_SetClipboardText("dog");
                     SDL_Event other = KeyDown(SDLK_c, KMOD_LCTRL);
                     SDL_PushEvent(&other);
                     pasted.push_back(pc.WaitKey() == "\x03" ? pc.clipboard().utf8() : "?");
                     return 0;
                 },
                 {});
    EXPECT_EQ(pasted, (std::vector<std::string>{"Zo\xc3\xab\r\nline two", "", "cat", "cat"}));
}

}  // namespace
}  // namespace platform
