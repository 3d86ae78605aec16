// The host's clipboard text, bounded where it comes in.
#include "platform/clipboard.h"

#include "platform/host_text.h"

namespace platform {
namespace {

bool IsUtf8Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

void Clipboard::Set(std::string_view utf8) {
    cut_ = utf8.size() > kCapacityBytes;
    if (!cut_) {
        text_.assign(utf8);
        return;
    }
    std::string_view kept = utf8.substr(0, kCapacityBytes);
    const size_t line_end = kept.find_last_of("\r\n");
    if (line_end != std::string_view::npos) {
        kept = kept.substr(0, line_end + 1);
    } else {
        // The first byte left out starts a character, or the cut steps back to one that does.
        size_t end = kept.size();
        while (end > 0 && IsUtf8Continuation(utf8[end])) --end;
        kept = kept.substr(0, end);
    }
    text_.assign(kept);
}

std::string Clipboard::Cp437Text() const {
    return TextToCp437(text_);
}

}  // namespace platform
