// The one rounding rule of the system: to the nearest integer, a half going to the even
// neighbour (9.5 -> 10, 8.5 -> 8, -2.5 -> -2), as the PC's BASIC rounds.
#pragma once

#include <cmath>
#include <cstdint>

namespace machine {

inline int64_t RoundHalfEven(double value) {
    return static_cast<int64_t>(std::nearbyint(value));  // the default FE_TONEAREST mode
}

}  // namespace machine
