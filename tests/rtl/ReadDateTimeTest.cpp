/*
 * Tests StrToDateTime, TryStrToDateTime and StrToTime on texts read under the format settings and
 * the clock fixed by RtlTest (8 July 2005). Each Case pairs a text with its expected value, or
 * with none for a failure. ExpectDateTimes checks a success through StrToDateTime, and a failure
 * through both TryStrToDateTime returning false and StrToDateTime throwing EConvertError with the
 * exact message. Tests change FormatSettings or the clock's year before their cases, and the
 * fixture resets both afterwards.
 */
#include "RtlFixture.h"
#include "rtl/DateTimeText.h"
#include "rtl/Exceptions.h"

#include <optional>

namespace {

using ReadDateTimeTest = RtlTest;

struct Case {
    const char* text;
    std::optional<TDateTime> expected;  // none: the conversion fails
};

// For a failure, both entry points must agree, and the message quotes the text exactly as given.
void ExpectDateTimes(const Case* begin, const Case* end) {
    for (const Case* c = begin; c != end; ++c) {
        const QString text = QString::fromUtf8(c->text);
        SCOPED_TRACE(testing::Message() << '"' << c->text << '"');
        if (c->expected) {
            EXPECT_EQ(StrToDateTime(text), *c->expected);
            continue;
        }
        // Only the returned flag is checked; the value is not read.
        TDateTime value;
        EXPECT_FALSE(TryStrToDateTime(text, value));
        try {
            StrToDateTime(text);
            ADD_FAILURE() << "no error";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("'%1' is not a valid date and time").arg(text));
        }
    }
}

// Deduces N from the array, so callers pass their case arrays directly; a single case uses the
// pointer form, as the order test does.
template <std::size_t N>
void ExpectDateTimes(const Case (&cases)[N]) {
    ExpectDateTimes(cases, cases + N);
}

// With the clock in 2005, two-digit years 00–54 fall in 2000–2054 and 55–99 in 1955–1999, so "54"
// gives 2054 and "55" gives 1955. With only two numbers the year is 2005, so "29/02" fails because
// 2005 is not a leap year. Years must lie within 1–9999, and '.' is not the date separator here.
TEST_F(ReadDateTimeTest, ReadsDatesDayFirstWithTheTwoDigitYearWindow) {
    const Case cases[] = {
        {"08/07/05", At(2005, 7, 8)},
        {"8/7/2005", At(2005, 7, 8)},
        {"08/07/54", At(2054, 7, 8)},
        {"08/07/55", At(1955, 7, 8)},
        {"08/07/0", At(2000, 7, 8)},
        {"30/12/99", At(1999, 12, 30)},
        {"01/01/0001", At(1, 1, 1)},
        {"31/12/9999", At(9999, 12, 31)},
        {"29/02/2004", At(2004, 2, 29)},
        // Two numbers: the current year.
        {"08/07", At(2005, 7, 8)},
        {"29/02", std::nullopt},
        // Blanks before numbers and separators; one more separator after the last number.
        {"  08 / 07 / 05  ", At(2005, 7, 8)},
        {"08/07/05/", At(2005, 7, 8)},
        {"08/07/05 / ", At(2005, 7, 8)},
        {"08/07/", std::nullopt},
        {"08/07/05//", std::nullopt},
        // The date must exist.
        {"31/02/05", std::nullopt},
        {"29/02/2005", std::nullopt},
        {"00/07/05", std::nullopt},
        {"08/13/05", std::nullopt},
        {"08/07/0000", std::nullopt},
        {"08/07/10000", std::nullopt},
        {"08.07.05", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"x", std::nullopt},
    };
    ExpectDateTimes(cases);
}

// With the clock in 2050, the window becomes 2000–2099, so "99" gives 2099. Four-digit years are
// unaffected, and a missing year becomes 2050.
TEST_F(ReadDateTimeTest, WindowFollowsTheCurrentYear) {
    SetYear(2050);
    const Case cases[] = {{"30/12/99", At(2099, 12, 30)},
                          {"08/07/00", At(2000, 7, 8)},
                          {"08/07/2005", At(2005, 7, 8)},
                          {"08/07", At(2050, 7, 8)}};
    ExpectDateTimes(cases);
}

