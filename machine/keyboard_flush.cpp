// Emptying the type-ahead buffer so that keys pressed earlier are not taken as answers.
#include "machine/machine.h"

namespace machine {
namespace {

// More than the BIOS buffer holds: enough to empty it, and a bound when a closing window keeps
// typing its keys, which would otherwise never let the buffer run dry.
constexpr size_t kMaxKeysDiscarded = 4 * platform::Keyboard::kCapacity;

}  // namespace

void FlushKeyboard(platform::Pc& pc, FlushStyle style) {
    if (style == FlushStyle::ResetBuffer) {
        pc.FlushKeys();
        return;
    }
    for (size_t n = 0; n < kMaxKeysDiscarded && pc.KeyWaiting(); ++n) pc.InKey();
}

}  // namespace machine
