// File presence, free space and the current drive, as the programs ask DOS for them.
#include "machine/machine.h"

namespace machine {
namespace {

// DOS takes at most a 64-character path in its directory search.
constexpr size_t kMaxSearchNameLength = 64;

}  // namespace

int16_t FileExists(platform::Pc& pc, std::string_view name) {
    if (name.empty() || name.size() > kMaxSearchNameLength) return 0;
    return pc.disk().FileExists(name) ? -1 : 0;
}

int32_t DiskFreeBytes(platform::Pc& pc, std::string_view drive) {
    // The drive number as DOS counts it: 0 the current drive, 1 A, 3 C. Only bytes from "a" up
    // are lowered, so "@" is drive 0 as well and "{" an invalid drive 27, as DOS saw them.
    int number = 0;
    if (!drive.empty()) {
        int c = static_cast<uint8_t>(drive[0]);
        if (c >= 'a') c -= 32;
        number = c - 64;
    }
    if (number < 0 || number > 26) return 0;
    const char letter = number == 0 ? 0 : static_cast<char>('A' + number - 1);
    return static_cast<int32_t>(pc.disk().FreeBytes(letter));
}

void PutCurrentDrive(platform::Pc& pc, std::string& target) {
    if (target.empty()) return;  // nowhere to put the letter; callers always pass "d:"
    target[0] = pc.disk().current_drive();
}

}  // namespace machine
