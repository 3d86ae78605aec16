// Screenshots as 8-bit palette PNGs holding the sixteen colour numbers, so that a golden screen
// can be compared by colour number, never by the bytes of the file.
#pragma once

#include <optional>
#include <string>

#include "platform/frame.h"

namespace platform {

bool WritePng(const IndexedFrame& frame, const std::string& path);
// Decodes a PNG written by WritePng (or any palette PNG of those colours) back to colour numbers.
std::optional<IndexedFrame> ReadPng(const std::string& path);

}  // namespace platform
