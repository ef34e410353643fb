#include "RtlFixture.h"
#include "rtl/DateTimeText.h"

namespace {

using FormatDateTimeTest = RtlTest;

const TDateTime kJuly8 = At(2005, 7, 8, 10, 30, 59, 700);

TEST_F(FormatDateTimeTest, WritesEachPatternElement) {
    struct Case {
        const char* pattern;
        TDateTime value;
        const char* expected;
    } cases[] = {
        // The program's own patterns: hours, minutes and seconds are cut, not rounded.
        {"dd/mm/yy", kJuly8, "08/07/05"},
        {"dd/mm/yyyy", kJuly8, "08/07/2005"},
        {"hh:mm", kJuly8, "10:30"},
        {"hh:mm:ss", kJuly8, "10:30:59"},
        {"dd/mm/yyyy hh:mm", kJuly8, "08/07/2005 10:30"},
        // Short forms, either case, year lengths.
        {"d/m/y h:n:s", At(2005, 3, 1, 1, 2, 3), "1/3/05 1:2:3"},
        {"DD/MM/YYYY HH:NN:SS", kJuly8, "08/07/2005 10:30:59"},
        {"yyy", At(2005, 1, 1), "2005"},
        {"yyyy", At(5, 1, 1), "0005"},
        {"yy", At(2000, 1, 1), "00"},
        // m is the minutes only directly after an hour, with nothing but non-letters between.
        {"mm", kJuly8, "07"},
        {"h mm", kJuly8, "10 30"},
        {"hh'h'mm", kJuly8, "10h30"},
        {"hh:nn mm", kJuly8, "10:30 07"},
        {"hh dd mm", kJuly8, "10 08 07"},
        // Quoted text, other characters.
        {"'dd' dd", kJuly8, "dd 08"},
        {"\"hoje: \"dd", kJuly8, "hoje: 08"},
        {"dd, mm. [yy]", kJuly8, "08, 07. [05]"},
        // t, tt, c and the empty pattern draw on the settings.
        {"t", kJuly8, "10:30"},
        {"tt", kJuly8, "10:30:59"},
        {"c", kJuly8, "08/07/05 10:30:59"},
        {"", kJuly8, "08/07/05 10:30:59"},
        {"c", At(2005, 7, 8), "08/07/05"},
        {"", At(2005, 7, 8, 0, 0, 0, 400), "08/07/05"},
        {"", At(2005, 7, 8, 0, 0, 1), "08/07/05 00:00:01"},
        // Rounding to the millisecond comes before the cutting.
        {"dd/mm/yy hh:nn:ss", 38541 + 86399999.6 / MSecsPerDay, "09/07/05 00:00:00"},
        {"dd/mm/yyyy hh:nn", -1.25, "29/12/1899 06:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.pattern), c.value),
                  QString::fromUtf8(c.expected));
    }
}

TEST_F(FormatDateTimeTest, SlashAndColonStandForTheSeparators) {
    FormatSettings.DateSeparator = QLatin1Char('-');
    FormatSettings.TimeSeparator = QLatin1Char('.');
    EXPECT_EQ(FormatDateTime(QStringLiteral("dd/mm/yyyy hh:mm"), kJuly8), "08-07-2005 10.30");
    EXPECT_EQ(FormatDateTime(QStringLiteral("dd'/'mm"), kJuly8), "08/07");
    EXPECT_EQ(DateTimeToStr(kJuly8), "08-07-05 10.30.59");
}

TEST_F(FormatDateTimeTest, DateAndDateTimeTextsFollowTheSettings) {
    // A date-time field read as text: the date alone at midnight.
    EXPECT_EQ(DateTimeToStr(At(2005, 7, 8)), "08/07/05");
    EXPECT_EQ(DateTimeToStr(At(2005, 7, 8, 10, 30)), "08/07/05 10:30:00");
    EXPECT_EQ(DateToStr(kJuly8), "08/07/05");
    FormatSettings.ShortDateFormat = QStringLiteral("yyyy/mm/dd");
    FormatSettings.LongTimeFormat = QStringLiteral("hh'h'nn");
    EXPECT_EQ(DateToStr(kJuly8), "2005/07/08");
    EXPECT_EQ(DateTimeToStr(kJuly8), "2005/07/08 10h30");
}

TEST_F(FormatDateTimeTest, SelfNamingSettingsDoNotRecurseForever) {
    FormatSettings.ShortTimeFormat = QStringLiteral("t");
    FormatSettings.ShortDateFormat = QStringLiteral("c");
    EXPECT_EQ(FormatDateTime(QStringLiteral("t"), kJuly8), "");
    FormatDateTime(QStringLiteral("c"), kJuly8);
}

}  // namespace
