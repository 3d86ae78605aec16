// The sixteen colours of the VGA text palette as a monitor shows them, written out here rather
// than taken from the backend's table, so that a wrong entry there shows in the tests.
#pragma once

#include <cstdint>

namespace lexi_test {

inline constexpr uint32_t kVga[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                      0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                      0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

}  // namespace lexi_test
