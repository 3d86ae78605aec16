// The PC's clock: the timer chip at 1,193,182 Hz divided by 65,536 gives the clock tick of
// 18.2065 Hz (54.925 ms); a day has 1,573,040 ticks and the count starts again at midnight.
// The time of day in seconds moves in tick steps, as on the real machine.
//
// The clock runs either on the host's local time (real) or on a virtual time that advances only
// when told to (headless runs), so that a scripted run gives the same screens every time.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace platform {

inline constexpr double kTimerHz = 1193182.0;
inline constexpr double kTicksPerSecond = kTimerHz / 65536.0;  // 18.2065
inline constexpr uint32_t kTicksPerDay = 1573040;

struct CivilTime {
    int year = 1980, month = 1, day = 1;
    int hour = 0, minute = 0;
    double second = 0;  // with its fraction
};

class Clock {
  public:
    // A real clock on the host's local time.
    Clock();
    // A virtual clock that starts at `start` and moves only through Advance.
    explicit Clock(const CivilTime& start);

    bool is_virtual() const { return virtual_; }
    void Advance(double seconds);  // virtual clocks only; ignored otherwise

    // Seconds since midnight at the tick's resolution (tick count / 18.2065).
    double TimeOfDay() const;
    // Clock ticks since midnight.
    uint32_t Ticks() const;
    // "HH:MM:SS" (24-hour) and "MM-DD-YYYY".
    std::string TimeText() const;
    std::string DateText() const;

    // Seconds since the clock was made, with full precision: the time base of the speaker and of
    // the waits. Never goes backwards, also across midnight.
    double Elapsed() const;

    CivilTime Now() const;

  private:
    bool virtual_ = false;
    CivilTime start_{};
    double virtual_elapsed_ = 0;
    std::chrono::steady_clock::time_point real_start_{};
};

// Parses "YYYY-MM-DD HH:MM:SS"; false when malformed.
bool ParseCivilTime(const std::string& text, CivilTime& out);

}  // namespace platform