// After a date may come an hour, then minutes, seconds, and milliseconds after the decimal
// separator ','. Any text after that is ignored. A digit left blank by the mask is allowed only
// while both the hour and the minute still have a digit. 24:00 is refused. -1.25 is day -1 minus
// six hours, as At builds it.
TEST_F(ReadDateTimeTest, ReadsTheTimeAfterADate) {
    const Case cases[] = {
        {"08/07/05 10:30", At(2005, 7, 8, 10, 30)},
        {"08/07 10:30", At(2005, 7, 8, 10, 30)},
        {"08/07/2005 10:30 e mais", At(2005, 7, 8, 10, 30)},
        {"08/07/05 10", At(2005, 7, 8, 10)},
        {"08/07/05 10:30:15", At(2005, 7, 8, 10, 30, 15)},
        {"08/07/05 10:30:15,250", At(2005, 7, 8, 10, 30, 15, 250)},
        {"08/07/05 00:00", At(2005, 7, 8)},
        {"08/07/05 23:59:59", At(2005, 7, 8, 23, 59, 59)},
        {"08/07/05/ 10:30", At(2005, 7, 8, 10, 30)},
        // Incomplete times as the time mask leaves them: blanks for missing digits.
        {"08/07/05 1 :3 ", At(2005, 7, 8, 1, 3)},
        {"08/07/05  1: 3", At(2005, 7, 8, 1, 3)},
        {"08/07/05   :  ", std::nullopt},
        {"08/07/05 1 :  ", std::nullopt},
        {"08/07/05   :3 ", std::nullopt},
        // Another separator than the time separator ends the time after the hour.
        {"08/07/05 10.30", At(2005, 7, 8, 10)},
        // Out of range; 24:00 is no time here.
        {"08/07/05 24:00", std::nullopt},
        {"08/07/05 23:60", std::nullopt},
        {"08/07/05 10:30:60", std::nullopt},
        {"08/07/05 10:30:15,1000", std::nullopt},
        {"08/07/05 10:", std::nullopt},
        {"08/07/05 x", std::nullopt},
        // Before day 0 the time counts back from the day, as the value's time of day.
        {"29/12/1899 06:00", -1.25},
    };
    ExpectDateTimes(cases);
}

// Markers match in any letter case, before or after the time, with or without a space, including
// the markers set here. 12 AM gives hour 0 and 12 PM gives hour 12. An hour of 13 or 0 with a
// marker fails, and so does a marker with no time.
TEST_F(ReadDateTimeTest, ReadsAmAndPmMarkersBeforeOrAfter) {
    FormatSettings.TimeAMString = QStringLiteral("manhã");
    FormatSettings.TimePMString = QStringLiteral("tarde");
    const Case cases[] = {
        {"08/07/05 10:30 PM", At(2005, 7, 8, 22, 30)},
        {"08/07/05 pm 10:30", At(2005, 7, 8, 22, 30)},
        {"08/07/05 10:30pm", At(2005, 7, 8, 22, 30)},
        {"08/07/05 12:15 am", At(2005, 7, 8, 0, 15)},
        {"08/07/05 12:15 PM", At(2005, 7, 8, 12, 15)},
        {"08/07/05 3 TARDE", At(2005, 7, 8, 15)},
        {"08/07/05 manhã 11", At(2005, 7, 8, 11)},
        // Text after the time that begins with a marker is read as one.
        {"08/07/05 10:30 pmx", At(2005, 7, 8, 22, 30)},
        {"08/07/05 13:00 PM", std::nullopt},
        {"08/07/05 0:30 AM", std::nullopt},
        {"08/07/05 PM", std::nullopt},
    };
    ExpectDateTimes(cases);
}

