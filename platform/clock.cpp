// The PC's clock on local time or on a virtual time.
#include "platform/clock.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace platform {
namespace {

CivilTime LocalNow() {
    // One reading of the clock gives both the whole seconds and the fraction; two readings could
    // straddle a second and disagree.
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto fraction =
        std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(seconds));
    CivilTime t;
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    t.second = local.tm_sec + fraction.count();
    return t;
}

// Days from 1970-01-01 of a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int y, int m, int d) {
    // Years are counted from 1 March, so that a leap day falls at the end of its year: January and
    // February belong to the year before.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 146097 is the days in 400 years, 719468 those from 1 March of year 0 to 1970-01-01. That
    // date gives era 4 and day 135080 of it: 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // The leap days are taken out before dividing by 365. The last term keeps the era's final day,
    // 146096, in year 399 instead of 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

}  // namespace

// The host's date is read once; from then on the steady clock does the counting, so setting the
// host's time later does not move this clock.
Clock::Clock()
    : virtual_(false), start_(LocalNow()), real_start_(std::chrono::steady_clock::now()) {}

Clock::Clock(const CivilTime& start) : virtual_(true), start_(start) {}

void Clock::Advance(double seconds) {
    // Zero and negative steps are dropped, which keeps Elapsed from going backwards.
    if (virtual_ && seconds > 0) virtual_elapsed_ += seconds;
}

double Clock::Elapsed() const {
    if (virtual_) return virtual_elapsed_;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - real_start_).count();
}

CivilTime Clock::Now() const {
    const double start_of_day = start_.hour * 3600.0 + start_.minute * 60.0 + start_.second;
    const double total = start_of_day + Elapsed();
    // Whole days passed go to the date, the rest to the time: 23:59:50 plus 15 s is 86405 s, so
    // one day on at 00:00:05.
    const int64_t days = static_cast<int64_t>(std::floor(total / 86400.0));
    double in_day = total - static_cast<double>(days) * 86400.0;
    CivilTime t;
    CivilFromDays(DaysFromCivil(start_.year, start_.month, start_.day) + days, t.year, t.month,
                  t.day);
    t.hour = static_cast<int>(in_day / 3600.0);
    in_day -= t.hour * 3600.0;
    t.minute = static_cast<int>(in_day / 60.0);
    t.second = in_day - t.minute * 60.0;
    return t;
}

uint32_t Clock::Ticks() const {
    const CivilTime t = Now();
    const double seconds = t.hour * 3600.0 + t.minute * 60.0 + t.second;
    const auto ticks = static_cast<uint32_t>(seconds * kTicksPerSecond);
    // A full day times the tick rate comes to about 1573042.7, over kTicksPerDay, so the last 0.15
    // s before midnight stays on tick 1573039.
    return ticks >= kTicksPerDay ? kTicksPerDay - 1 : ticks;
}

double Clock::TimeOfDay() const {
    return Ticks() / kTicksPerSecond;
}

std::string Clock::TimeText() const {
    const CivilTime t = Now();
    char text[16];
    // The seconds are cut, not rounded, so 59.9 shows as 59 and never as 60.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour % 100, t.minute % 100,
                  static_cast<int>(t.second) % 100);
    return text;
}

std::string Clock::DateText() const {
    const CivilTime t = Now();
    char text[24];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", t.month % 100, t.day % 100, t.year % 10000);
    return text;
}

bool ParseCivilTime(const std::string& text, CivilTime& out) {
    int y, mo, d, h, mi, s;
    char tail;
    // The tail is there to catch extra text: any character after the seconds makes the count 7 and
    // the text is refused.
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6)
        return false;
    if (y < 1980 || y > 2099 || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 ||
        mi > 59 || s < 0 || s > 59)
        return false;
    out = CivilTime{y, mo, d, h, mi, static_cast<double>(s)};
    return true;
}

}  // namespace platform
