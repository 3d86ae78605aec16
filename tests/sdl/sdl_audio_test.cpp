// The audio device's place on the speaker's timeline, on SDL's disk driver run as fast as it
// goes against a clock that stands still: each buffer shows where the device took its sound
// from, so that the easing towards the clock and the jump back to it can be seen.
#include "platform/backends/sdl/sdl_audio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/speaker.h"
#include "platform/voice.h"
#include "tests/sdl/recording.h"

namespace platform {
namespace {

constexpr int kBuffer = SdlAudio::kBufferSamples;
constexpr double kSpan = kBuffer / 48000.0;

// The first sample of buffer `n` that is loud, or kBuffer when none is.
int Onset(const std::vector<int16_t>& samples, int n) {
    for (int i = 0; i < kBuffer; ++i)
        if (std::abs(int{samples[static_cast<size_t>(n * kBuffer + i)]}) > 2000) return i;
    return kBuffer;
}

bool QuietFrom(const std::vector<int16_t>& samples, int n, int from) {
    for (int i = from; i < kBuffer; ++i)
        if (std::abs(int{samples[static_cast<size_t>(n * kBuffer + i)]}) > 100) return false;
    return true;
}

TEST(SdlAudio, EasesTowardsTheClockAndJumpsBackWhenTooFarOff) {
    const std::string recording = lexi_test::RecordingPath("sdl_audio_follow.raw");
    std::remove(recording.c_str());
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);  // no pause between buffers: as fast as it goes

    Clock clock(CivilTime{2026, 1, 5, 10, 0, 0});
    clock.Advance(1.0);
    Speaker speaker;
    const Voice silent;
    // The device starts 50 ms behind the clock; the tone begins two buffers after that moment.
    const double start = clock.Elapsed() - SdlAudio::kLatencySeconds;
    speaker.Tone(start + 2 * kSpan, 1000, 100);
    {
        SdlAudio audio;
        ASSERT_TRUE(audio.is_open()) << SDL_GetError();
        audio.Attach(speaker, silent, clock);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        audio.Close();
    }
    const std::vector<int16_t> samples = lexi_test::ReadSamples(recording);
    std::remove(recording.c_str());
    ASSERT_GE(samples.size(), static_cast<size_t>(12 * kBuffer));
    // The clock stands still, so the device runs ahead of it by a buffer each time, eased back
    // by 5% of the gap: buffers start 0, 0.95, 1.85, 2.71 and 3.52 buffers on. Past 40 ms off it
    // jumps back to the clock and the five buffers come again.
    for (int period : {0, 5}) {
        SCOPED_TRACE(period);
        // Back before the tone, the sound of the buffer before fades out in the first.
        EXPECT_TRUE(QuietFrom(samples, period + 0, period == 0 ? 0 : kBuffer / 4));
        EXPECT_EQ(Onset(samples, period + 1), kBuffer);
        const int onset = Onset(samples, period + 2);
        EXPECT_GE(onset, 76) << "the tone starts 0.15 buffers into the third";
        EXPECT_LT(onset, 76 + 72) << "within its 1.5 ms ramp";
        EXPECT_EQ(Onset(samples, period + 3), 0);
        EXPECT_EQ(Onset(samples, period + 4), 0);
    }
}

}  // namespace
}  // namespace platform
