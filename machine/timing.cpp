// The speed figure, its pauses and the waits counted in clock ticks (18.2 a second).
#include <limits>

#include "machine/machine.h"

namespace machine {
namespace {

// SpeedDelay's unit: one forty-fourth of a clock tick, about 1.25 ms.
constexpr double kSpeedDelayUnitsPerTick = 44.0;

uint8_t TickLowByte(platform::Pc& pc) {
    return static_cast<uint8_t>(pc.Ticks() & 0xFF);
}

}  // namespace

int32_t MeasureSpeed(platform::Pc& pc) {
    // Start counting at the beginning of a tick, so that the count covers one whole tick.
    const uint8_t before = TickLowByte(pc);
    while (TickLowByte(pc) == before) {
    }
    const uint8_t start = TickLowByte(pc);
    int32_t passes = 0;
    do {
        if (passes < std::numeric_limits<int32_t>::max()) ++passes;
    } while (TickLowByte(pc) == start);
    return passes;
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
