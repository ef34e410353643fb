/*
 * Tests the date-time arithmetic: a TDateTime counts whole days from 1899-12-30, with the time as
 * the fraction of a day. The tests cover round trips through EncodeDate and DecodeDate, refusal of
 * impossible dates and times, leap years, rounding to the millisecond when decoding, weekdays, and
 * the clock that Now, Date and Time read.
 */
#include "RtlFixture.h"
#include "rtl/Exceptions.h"

#include <QDate>

#include <array>

namespace {

// 1899-12-31 is day 1 and 1900-01-01 is day 2; the last row shows year 9999 still fits.
TEST(DateTime, EncodesDaysFromThe30thOfDecember1899) {
    struct Case {
        int year, month, day;
        TDateTime value;
    } cases[] = {
        {1899, 12, 30, 0},   {1899, 12, 31, 1},    {1900, 1, 1, 2},    {1899, 12, 29, -1},
        {2005, 7, 8, 38541}, {2000, 2, 29, 36585}, {1, 1, 1, -693593}, {9999, 12, 31, 2958465},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << '-' << c.month << '-' << c.day);
        EXPECT_EQ(EncodeDate(c.year, c.month, c.day), c.value);
        int y, m, d;
        DecodeDate(c.value, y, m, d);
        EXPECT_EQ(y, c.year);
        EXPECT_EQ(m, c.month);
        EXPECT_EQ(d, c.day);
    }
}

TEST(DateTime, RefusesDatesThatDoNotExist) {
    struct Case {
        int year, month, day;
    } cases[] = {{2005, 2, 29}, {1900, 2, 29}, {2005, 4, 31}, {2005, 0, 1},
                 {2005, 13, 1}, {2005, 7, 0},  {0, 1, 1},     {10000, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << '-' << c.month << '-' << c.day);
        // The value starts at 123 and must stay 123, so a refused date leaves the output
        // untouched.
        TDateTime value = 123;
        EXPECT_FALSE(TryEncodeDate(c.year, c.month, c.day, value));
        EXPECT_EQ(value, 123);
        EXPECT_THROW(EncodeDate(c.year, c.month, c.day), EConvertError);
    }
}

TEST(DateTime, LeapYearsAndMonthLengths) {
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_TRUE(IsLeapYear(2004));
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_FALSE(IsLeapYear(2005));
    EXPECT_EQ(DaysInMonth(2004, 2), 29);
    EXPECT_EQ(DaysInMonth(2005, 2), 28);
    EXPECT_EQ(DaysInMonth(2005, 4), 30);
    EXPECT_EQ(DaysInMonth(2005, 12), 31);
}

// The validity test of the store check: hour below 24 and minutes below 60, or 24:00 exactly.
TEST(DateTime, TimeValidity) {
    struct Case {
        int hour, min;
        bool valid;
    } cases[] = {{0, 0, true},   {23, 59, true}, {24, 0, true},   {24, 1, false},
                 {25, 0, false}, {0, 60, false}, {99, 99, false}, {1, 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hour << ':' << c.min);
        EXPECT_EQ(IsValidTime(c.hour, c.min, 0, 0), c.valid);
    }
    EXPECT_FALSE(IsValidTime(24, 0, 0, 1));
    EXPECT_FALSE(IsValidTime(0, 0, 60, 0));
    EXPECT_FALSE(IsValidTime(0, 0, 0, 1000));
    // Midnight written as 24:00 encodes to 1.0, one full day.
    EXPECT_EQ(EncodeTime(24, 0, 0, 0), 1.0);
    EXPECT_THROW(EncodeTime(24, 0, 1, 0), EConvertError);
}

// In the first row, 37859.7 s is 10*3600 + 30*60 + 59.7, which decodes to 10:30:59.700.
TEST(DateTime, DecodingRoundsToTheMillisecondThenCuts) {
    struct Case {
        TDateTime value;
        int year, month, day, hour, min, sec, msec;
    } cases[] = {
        // 10:30:59.7 keeps its seconds: nothing is rounded up to the minute.
        {38541 + 37859.7 / SecsPerDay, 2005, 7, 8, 10, 30, 59, 700},
        // 0.4 ms before midnight rounds into the next day.
        {38541 + 86399999.6 / MSecsPerDay, 2005, 7, 9, 0, 0, 0, 0},
        {38541 + 86399999.4 / MSecsPerDay, 2005, 7, 8, 23, 59, 59, 999},
        // Before day 0 the day is cut toward zero and the time is the fraction's size.
        {-1.25, 1899, 12, 29, 6, 0, 0, 0},
        {-0.5, 1899, 12, 30, 12, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value);
        int y, mo, d, h, mi, s, ms;
        DecodeDate(c.value, y, mo, d);
        DecodeTime(c.value, h, mi, s, ms);
        EXPECT_EQ((std::array{y, mo, d, h, mi, s, ms}),
                  (std::array{c.year, c.month, c.day, c.hour, c.min, c.sec, c.msec}));
    }
}

// 1 is Sunday and 7 is Saturday. Day 0 was a Saturday, and 2005-07-08 (a Friday) gives 6 whatever
// its time.
TEST(DateTime, DayOfWeekCountsFromSaturdayAtDayZero) {
    EXPECT_EQ(DayOfWeek(0), 7);
    EXPECT_EQ(DayOfWeek(1), 1);
    EXPECT_EQ(DayOfWeek(-1), 6);
    EXPECT_EQ(DayOfWeek(At(2005, 7, 8, 23, 59)), 6);
    EXPECT_EQ(DayOfWeek(At(2005, 3, 1)), 3);
    EXPECT_EQ(DayOfWeek(At(1, 1, 1)), 2);
}

// The injected clock feeds all three functions. Date is the whole part, 38541, and Time is the
// fraction.
TEST(DateTime, ClockSeamFeedsNowDateAndTime) {
    const TDateTime now = At(2005, 7, 8, 10, 30, 15);
    SetClock([now] { return now; });
    EXPECT_EQ(Now(), now);
    EXPECT_EQ(Date(), 38541);
    EXPECT_DOUBLE_EQ(Time(), EncodeTime(10, 30, 15, 0));

    // An empty function returns to the system clock. The tolerance of 1.0 allows for midnight
    // falling between the two readings.
    SetClock({});
    const qint64 today = QDate(1899, 12, 30).daysTo(QDate::currentDate());
    EXPECT_NEAR(Date(), static_cast<double>(today), 1.0);
}

}  // namespace
