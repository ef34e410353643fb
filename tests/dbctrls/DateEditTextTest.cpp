// The date edits' text: its layout under the process-wide and the system's settings, and
// which texts give a day.
#include "DbCtrlsFixture.h"
#include "dbctrls/DateEditText.h"
#include "rtl/FormatSettings.h"

namespace {

class DateEditTextTest : public testing::Test {
protected:
    void SetUp() override {
        // Midday of 20 July 2005, so every text without a year reads as a day of 2005.
        SetClock([] { return EncodeDate(2005, 7, 20) + 0.5; });
    }
    void TearDown() override {
        // Both the program's and the system's settings are reset, since the cases below write to
        // both and the values would otherwise carry into later tests.
        FormatSettings = TFormatSettings{};
        LocaleFormatSettings = TFormatSettings{};
        SetClock({});
    }
};

// The mask takes its group order from the program's format and its year width from the system's
// format, while the text uses the program's separator: system "dd/mm/yyyy", program "mm/dd/yy" and
// '-' give mask "!99/99/9999;1; " and text "07-08-2005". Single-letter "d/m/yy" still gives
// two-digit groups.
TEST_F(DateEditTextTest, LayoutInTheProgramsOrderWithTheSystemsYearDigits) {
    const struct {
        const char* system;  // the short date format read at start
        const char* program;
        char separator;
        const char* mask;
        const char* text;  // of 8 July 2005
    } cases[] = {
        {"dd/mm/yy", "dd/mm/yy", '/', "!99/99/99;1; ", "08/07/05"},
        {"dd/mm/yyyy", "dd/mm/yy", '/', "!99/99/9999;1; ", "08/07/2005"},
        {"mm/dd/yy", "dd/mm/yy", '/', "!99/99/99;1; ", "08/07/05"},
        {"dd/mm/yyyy", "mm/dd/yy", '-', "!99/99/9999;1; ", "07-08-2005"},
        {"yyyy/mm/dd", "yyyy/mm/dd", '.', "!9999/99/99;1; ", "2005.07.08"},
        {"d/m/yy", "d/m/yy", '/', "!99/99/99;1; ", "08/07/05"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.system) + " " + c.program);
        LocaleFormatSettings.ShortDateFormat = QString::fromLatin1(c.system);
        FormatSettings.ShortDateFormat = QString::fromLatin1(c.program);
        FormatSettings.DateSeparator = QLatin1Char(c.separator);
        EXPECT_EQ(DateEditMask(), QString::fromLatin1(c.mask));
        // The 0.75 of a day (18:00) does not appear, because the text holds the day only.
        EXPECT_EQ(DateEditText(EncodeDate(2005, 7, 8) + 0.75), QString::fromLatin1(c.text));
    }
}

// Two-digit years 54 and below read as 20xx, and 55 and above as 19xx. Partly typed years read as
// the digits given ("0 " is 2000). Blank, partial, impossible or over-long texts give no day.
TEST_F(DateEditTextTest, ReadsADayOrNothing) {
    const struct {
        const char* text;
        TDateTime day;  // 0: no day
    } cases[] = {
        {"08/07/05", EncodeDate(2005, 7, 8)},
        {"08/07/2005", EncodeDate(2005, 7, 8)},
        {"08/07/1899", EncodeDate(1899, 7, 8)},
        {"08/07/54", EncodeDate(2054, 7, 8)},
        {"08/07/55", EncodeDate(1955, 7, 8)},
        {" 8/7 /05", EncodeDate(2005, 7, 8)},
        {"08/07/0 ", EncodeDate(2000, 7, 8)},
        {"08/07/20  ", EncodeDate(2020, 7, 8)},
        // Without the year: the current one.
        {"08/07/  ", EncodeDate(2005, 7, 8)},
        {"08/07/    ", EncodeDate(2005, 7, 8)},
        {"  /  /  ", 0},
        {"", 0},
        {"08/  /05", 0},
        {"  /07/05", 0},
        {"31/02/05", 0},
        {"00/00/00", 0},
        {"08/13/05", 0},
        {"08/07/2 05", 0},
        {"08/07/05 10:30", 0},
        {"08/07", 0},
    };
    FormatSettings.ShortDateFormat = QStringLiteral("dd/mm/yy");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The -1 start shows whether a true result really wrote the day. After a false result the
        // day is not checked.
        TDateTime day = -1;
        EXPECT_EQ(ReadDateEditText(QString::fromLatin1(c.text), day), c.day != 0);
        if (c.day != 0) {
            EXPECT_EQ(day, c.day);
        }
    }
}

// With '.' as both separators, "10.30" could be read as a time of day. The reader must still
// refuse it, because 30 is no month.
TEST_F(DateEditTextTest, ASeparatorThatIsAlsoTheTimeSeparatorGivesNoTime) {
    FormatSettings.ShortDateFormat = QStringLiteral("dd/mm/yy");
    FormatSettings.DateSeparator = QLatin1Char('.');
    FormatSettings.TimeSeparator = QLatin1Char('.');
    TDateTime day = -1;
    // Not a date (no 30th month), but a time of 10.30: still no day.
    EXPECT_FALSE(ReadDateEditText(QStringLiteral("10.30.  "), day));
    EXPECT_FALSE(ReadDateEditText(QStringLiteral("00.00.  "), day));
    // Under "dd/mm/yy" the first group is the day, so this reads as 10 March 2005.
    EXPECT_TRUE(ReadDateEditText(QStringLiteral("10.03.05"), day));
    EXPECT_EQ(day, EncodeDate(2005, 3, 10));
}

// A blank year group, two or four spaces to match the format, takes 2005 from the clock wherever
// the year stands in the order.
TEST_F(DateEditTextTest, WithoutTheYearInAnyOrder) {
    const struct {
        const char* format;
        const char* text;
    } cases[] = {
        {"dd/mm/yyyy", "08/07/    "}, {"mm/dd/yy", "07/08/  "}, {"yyyy/mm/dd", "    /07/08"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        FormatSettings.ShortDateFormat = QString::fromLatin1(c.format);
        TDateTime day = -1;
        EXPECT_TRUE(ReadDateEditText(QString::fromLatin1(c.text), day));
        EXPECT_EQ(day, EncodeDate(2005, 7, 8));
    }
}

TEST_F(DateEditTextTest, TheDayTakesTheTimeOfDayOfAnotherValue) {
    // The result keeps the whole day of the first value and adds the fraction of the second: 38542
    // and 38541.4375 give 38542.4375 (10:30).
    EXPECT_EQ(WithTimeOf(38542, 38541.4375), 38542.4375);
    EXPECT_EQ(WithTimeOf(38542, 0), 38542);
    // Before day 0 the time of day counts backwards.
    EXPECT_EQ(WithTimeOf(-5, 38541.25), -5.25);
    // The time of -3.5 counts as 0.5, so day 10 becomes 10.5.
    EXPECT_EQ(WithTimeOf(10, -3.5), 10.5);
}

}  // namespace
