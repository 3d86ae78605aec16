// The pointer (a mouse, a touch pad) as the programs see it: clicks and turns of the wheel on the
// cells of the screen. The PC of the programs had none; the menu program reads it, the tutor and
// the processor never do. A click names its text cell (1-based column and row: 80x25 in text
// mode, the 8x8 cells, 40x25, in graphics mode), as the backend worked it out from the window.
#pragma once

#include <deque>
#include <optional>

namespace platform {

struct PointerEvent {
    enum class Kind { Click, WheelUp, WheelDown };
    Kind kind = Kind::Click;
    int column = 0;
    int row = 0;
};

class Pointer {
  public:
    // As many as the keyboard's buffer: a burst of clicks beyond it is dropped.
    static constexpr size_t kCapacity = 15;

    void Push(PointerEvent event) {
        if (events_.size() < kCapacity) events_.push_back(event);
    }
    std::optional<PointerEvent> Take() {
        if (events_.empty()) return std::nullopt;
        const PointerEvent event = events_.front();
        events_.pop_front();
        return event;
    }
    bool HasEvent() const { return !events_.empty(); }
    void Flush() { events_.clear(); }

  private:
    std::deque<PointerEvent> events_;
};

}  // namespace platform
