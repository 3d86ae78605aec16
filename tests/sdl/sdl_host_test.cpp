// The SDL host in a whole run: a program's tone recorded through SDL's disk audio driver, and
// keys and the close button arriving from SDL's event queue. Runs without a display (offscreen
// video driver).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "platform/backends/sdl/sdl_host.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/modules.h"
#include "platform/pc.h"
#include "platform/session.h"

namespace platform {
namespace {

constexpr int kRate = 48000;

std::vector<int16_t> ReadSamples(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples(bytes.size() / 2);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                          static_cast<uint8_t>(bytes[2 * i + 1]) << 8);
    return samples;
}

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
    const std::string recording = testing::TempDir() + "sdl_host_600hz.raw";
    std::remove(recording.c_str());
    UseTestDrivers(recording);
    PlatformOptions options;
    auto host = GetParam() ? MakeModuleHost(options) : MakeSdlHost(options);
    ASSERT_TRUE(host) << "no offscreen window";
    RunInProcess(options, std::move(host), [](Pc& pc, const std::vector<std::string>&) {
        pc.Sound(600, kTicksPerSecond);  // one second, in the foreground
        return 0;
    }, {});

    const std::vector<int16_t> samples = ReadSamples(recording);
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
    // The middle half of the tone, clear of its ramps.
    const size_t from = first + (last - first) / 4, to = last - (last - first) / 4;

    int crossings = 0;
    int sign = samples[from] >= 0 ? 1 : -1;
    for (size_t i = from; i < to; ++i) {
        if (sign > 0 && samples[i] < -kLoud) sign = -1, ++crossings;
        else if (sign < 0 && samples[i] > kLoud) sign = 1, ++crossings;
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

TEST(SdlHost, KeysAndTheCloseButtonReachTheProgram) {
    UseTestDrivers(testing::TempDir() + "sdl_host_keys.raw");
    PlatformOptions options;
    auto host = MakeSdlHost(options);
    ASSERT_TRUE(host) << "no offscreen window";
    std::vector<std::string> keys;
    bool closed = false;
    RunInProcess(options, std::move(host), [&](Pc& pc, const std::vector<std::string>&) {
        pc.SetCloseKeys({"q"});
        for (SDL_Event event : {Text("\xc3\xa9"), KeyDown(SDLK_F1, 0), KeyDown(SDLK_F11, 0),
                                KeyDown(SDLK_RETURN, 0)})
            SDL_PushEvent(&event);
        for (int i = 0; i < 3; ++i) keys.push_back(pc.WaitKey());
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        closed = pc.WaitKey() == "q" && pc.close_requested();
        return 0;
    }, {});
    EXPECT_EQ(keys, (std::vector<std::string>{"\x82", ExtendedKey(scan::kF1), "\r"}));
    EXPECT_TRUE(closed) << "the close button types the program's close keys";
}

}  // namespace
}  // namespace platform
