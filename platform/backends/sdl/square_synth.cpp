// Band-limited square wave from the speaker's timeline.
#include "platform/backends/sdl/square_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

// PolyBLEP correction of a unit step at phase 0, for a phase step of dt per sample.
double PolyBlep(double phase, double dt) {
    if (phase < dt) {
        const double t = phase / dt;
        return t + t - t * t - 1;
    }
    if (phase > 1 - dt) {
        const double t = (phase - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

}  // namespace

SquareSynth::SquareSynth() {
    // Bilinear-transform Butterworth, the usual audio cookbook form.
    constexpr double kButterworthQ = 1 / std::numbers::sqrt2;
    const double w0 = 2 * std::numbers::pi * kLowPassHz / kSampleRateHz;
    const double alpha = std::sin(w0) / (2 * kButterworthQ);
    const double cos_w0 = std::cos(w0);
    const double a0 = 1 + alpha;
    b0_ = (1 - cos_w0) / 2 / a0;
    b1_ = (1 - cos_w0) / a0;
    b2_ = b0_;
    a1_ = -2 * cos_w0 / a0;
    a2_ = (1 - alpha) / a0;
}

double SquareSynth::Filter(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

void SquareSynth::Render(const std::vector<SoundSegment>& segments, double start_s, int16_t* out,
                         int count) {
    constexpr double kRampStep = 1.0 / (kRampSeconds * kSampleRateHz);
    constexpr double kFullScale = 32767;
    // Below a thousandth of a sample step the filter's tail is silence; skipping the arithmetic
    // keeps a quiet program's audio thread nearly free.
    constexpr double kSettled = 1e-3 / kFullScale;
    if (segments.empty() && gain_ == 0 && std::fabs(y1_) < kSettled && std::fabs(y2_) < kSettled) {
        x1_ = x2_ = y1_ = y2_ = 0;
        std::fill(out, out + count, int16_t{0});
        return;
    }
    size_t next = 0;
    for (int i = 0; i < count; ++i) {
        const double t = start_s + static_cast<double>(i) / kSampleRateHz;
        while (next < segments.size() && segments[next].start_s + segments[next].duration_s <= t)
            ++next;
        double target_gain = 0;
        if (next < segments.size() && segments[next].start_s <= t) {
            const double f = segments[next].frequency_hz;
            if (f > 0 && f <= kHighestRenderedHz) {
                frequency_hz_ = f;
                target_gain = 1;
            }
        }
        gain_ = target_gain > gain_ ? std::min(target_gain, gain_ + kRampStep)
                                    : std::max(target_gain, gain_ - kRampStep);

        double square = 0;
        if (gain_ > 0 && frequency_hz_ > 0) {
            const double dt = frequency_hz_ / kSampleRateHz;
            square = phase_ < 0.5 ? 1 : -1;
            square += PolyBlep(phase_, dt);
            square -= PolyBlep(std::fmod(phase_ + 0.5, 1.0), dt);
            phase_ += dt;
            if (phase_ >= 1) phase_ -= 1;
        }
        const double y = Filter(square * gain_) * kAmplitude;
        out[i] = static_cast<int16_t>(std::lround(std::clamp(y, -1.0, 1.0) * kFullScale));
    }
}

}  // namespace platform
