// The speed figure, its pauses and the waits counted in clock ticks (18.2 a second).
#include "machine/machine.h"

namespace machine {
namespace {

// SpeedDelay's unit: one forty-fourth of a clock tick, about 1.25 ms.
constexpr double kSpeedDelayUnitsPerTick = 44.0;

uint8_t TickLowByte(platform::Pc& pc) {
    return static_cast<uint8_t>(pc.Ticks() & 0xFF);
}

}  // namespace

int32_t MeasureSpeed(platform::Pc& pc, int32_t enough) {
    // Loop passes until the tick's low byte moves on from `start`, or until they pass `enough`.
    auto count_passes = [&](uint8_t start) {
        int32_t passes = 0;
        do {
            ++passes;
        } while (passes <= enough && TickLowByte(pc) == start);
        return passes;
    };
    // A part of a tick that already holds more than `enough` passes settles the answer, since a
    // whole tick holds at least as many: most machines are done long before the tick ends.
    const int32_t in_first_part = count_passes(TickLowByte(pc));
    if (in_first_part > enough) return in_first_part;
    // Too few to tell: count one whole tick, from the beginning of the tick that just began.
    return count_passes(TickLowByte(pc));
}

void SpeedDelay(platform::Pc& pc, int units, int32_t /*speed_figure*/) {
    // A timed wait stands in for the busy loop that the speed figure calibrated: it lasts the
    // loop's nominal time on every machine, and no figure can overflow a per-unit count.
    if (units <= 0) return;
    pc.Sleep(units / kSpeedDelayUnitsPerTick / platform::kTicksPerSecond);
}

void WaitTicks(platform::Pc& pc, int ticks) {
    // Counting the ticks that pass, rather than waiting for the low 16 bits to equal a target,
    // cannot overshoot by 65,536 ticks (an hour) when a poll misses the one matching tick, nor
    // stretch at midnight, where the count restarts at 0 from a value that is no multiple of
    // 65,536. A negative count would ask for most of an hour and is taken as no wait.
    if (ticks <= 0) return;
    uint32_t previous = pc.Ticks();
    int64_t passed = 0;
    while (passed < ticks) {
        pc.Idle();
        const uint32_t now = pc.Ticks();
        passed += now >= previous ? now - previous : now + platform::kTicksPerDay - previous;
        previous = now;
    }
}

}  // namespace machine
