// The programs' random numbers: a small generator (SplitMix64) reseeded from the time of day.
#include "shared/random.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace shared {
namespace {

constexpr uint64_t kGolden = 0x9E3779B97F4A7C15ull;
constexpr double kTwoToMinus53 = 1.0 / 9007199254740992.0;

uint64_t Mix(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t TimeSeed(platform::Pc& pc) {
    // The double's bits (std::bit_cast, which Emscripten's C++ library lacks).
    const double time = pc.TimeOfDay();
    uint64_t bits = 0;
    std::memcpy(&bits, &time, sizeof bits);
    return bits;
}

}  // namespace

int Random::RandomInRange(platform::Pc& pc, int lo, int hi) {
    state_ = Mix(TimeSeed(pc) ^ Mix(++draws_ * kGolden));
    return Draw(lo, hi);
}

int Random::Draw(int lo, int hi) {
    if (hi <= lo) return lo;
    const double r = Fraction();
    const double value = std::floor(r * (static_cast<double>(hi) - lo + 1) + lo);
    // r < 1, but the product can round up to hi + 1 for very wide ranges.
    return value > hi ? hi : static_cast<int>(value);
}

void Random::Seed(uint64_t seed) {
    state_ = Mix(seed);
    draws_ = 0;
}

void Random::SeedFromTime(platform::Pc& pc) {
    state_ = Mix(TimeSeed(pc) ^ Mix(++draws_ * kGolden));
}

double Random::Fraction() {
    state_ += kGolden;
    return static_cast<double>(Mix(state_) >> 11) * kTwoToMinus53;
}

}  // namespace shared
