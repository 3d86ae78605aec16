// The type-ahead buffer.
#include "platform/keyboard.h"

namespace platform {

void Keyboard::Push(std::string key) {
    // Empty text is refused because Take returns it to mean that no key is waiting.
    if (key.empty() || buffer_.size() >= kCapacity) return;
    buffer_.push_back(std::move(key));
}

std::string Keyboard::Take() {
    if (buffer_.empty()) return {};
    std::string key = std::move(buffer_.front());
    buffer_.pop_front();
    return key;
}

}  // namespace platform
