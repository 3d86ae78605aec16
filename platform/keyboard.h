// The keyboard's type-ahead buffer. A key is text: one code page 437 character, or NUL followed by
// the scan code of an extended key (F1-F10 are 59-68, Up 72, Down 80, Left 75, Right 77, PgUp 73,
// PgDn 81, Home 71, End 79, Ins 82, Del 83, Shift+Tab 15, Ctrl+End 117, Ctrl+Left 115,
// Ctrl+Right 116), as the BIOS hands them out.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

namespace platform {

namespace scan {
inline constexpr uint8_t kShiftTab = 15;
inline constexpr uint8_t kF1 = 59;
inline constexpr uint8_t kF2 = 60;
inline constexpr uint8_t kF5 = 63;
inline constexpr uint8_t kF10 = 68;
inline constexpr uint8_t kHome = 71;
inline constexpr uint8_t kUp = 72;
inline constexpr uint8_t kPageUp = 73;
inline constexpr uint8_t kLeft = 75;
inline constexpr uint8_t kRight = 77;
inline constexpr uint8_t kEnd = 79;
inline constexpr uint8_t kDown = 80;
inline constexpr uint8_t kPageDown = 81;
inline constexpr uint8_t kInsert = 82;
inline constexpr uint8_t kDelete = 83;
inline constexpr uint8_t kCtrlLeft = 115;
inline constexpr uint8_t kCtrlRight = 116;
inline constexpr uint8_t kCtrlEnd = 117;
}  // namespace scan

inline std::string ExtendedKey(uint8_t scan_code) {
    return std::string(1, '\0') + static_cast<char>(scan_code);
}

class Keyboard {
  public:
    // The BIOS buffer holds 15 keys; more are dropped, as the PC beeps and drops them.
    static constexpr size_t kCapacity = 15;

    void Push(std::string key);
    // The next key, or empty text when none is waiting.
    std::string Take();
    bool HasKey() const { return !buffer_.empty(); }
    void Flush() { buffer_.clear(); }

  private:
    std::deque<std::string> buffer_;
};

}  // namespace platform
