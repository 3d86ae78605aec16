// The voice on the SDL audio device: each clip resampled from the engine's rate to the device's
// 48,000 samples a second (SDL_AudioStream) and mixed into the speaker's samples, with the
// speaker's tone lowered while the voice speaks so that the words stay clear, and never clipped.
//
// Unlike the speaker, whose notes are rendered a fixed latency behind the clock so that a tune
// keeps its rhythm, a clip starts in the very next buffer once it is due: a word is heard at
// once, and the clips that follow it play one after the other. A clip cut short on the voice's
// timeline (a key, a new word) stops where the timeline now ends it.
//
// Runs in the audio callback only (one thread); Reset between Pcs.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/voice.h"

namespace platform {

class VoiceMixer {
  public:
    static constexpr int kSampleRateHz = 48000;
    // The speaker's level while the voice speaks: its tone stays audible but well under the
    // words, whose own level is the engine's.
    static constexpr double kDuckedGain = 0.25;
    // How fast the speaker's level follows: a change over 5 ms, too slow to click.
    static constexpr double kDuckStepPerSample = 1.0 / (0.005 * kSampleRateHz);
    // Above this share of full scale the sum is bent softly towards full scale, never over it.
    static constexpr double kLimiterThreshold = 0.9;

    VoiceMixer() = default;
    ~VoiceMixer();
    VoiceMixer(const VoiceMixer&) = delete;
    VoiceMixer& operator=(const VoiceMixer&) = delete;

    // Mixes what `voice` says at `now_s` (Clock::Elapsed) into `out`, which holds the speaker's
    // `count` samples.
    void Mix(const Voice& voice, double now_s, int16_t* out, int count);
    // Forgets the clip being played, for another Pc or a device that was stopped.
    void Reset();

    bool speaking() const { return clip_ != nullptr; }

  private:
    // Starts the clip of the earliest segment due by `now_s` that has not been played yet.
    bool StartNext(const Voice& voice, double now_s);
    // Up to `count` resampled samples of the current clip; fewer once the clip has ended.
    int Pull(float* out, int count);

    std::shared_ptr<const SpeechClip> clip_;
    double clip_start_s_ = -1;    // the segment's start on the timeline: its identity
    double last_started_s_ = -1;  // the latest segment played, so that none is played twice
    SDL_AudioStream* stream_ = nullptr;
    size_t fed_samples_ = 0;  // of the clip, handed to the stream so far
    bool flushed_ = false;
    bool waiting_ = false;        // the last Pull ran out of the samples made so far
    int64_t played_samples_ = 0;  // at the device's rate
    double duck_gain_ = 1.0;
    std::vector<float> spoken_;
};

}  // namespace platform
