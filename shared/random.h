// The programs' random numbers. RandomInRange reseeds from the time of day on every call, as
// the system always did; a running count is mixed into the seed so that two draws within one
// clock tick do not repeat merely because the time had not moved.
#pragma once

#include <cstdint>

#include "platform/pc.h"

namespace shared {

class Random {
  public:
    // The integer part of r x (hi - lo + 1) + lo, r uniform in [0, 1), after a reseed from the
    // time of day. Callers pass lo <= hi.
    int RandomInRange(platform::Pc& pc, int lo, int hi);
    // Seeds once from the time of day (the processor's shuffle).
    void SeedFromTime(platform::Pc& pc);
    // A fraction in [0, 1) from the current seed.
    double Fraction();
    // A fixed seed, for what must come out the same on every run (a printed worksheet).
    void Seed(uint64_t seed);
    // The integer part of r x (hi - lo + 1) + lo from the current seed, without a reseed.
    int Draw(int lo, int hi);

  private:
    uint64_t state_ = 0x9E3779B97F4A7C15ull;
    uint64_t draws_ = 0;
};

}  // namespace shared
