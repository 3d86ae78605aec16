// The voice on the SDL audio device, recorded by SDL's disk driver: a clip at the engine's 16 kHz
// comes out at the device's 48 kHz, whole to its last sound, over the speaker's tone, which is
// lowered while the voice speaks and comes back after it, and nothing clips.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "platform/backends/sdl/sdl_audio.h"
#include "platform/backends/sdl/voice_mixer.h"
#include "platform/clock.h"
#include "platform/speaker.h"
#include "platform/voice.h"
#include "tests/sdl/recording.h"

namespace platform {
namespace {

constexpr int kRate = 48000;
constexpr int kClipRate = 16000;
constexpr double kClipSeconds = 0.5;
// The tone's square wave has odd harmonics only (2100, 3500 Hz ...), clear of both.
constexpr double kVoiceHz = 300, kEndMarkHz = 3000, kToneHz = 700;
constexpr double kEndMarkSeconds = 0.03;
constexpr size_t kWindow = 480;  // 10 ms

// Every text: half a second of a full-scale 300 Hz sine that ends in 30 ms of 3000 Hz, so that
// the recording shows the clip's pitch and whether its very end came through.
struct SineEngine final : SpeechEngine {
    SpeechClip Synthesize(std::string_view, const SpeechStyle&) override {
        SpeechClip clip;
        clip.sample_rate_hz = kClipRate;
        const int count = static_cast<int>(kClipSeconds * kClipRate);
        const int mark_from = count - static_cast<int>(kEndMarkSeconds * kClipRate);
        for (int i = 0; i < count; ++i) {
            const double hz = i < mark_from ? kVoiceHz : kEndMarkHz;
            clip.samples.push_back(
                static_cast<int16_t>(32000 * std::sin(2 * std::numbers::pi * hz * i / kClipRate)));
        }
        return clip;
    }
};

// Power of one frequency in a window, per sample (a single DFT bin, Goertzel's way).
double PowerAt(const std::vector<int16_t>& samples, size_t from, double hz) {
    const double k = 2 * std::cos(2 * std::numbers::pi * hz / kRate);
    double s1 = 0, s2 = 0;
    for (size_t i = from; i < from + kWindow && i < samples.size(); ++i) {
        const double s0 = samples[i] + k * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return (s1 * s1 + s2 * s2 - k * s1 * s2) / kWindow;
}

// The tone, then one word of `voice` over it, as SDL's disk driver records them. The clock stands
// still in the middle of a long tone: the speaker sounds it throughout, while the voice, which
// plays each clip through once it is due, speaks once.
std::vector<int16_t> RecordWordOverTone(Voice& voice) {
    const std::string recording = lexi_test::RecordingPath("voice_mix.raw");
    std::remove(recording.c_str());
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);  // as fast as it goes
    Clock clock(CivilTime{2026, 1, 5, 10, 0, 0});
    Speaker speaker;
    speaker.Tone(0, kToneHz, 10 * kTicksPerSecond);
    clock.Advance(5.0);
    {
        SdlAudio audio;
        EXPECT_TRUE(audio.is_open()) << SDL_GetError();
        audio.Attach(speaker, voice, clock);
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        voice.Say(clock.Elapsed(), "elephant");
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        audio.Close();
    }
    std::vector<int16_t> samples = lexi_test::ReadSamples(recording);
    std::remove(recording.c_str());
    return samples;
}

TEST(VoiceMix, TheVoiceOverTheLoweredToneWholeAndUnclipped) {
    Voice voice([] { return std::make_unique<SineEngine>(); });
    const std::vector<int16_t> samples = RecordWordOverTone(voice);

    // Where the voice begins and where its end mark ends.
    // A fifth of the power of a full-scale sine at that frequency.
    const double loud = 0.2 * 32000.0 * 32000.0 * kWindow / 4;
    size_t begin = 0, end = 0;
    for (size_t w = 0; w + kWindow <= samples.size(); w += kWindow) {
        if (!begin && PowerAt(samples, w, kVoiceHz) > loud) begin = w;
        if (begin && PowerAt(samples, w, kEndMarkHz) > loud) end = w + kWindow;
    }
    ASSERT_GT(begin, 4 * kWindow) << "the tone alone comes first";
    ASSERT_GT(end, begin) << "the clip's last 30 ms came through";
    EXPECT_NEAR(static_cast<double>(end - begin) / kRate, kClipSeconds, 0.021)
        << "resampled to 48 kHz: a 16 kHz clip played at 48 kHz would last a third as long";
    EXPECT_LT(PowerAt(samples, begin + 10 * kWindow, kVoiceHz * 3), loud / 100)
        << "and would sound three times as high";

    const double tone_before = PowerAt(samples, begin - 3 * kWindow, kToneHz);
    const double tone_during = PowerAt(samples, (begin + end) / 2, kToneHz);
    const double tone_after = PowerAt(samples, end + 5 * kWindow, kToneHz);
    ASSERT_GT(tone_before, 0);
    const double lowered = VoiceMixer::kDuckedGain * VoiceMixer::kDuckedGain;
    EXPECT_NEAR(tone_during / tone_before, lowered, lowered * 0.3) << "the tone is lowered";
    EXPECT_NEAR(tone_after / tone_before, 1.0, 0.2) << "and comes back after the voice";

    int peak = 0;
    for (int16_t s : samples) peak = std::max(peak, std::abs(int{s}));
    EXPECT_GT(peak, 25000) << "the voice is loud";
    EXPECT_LT(peak, 32767) << "but nothing clips";
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// Flite's clips made whole before they play: the disk driver here runs far ahead of real time,
// where a clip streamed as it is made would keep the device waiting.
struct WholeFliteEngine final : SpeechEngine {
    SpeechClip Synthesize(std::string_view text, const SpeechStyle& style) override {
        return flite->Synthesize(text, style);
    }
    std::unique_ptr<SpeechEngine> flite = MakeFliteEngine();
};

TEST(VoiceMix, FlitesWordIsHeardOverTheTone) {
    const double clip_seconds = MakeFliteEngine()->Synthesize("elephant", SpeechStyle{}).seconds();
    Voice voice([] { return std::make_unique<WholeFliteEngine>(); });
    const std::vector<int16_t> samples = RecordWordOverTone(voice);
    ASSERT_GT(samples.size(), 100 * kWindow);
    // The voice is where the tone is lowered.
    const double tone = PowerAt(samples, 2 * kWindow, kToneHz);
    size_t begin = 0, end = 0;
    for (size_t w = 4 * kWindow; w + kWindow <= samples.size(); w += kWindow) {
        if (PowerAt(samples, w, kToneHz) < 0.3 * tone) {
            if (!begin) begin = w;
            end = w + kWindow;
        }
    }
    ASSERT_GT(end, begin) << "the tone is lowered while the voice speaks";
    EXPECT_NEAR(static_cast<double>(end - begin) / kRate, clip_seconds, 0.03);
    int tone_peak = 0, voice_peak = 0;
    for (size_t i = 0; i < 4 * kWindow; ++i)
        tone_peak = std::max(tone_peak, std::abs(int{samples[i]}));
    for (size_t i = begin; i < end; ++i)
        voice_peak = std::max(voice_peak, std::abs(int{samples[i]}));
    EXPECT_GT(voice_peak, tone_peak) << "the words stand out over the tone";
    EXPECT_LT(voice_peak, 32767);
}

}  // namespace
}  // namespace platform
