// The speaker's voice on a sound card: the PC drives its speaker with a square wave from the
// timer chip, which on a modern device would alias and click. This renders the speaker's
// segments as a square wave made band-limited (PolyBLEP edges) and lightly low-passed (4.5 kHz,
// the dull tone of a small cone), at a modest level, with continuous phase across notes and short
// ramps where sound starts or stops.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/speaker.h"

namespace platform {

class SquareSynth {
  public:
    static constexpr int kSampleRateHz = 48000;
    static constexpr double kAmplitude = 0.3;  // of full scale
    static constexpr double kLowPassHz = 4500;
    static constexpr double kRampSeconds = 0.0015;
    // Above this the speaker's whine is inaudible on the real machine as well (programs use
    // 32767 Hz as a silent tone); PolyBLEP edges would also stop working near the Nyquist rate.
    static constexpr double kHighestRenderedHz = 12000;

    SquareSynth();

    // Fills `count` samples from time `start_s` on, from `segments` (oldest first, as the
    // speaker hands them out).
    void Render(const std::vector<SoundSegment>& segments, double start_s, int16_t* out, int count);

  private:
    double Filter(double x);

    double phase_ = 0;         // 0..1 through the square's period
    double frequency_hz_ = 0;  // kept through a ramp down so that the tone fades, not stops
    double gain_ = 0;
    // Second-order Butterworth low-pass, direct form I.
    double b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace platform
