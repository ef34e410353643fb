// The date-time value: whole days since 30 December 1899 plus the time of day as the
// fraction, as the database stores it. Calendar arithmetic is the proleptic Gregorian one,
// years 1 to 9999. Negative values count back from day 0; their time of day is the
// absolute value of the fraction.
#pragma once

#include <functional>

using TDateTime = double;

inline constexpr double HoursPerDay = 24;
inline constexpr double MinsPerDay = 24 * 60;
inline constexpr double SecsPerDay = 24 * 60 * 60;
inline constexpr double MSecsPerDay = 24.0 * 60 * 60 * 1000;

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

// Encode fails with EConvertError when the parts name no date or time; the Try forms
// report false instead. EncodeTime accepts 24:00:00.000.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int min, int sec, int msec);
bool TryEncodeDate(int year, int month, int day, TDateTime& out);
bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& out);
// True when hour < 24, min < 60, sec < 60 and msec < 1000, or for exactly 24:00:00.000.
bool IsValidTime(int hour, int min, int sec, int msec);

// Decoding rounds the value to the nearest millisecond first; the parts are then cut.
void DecodeDate(TDateTime value, int& year, int& month, int& day);
void DecodeTime(TDateTime value, int& hour, int& min, int& sec, int& msec);

// 1 = Sunday ... 7 = Saturday; day 0 is a Saturday.
int DayOfWeek(TDateTime value);

// The local clock. Every reading of it in the program goes through here, so tests can
// set the clock with SetClock (an empty function restores the system clock).
TDateTime Now();
TDateTime Date();  // today at 00:00
TDateTime Time();  // the time of day on day 0
using ClockFunction = std::function<TDateTime()>;
void SetClock(ClockFunction clock);