// A text with no date is read as a time on 30 December 1899. Unlike text after a date-time,
// trailing text here makes the read fail. A date followed by 24:00 and text fails too.
TEST_F(ReadDateTimeTest, FallsBackToATimeAloneOnDayZero) {
    const Case cases[] = {
        {"10:30", At(1899, 12, 30, 10, 30)},
        {" 10:30", At(1899, 12, 30, 10, 30)},
        {"10:30  ", At(1899, 12, 30, 10, 30)},
        {"3 PM", At(1899, 12, 30, 15)},
        {"10:30 x", std::nullopt},
        {"24:00", std::nullopt},
        {"08/07/05 24:00 x", std::nullopt},
    };
    ExpectDateTimes(cases);
}

// The first d, m or y letter in ShortDateFormat, in either letter case, decides the order. With y
// first, two numbers are read as month and day, so "07/08" gives 8 July. An empty format reads
// month first. "13/08/05" under MM/DD/YY fails because there is no month 13.
TEST_F(ReadDateTimeTest, OrderComesFromTheFirstDateLetterOfTheShortDateFormat) {
    struct OrderCase {
        const char* format;
        Case read;
    } cases[] = {
        {"yyyy/mm/dd", {"2005/07/08", At(2005, 7, 8)}},
        {"yy/mm/dd", {"05/07/08", At(2005, 7, 8)}},
        {"yyyy/mm/dd", {"07/08", At(2005, 7, 8)}},
        {"mm/dd/yy", {"07/08/05", At(2005, 7, 8)}},
        {"mm/dd/yy", {"07/08", At(2005, 7, 8)}},
        {"MM/DD/YY", {"13/08/05", std::nullopt}},
        {"'hoje' DD/MM/YY", {"08/07/05", At(2005, 7, 8)}},
        {"", {"07/08/05", At(2005, 7, 8)}},
    };
    // Only ShortDateFormat changes between rows; the separators stay at their defaults.
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.format);
        FormatSettings.ShortDateFormat = QString::fromUtf8(c.format);
        ExpectDateTimes(&c.read, &c.read + 1);
    }
}

// Reading follows the separators in force. '/' then no longer separates a date, and "#5" reads as
// 5 milliseconds.
TEST_F(ReadDateTimeTest, UsesTheSeparatorsInForce) {
    FormatSettings.DateSeparator = QLatin1Char('-');
    FormatSettings.TimeSeparator = QLatin1Char('.');
    FormatSettings.DecimalSeparator = QLatin1Char('#');
    const Case cases[] = {
        {"08-07-05 10.30", At(2005, 7, 8, 10, 30)},
        {"08-07-05 10.30.15#5", At(2005, 7, 8, 10, 30, 15, 5)},
        {"10.30", At(1899, 12, 30, 10, 30)},
        {"08/07/05", std::nullopt},
    };
    ExpectDateTimes(cases);
}

// StrToTime has its own message. The text must end after the time, apart from blanks, so trailing
// "x", a date, or a missing hour (":30") fails.
TEST_F(ReadDateTimeTest, ReadsATimeAloneThatMustEndAfterTheTime) {
    struct TimeCase {
        const char* text;
        std::optional<TDateTime> expected;
    } cases[] = {
        {"10:30", At(1899, 12, 30, 10, 30)},
        {" 10:30  ", At(1899, 12, 30, 10, 30)},
        {"10", At(1899, 12, 30, 10)},
        {"PM 3", At(1899, 12, 30, 15)},
        {"23:59:59,999", At(1899, 12, 30, 23, 59, 59, 999)},
        {"10:30 x", std::nullopt},
        {"24:00", std::nullopt},
        {"08/07/05", std::nullopt},
        {"", std::nullopt},
        {":30", std::nullopt},
    };
    for (const TimeCase& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        if (c.expected) {
            EXPECT_EQ(StrToTime(text), *c.expected);
            continue;
        }
        try {
            StrToTime(text);
            ADD_FAILURE() << "no error";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("'%1' is not a valid time").arg(text));
        }
    }
}

}  // namespace
