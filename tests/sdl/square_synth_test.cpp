// The speaker's voice: no clicks where sound starts, no phase jumps between notes, silence for
// the inaudible top of the tone range.
#include "platform/backends/sdl/square_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace platform {
namespace {

constexpr int kRate = SquareSynth::kSampleRateHz;

std::vector<int16_t> Render(const std::vector<SoundSegment>& segments, double seconds) {
    SquareSynth synth;
    std::vector<int16_t> samples(static_cast<size_t>(seconds * kRate));
    // In device-sized pieces, as the audio callback asks for them.
    constexpr int kPiece = 512;
    for (size_t at = 0; at < samples.size(); at += kPiece) {
        const int count = static_cast<int>(std::min<size_t>(kPiece, samples.size() - at));
        synth.Render(segments, static_cast<double>(at) / kRate, samples.data() + at, count);
    }
    return samples;
}

int Peak(const std::vector<int16_t>& samples, size_t from, size_t to) {
    int peak = 0;
    for (size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(int{samples[i]}));
    return peak;
}

TEST(SquareSynth, SoundStartsWithARampNotAStep) {
    const auto samples = Render({{0.01, 0.2, 440}}, 0.3);
    const size_t start = static_cast<size_t>(0.01 * kRate);
    const int peak = Peak(samples, start, samples.size());
    EXPECT_EQ(Peak(samples, 0, start), 0);
    EXPECT_LT(Peak(samples, start, start + 6), peak / 10);
    EXPECT_GT(peak, 32767 / 4);
    EXPECT_LT(peak, 32767 / 2);
}

TEST(SquareSynth, SoundStopsWithARampNotAStep) {
    const auto samples = Render({{0, 0.1, 440}}, 0.2);
    const size_t end = static_cast<size_t>(0.1 * kRate);
    const int peak = Peak(samples, end - 200, end);
    // The wave must not fall to nothing within the low-pass's own few samples of settling.
    EXPECT_GT(Peak(samples, end + 6, end + 10), peak / 2);
    EXPECT_LE(Peak(samples, end + 200, samples.size()), 2);
}

TEST(SquareSynth, PhaseRunsOnAcrossNotes) {
    const auto one = Render({{0, 0.2, 523.25}}, 0.25);
    const auto two = Render({{0, 0.1, 523.25}, {0.1, 0.1, 523.25}}, 0.25);
    EXPECT_EQ(one, two);
}

TEST(SquareSynth, InaudibleTonesAreSilent) {
    const auto samples = Render({{0, 0.1, 32767}}, 0.1);
    EXPECT_EQ(Peak(samples, 0, samples.size()), 0);
}

}  // namespace
}  // namespace platform
