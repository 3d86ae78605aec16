// Texts and class lists as they come from other machines (any bytes: UTF-8, UTF-16 with its mark,
// Windows-1252, code page 437, or none of them): decoded and folded to code page 437 without
// losing the words on either side of what cannot be shown, and plain ASCII kept byte for byte.
#include "platform/host_text.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::u32string characters = platform::DecodeText(bytes);
    lexi_fuzz::Check(characters.size() <= bytes.size(), "no more characters than bytes");
    const std::string text = platform::TextToCp437(bytes);
    bool ascii = true;
    for (char c : bytes) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) lexi_fuzz::Check(text == bytes, "plain ASCII comes back byte for byte");
    // A character folds to a few characters at most ("¾" to " 3/4 "), so a text never grows wildly.
    lexi_fuzz::Check(text.size() <= 8 * characters.size(), "the folded text stays in bounds");
    return 0;
}
