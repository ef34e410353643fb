// The program's settings and a clock fixed in 2005, restored around each test.
#pragma once

#include "rtl/DateTime.h"
#include "rtl/FormatSettings.h"

#include <gtest/gtest.h>
#include <QString>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

// The date-time of the given parts, counting backwards before day 0 as the reader does.
inline TDateTime At(int year, int month, int day, int hour = 0, int min = 0, int sec = 0,
                    int msec = 0) {
    const TDateTime date = EncodeDate(year, month, day);
    const TDateTime time = EncodeTime(hour, min, sec, msec);
    return date < 0 ? date - time : date + time;
}

class RtlTest : public ::testing::Test {
protected:
    void SetUp() override {
        FormatSettings = TFormatSettings{};
        SetYear(2005);
    }
    void TearDown() override {
        FormatSettings = TFormatSettings{};
        SetClock({});
    }
    // Fixes the clock on 8 July, noon, of the year.
    static void SetYear(int year) {
        const TDateTime now = At(year, 7, 8, 12);
        SetClock([now] { return now; });
    }
};
