// The voice mixed into the speaker's samples on the SDL audio device.
#include "platform/backends/sdl/voice_mixer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace platform {
namespace {

// Clips are handed to the resampler a little at a time, as the device asks for them.
constexpr int kFeedSamples = 1024;
// Silence after a clip's last sample, so that the resampler's filter gives out the clip's end
// before the stream is flushed instead of keeping it.
constexpr int kPadSamples = 256;
constexpr int kChunkSamples = 1024;
// Segments further back than this are of no interest to the device.
constexpr double kLookBackSeconds = 10;
constexpr double kLookAheadSeconds = 3600;
constexpr double kFullScale = 32767;

// A soft knee: below the threshold the sample is untouched, above it the rest of the way to
// full scale is approached but never reached, so that a loud word over the tone never clips.
int16_t Limited(double sample) {
    constexpr double threshold = VoiceMixer::kLimiterThreshold * kFullScale;
    constexpr double headroom = kFullScale - threshold;
    const double size = std::fabs(sample);
    if (size > threshold) {
        const double bent = threshold + headroom * std::tanh((size - threshold) / headroom);
        sample = std::copysign(std::min(bent, kFullScale - 1), sample);
    }
    return static_cast<int16_t>(std::lround(sample));
}

}  // namespace

VoiceMixer::~VoiceMixer() {
    Reset();
}

void VoiceMixer::Reset() {
    if (stream_) SDL_FreeAudioStream(stream_);
    stream_ = nullptr;
    clip_.reset();
    clip_start_s_ = -1;
    last_started_s_ = -1;
    duck_gain_ = 1.0;
}

bool VoiceMixer::StartNext(const Voice& voice, double now_s) {
    for (const SpeechSegment& s : voice.SegmentsBetween(now_s, now_s + kLookAheadSeconds)) {
        if (s.start_s <= last_started_s_ || !s.clip || s.clip->samples.empty()) continue;
        if (s.start_s > now_s) return false;  // not due yet
        if (stream_) SDL_FreeAudioStream(stream_);
        stream_ = SDL_NewAudioStream(AUDIO_S16SYS, 1, s.clip->sample_rate_hz, AUDIO_S16SYS, 1,
                                     kSampleRateHz);
        last_started_s_ = s.start_s;
        if (!stream_) return false;
        clip_ = s.clip;
        clip_start_s_ = s.start_s;
        fed_samples_ = 0;
        flushed_ = false;
        played_samples_ = 0;
        return true;
    }
    return false;
}

int VoiceMixer::Pull(float* out, int count) {
    std::array<int16_t, kChunkSamples> chunk{};
    waiting_ = false;
    int pulled = 0;
    while (pulled < count) {
        const int wanted = std::min(count - pulled, kChunkSamples);
        const int bytes = static_cast<int>(wanted * sizeof(int16_t));
        while (SDL_AudioStreamAvailable(stream_) < bytes && !flushed_) {
            const std::vector<int16_t>& samples = clip_->samples;
            const size_t made = clip_->MadeSamples();
            if (fed_samples_ < made) {
                const size_t n = std::min<size_t>(kFeedSamples, made - fed_samples_);
                SDL_AudioStreamPut(stream_, samples.data() + fed_samples_,
                                   static_cast<int>(n * sizeof(int16_t)));
                fed_samples_ += n;
            } else if (made < samples.size()) {
                // Still being made, far faster than it plays: the rest comes in the next buffer.
                waiting_ = true;
                break;
            } else {
                const std::array<int16_t, kPadSamples> silence{};
                SDL_AudioStreamPut(stream_, silence.data(), sizeof silence);
                SDL_AudioStreamFlush(stream_);
                flushed_ = true;
            }
        }
        const int got = SDL_AudioStreamGet(stream_, chunk.data(), bytes);
        const int got_samples = got > 0 ? got / static_cast<int>(sizeof(int16_t)) : 0;
        for (int i = 0; i < got_samples; ++i) out[pulled + i] = chunk[static_cast<size_t>(i)];
        pulled += got_samples;
        if (got_samples < wanted) break;
    }
    return pulled;
}

void VoiceMixer::Mix(const Voice& voice, double now_s, int16_t* out, int count) {
    // Kept from call to call, so that the callback does not allocate once it has its size.
    std::vector<float>& spoken = spoken_;
    spoken.assign(static_cast<size_t>(count), 0.0f);
    int filled = 0;
    bool spoke = false;
    while (filled < count) {
        if (!clip_ && !StartNext(voice, now_s)) break;
        spoke = true;
        // The segment as the timeline has it now: a cut shortens it, a stop may remove it.
        int64_t allowed = 0;
        for (const SpeechSegment& s :
             voice.SegmentsBetween(now_s - kLookBackSeconds, now_s + kLookAheadSeconds))
            if (s.start_s == clip_start_s_ && s.clip == clip_)
                allowed = static_cast<int64_t>(std::llround(s.duration_s * kSampleRateHz));
        const int room =
            static_cast<int>(std::clamp<int64_t>(allowed - played_samples_, 0, count - filled));
        const int got = room > 0 ? Pull(spoken.data() + filled, room) : 0;
        filled += got;
        played_samples_ += got;
        if (waiting_ && got < room) break;
        if (got < room || room == 0 || played_samples_ >= allowed) {
            clip_.reset();
            if (stream_) SDL_FreeAudioStream(stream_);
            stream_ = nullptr;
        }
    }
    const double target = spoke || clip_ ? kDuckedGain : 1.0;
    for (int i = 0; i < count; ++i) {
        if (duck_gain_ < target) duck_gain_ = std::min(target, duck_gain_ + kDuckStepPerSample);
        if (duck_gain_ > target) duck_gain_ = std::max(target, duck_gain_ - kDuckStepPerSample);
        out[i] = Limited(out[i] * duck_gain_ + spoken[static_cast<size_t>(i)]);
    }
}

}  // namespace platform
