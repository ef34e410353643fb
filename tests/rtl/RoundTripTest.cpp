// Texts written with the program's patterns read back as the value cut to what they show,
// and the reader survives any text.
#include "RtlFixture.h"
#include "rtl/DateTimeText.h"
#include "rtl/Exceptions.h"

#include <random>

namespace {

// Random round trips: values are written with FormatDateTime and read back, and arbitrary texts
// are fed to the readers.
class RoundTripTest : public RtlTest {
protected:
    // A fixed seed draws the same values on every run, so a failure repeats.
    std::mt19937 random_{20050708};

    // Both bounds are inclusive.
    int Uniform(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }

    // The day is drawn within DaysInMonth, so every value is a real date, with milliseconds from 0
    // to 999.
    TDateTime RandomDateTime(int firstYear, int lastYear) {
        const int year = Uniform(firstYear, lastYear);
        const int month = Uniform(1, 12);
        return At(year, month, Uniform(1, DaysInMonth(year, month)), Uniform(0, 23), Uniform(0, 59),
                  Uniform(0, 59), Uniform(0, 999));
    }
};

TEST_F(RoundTripTest, ProgramPatternsReadBack) {
    struct Pattern {
        const char* text;
        bool date, minutes, seconds;
        // 1955–2054 is the two-digit-year window while the clock is in 2005, so "yy" texts read
        // back to the same year.
        int firstYear, lastYear;  // two-digit years stay within the window
    } patterns[] = {
        {"dd/mm/yy", true, false, false, 1955, 2054},
        {"dd/mm/yyyy", true, false, false, 1, 9999},
        {"hh:mm", false, true, false, 1, 9999},
        {"hh:mm:ss", false, true, true, 1, 9999},
        {"dd/mm/yyyy hh:mm", true, true, false, 1, 9999},
    };
    struct Separators {
        char date, time;
    } separators[] = {{'/', ':'}, {'-', '.'}};
    // FormatDateTime writes the '/' and ':' placeholders with the separators in force, and the
    // reader expects those same separators.
    for (const Separators& sep : separators) {
        FormatSettings.DateSeparator = QLatin1Char(sep.date);
        FormatSettings.TimeSeparator = QLatin1Char(sep.time);
        for (const Pattern& p : patterns) {
            for (int i = 0; i < 2000; ++i) {
                const TDateTime value = RandomDateTime(p.firstYear, p.lastYear);
                int y, mo, d, h, mi, s, ms;
                DecodeDate(value, y, mo, d);
                DecodeTime(value, h, mi, s, ms);
                // The expected value is cut to what the pattern shows, and milliseconds are always
                // dropped. For 8 July 2005 10:30:59.123, "dd/mm/yy" expects midnight on 8 July
                // 2005, and "hh:mm" expects 10:30 on 30 December 1899; mm after hh writes minutes.
                const TDateTime expected =
                    p.date ? At(y, mo, d, p.minutes ? h : 0, p.minutes ? mi : 0, p.seconds ? s : 0)
                           : At(1899, 12, 30, h, mi, p.seconds ? s : 0);
                const QString text = FormatDateTime(QString::fromUtf8(p.text), value);
                SCOPED_TRACE(testing::Message() << p.text << " " << text.toStdString());
                TDateTime read;
                // ASSERT ends the test at the first mismatch, so one fault is not reported
                // thousands of times.
                ASSERT_TRUE(TryStrToDateTime(text, read));
                ASSERT_EQ(read, expected);
            }
        }
    }
}

// Texts of 0 to 10 random pieces, the empty text included, must either give a value that
// TryStrToDateTime agrees with, with a year in 1–9999, or raise EConvertError while the Try form
// returns false. Any time StrToTime returns must lie in [0, 1).
TEST_F(RoundTripTest, RandomTextsGiveAValueOrAConversionError) {
    FormatSettings.TimeAMString = QStringLiteral("manhã");
    const char* const pieces[] = {"0", "1", "7", "12", "24", "59", "99",          "2005",
                                  "/", ":", ",", " ",  "  ", "AM", "pm",          "manhã",
                                  "x", "-", "+", ".",  "\t", "é",  "99999999999", "00000"};
    for (int i = 0; i < 20000; ++i) {
        QString text;
        for (int n = Uniform(0, 10); n > 0; --n)
            text += QString::fromUtf8(pieces[Uniform(0, static_cast<int>(std::size(pieces)) - 1)]);
        SCOPED_TRACE(text.toStdString());
        // Starts at 0, so the comparison with StrToDateTime never reads an unset value.
        TDateTime tried = 0;
        const bool ok = TryStrToDateTime(text, tried);
        try {
            const TDateTime value = StrToDateTime(text);
            ASSERT_TRUE(ok);
            ASSERT_EQ(value, tried);
            int y, m, d;
            DecodeDate(value, y, m, d);
            ASSERT_GE(y, 1);
            ASSERT_LE(y, 9999);
        } catch (const EConvertError&) {
            ASSERT_FALSE(ok);
        }
        // StrToTime's errors are expected and ignored; only the range of the times it does return
        // is checked.
        try {
            const TDateTime time = StrToTime(text);
            ASSERT_GE(time, 0);
            ASSERT_LT(time, 1);
        } catch (const EConvertError&) {
        }
    }
}

}  // namespace
