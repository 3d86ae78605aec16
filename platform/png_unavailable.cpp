// Screenshots where libpng is not built (the browser edition, whose screen is the page's
// canvas): none are written, and none read.
#include "platform/png.h"

namespace platform {

bool WritePng(const IndexedFrame&, const std::string&) {
    return false;
}

std::optional<IndexedFrame> ReadPng(const std::string&) {
    return std::nullopt;
}

}  // namespace platform
