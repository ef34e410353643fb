// Calendar arithmetic of the date-time value, on the proleptic Gregorian calendar of <chrono>.
#include "DateTime.h"

#include "Exceptions.h"

#include <chrono>
#include <cmath>
#include <cstdlib>

namespace {

using namespace std::chrono;

// Day 0 of the value. Subtracting it from a sys_days gives the value's day number: 31 December
// 1899 is 1, 29 December 1899 is -1.
constexpr sys_days kDayZero = sys_days{year{1899} / December / 30};
constexpr long long kMSecsPerDay = 24LL * 60 * 60 * 1000;

// The value rounded to whole milliseconds and split into days (truncated toward zero) and
// the milliseconds of the time of day (the absolute value of the fraction).
struct Split {
    long long days;
    long long msecs;
};

Split SplitValue(TDateTime value) {
    // Rounding before the split lets 0.99999999, under half a millisecond short of day 1, become
    // day 1 at 00:00. Division truncates toward zero and % keeps the dividend's sign, hence llabs:
    // -1.25 is -108000000 ms, giving day -1 and 21600000 ms (06:00).
    const long long total = std::llround(value * MSecsPerDay);
    return {total / kMSecsPerDay, std::llabs(total % kMSecsPerDay)};
}

sys_days DayOf(TDateTime value) {
    return kDayZero + days{SplitValue(value).days};
}

}  // namespace

bool IsLeapYear(int y) {
    return year{y}.is_leap();
}

int DaysInMonth(int y, int m) {
    // The last day of the month: February 2024 gives 29, February 2023 gives 28.
    return static_cast<int>(
        static_cast<unsigned>(year_month_day_last{year{y}, month_day_last{month(m)}}.day()));
}

bool TryEncodeDate(int y, int m, int d, TDateTime& out) {
    // The ranges are checked before chrono builds the date, so a day such as 31 April is refused
    // rather than taken as another date.
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m)) return false;
    const sys_days day{year{y} / month(m) / d};
    // The count of days from day 0: 1 January 1900 gives 2.
    out = static_cast<TDateTime>((day - kDayZero).count());
    return true;
}

bool IsValidTime(int hour, int min, int sec, int msec) {
    // 24:00:00.000 is let through so the end of a day encodes as exactly 1.0.
    if (hour == 24 && min == 0 && sec == 0 && msec == 0) return true;
    return hour >= 0 && hour < 24 && min >= 0 && min < 60 && sec >= 0 && sec < 60 && msec >= 0 &&
           msec < 1000;
}

bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& out) {
    if (!IsValidTime(hour, min, sec, msec)) return false;
    // For 06:00:00.000 this is 21600000 ms, a quarter of MSecsPerDay, so the value is 0.25.
    const long long ms = ((hour * 60LL + min) * 60 + sec) * 1000 + msec;
    out = static_cast<TDateTime>(ms) / MSecsPerDay;
    return true;
}

TDateTime EncodeDate(int year, int month, int day) {
    TDateTime value;
    if (!TryEncodeDate(year, month, day, value))
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    return value;
}

TDateTime EncodeTime(int hour, int min, int sec, int msec) {
    TDateTime value;
    if (!TryEncodeTime(hour, min, sec, msec, value))
        throw EConvertError(QStringLiteral("Invalid argument to time encode"));
    return value;
}

void DecodeDate(TDateTime value, int& y, int& m, int& d) {
    const year_month_day ymd{DayOf(value)};
    y = static_cast<int>(ymd.year());
    m = static_cast<int>(static_cast<unsigned>(ymd.month()));
    d = static_cast<int>(static_cast<unsigned>(ymd.day()));
}

void DecodeTime(TDateTime value, int& hour, int& min, int& sec, int& msec) {
    // The milliseconds from SplitValue are the absolute remainder of one day, so hours stay within
    // 0 to 23 even for negative values.
    const hh_mm_ss<milliseconds> t{milliseconds{SplitValue(value).msecs}};
    hour = static_cast<int>(t.hours().count());
    min = static_cast<int>(t.minutes().count());
    sec = static_cast<int>(t.seconds().count());
    msec = static_cast<int>(t.subseconds().count());
}

int DayOfWeek(TDateTime value) {
    // c_encoding numbers Sunday 0 to Saturday 6; adding 1 gives 1 to 7, so day 0, a Saturday,
    // gives 7.
    return static_cast<int>(weekday{DayOf(value)}.c_encoding()) + 1;
}
