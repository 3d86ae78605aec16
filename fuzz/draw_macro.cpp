// The draw macro of the graphics screen: any string draws within the 320 x 200 picture, in its
// four colours, and ends.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "platform/graphics.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Long macros take long to draw and find nothing more; the language's own strings are short.
    if (size > 4096) return 0;
    const std::string_view macro(reinterpret_cast<const char*>(data), size);
    platform::Graphics g;
    g.Draw(macro);
    g.Draw(macro);  // from where the first left the pen
    for (uint8_t pixel : g.pixels()) lexi_fuzz::Check(pixel <= 3, "four colours only");
    return 0;
}
