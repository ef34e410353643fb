// Writing a date-time with a pattern.
#include "DateTimeText.h"
#include "FormatSettings.h"

namespace {

// The parts of the value, rounded to the millisecond and then cut.
struct Parts {
    int year, month, day, hour, min, sec, msec;

    explicit Parts(TDateTime value) {
        DecodeDate(value, year, month, day);
        DecodeTime(value, hour, min, sec, msec);
    }
    // Milliseconds alone do not count: a time of day under one second is left out where the date
    // and time are written.
    bool HasTimeOfDay() const { return hour != 0 || min != 0 || sec != 0; }
};

// Patterns nest through t, tt and c; a settings pattern that names itself stops here.
constexpr int kMaxNesting = 2;

void AppendNumber(QString& out, int value, int width) {
    // rightJustified pads with zeros but never cuts: day 5 at width 2 is "05", day 25 at width 1
    // stays "25".
    out += QString::number(value).rightJustified(width, QLatin1Char('0'));
}

void Write(QString& out, const QString& pattern, const Parts& p, int nesting);

void WriteDateTime(QString& out, const Parts& p, int nesting) {
    Write(out, FormatSettings.ShortDateFormat, p, nesting);
    // A value at midnight writes its date only, with no trailing blank.
    if (p.HasTimeOfDay()) {
        out += QLatin1Char(' ');
        Write(out, FormatSettings.LongTimeFormat, p, nesting);
    }
}

void Write(QString& out, const QString& pattern, const Parts& p, int nesting) {
    // Each t or c step adds one to nesting, so a settings pattern that contains t or c writes
    // nothing beyond two steps instead of recursing without end.
    if (nesting > kMaxNesting) return;
    // m and mm are the minutes when the last element was an hour and only characters that
    // are not letters came since.
    bool afterHour = false;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A quote with no closing partner makes the rest of the pattern literal. Neither quote
            // is written, and "" inside a pattern writes nothing.
            qsizetype close = pattern.indexOf(c, i + 1);
            if (close < 0) close = pattern.size();
            out += QStringView(pattern).mid(i + 1, close - i - 1);
            i = close + 1;
            continue;
        }
        const char16_t letter = c.toUpper().unicode();
        // Characters other than the element letters, such as 'a' or 'z', are copied as they stand;
        // / and : become the settings' separators.
        if (!QStringView(u"DMYHNSTC").contains(QChar(letter))) {
            if (c == QLatin1Char('/')) {
                out += FormatSettings.DateSeparator;
            } else if (c == QLatin1Char(':')) {
                out += FormatSettings.TimeSeparator;
            } else {
                // A letter breaks the hour-minute link, while blanks, separators and other
                // punctuation keep it, so the mm in "h:mm" is minutes.
                if (c.isLetter()) afterHour = false;
                out += c;
            }
            ++i;
            continue;
        }
        qsizetype count = 1;
        // C is never counted as a run: "cc" writes the date and time twice.
        if (letter != u'C') {
            while (i + count < pattern.size() && pattern[i + count].toUpper() == QChar(letter))
                ++count;
        }
        // Runs of three or more of D, M, H, N or S still write two digits: "ddd" for day 5 gives
        // "05".
        const int width = count == 1 ? 1 : 2;
        switch (letter) {
            case u'D':
                AppendNumber(out, p.day, width);
                break;
            case u'M':
                AppendNumber(out, afterHour ? p.min : p.month, width);
                break;
            case u'Y':
                // y and yy write the last two digits (2024 gives 24); three or more y write the
                // year with four digits.
                if (count <= 2)
                    AppendNumber(out, p.year % 100, 2);
                else
                    AppendNumber(out, p.year, 4);
                break;
            case u'H':
                AppendNumber(out, p.hour, width);
                break;
            case u'N':
                AppendNumber(out, p.min, width);
                break;
            case u'S':
                AppendNumber(out, p.sec, width);
                break;
            case u'T':
                Write(out,
                      count == 1 ? FormatSettings.ShortTimeFormat : FormatSettings.LongTimeFormat,
                      p, nesting + 1);
                break;
            case u'C':
                WriteDateTime(out, p, nesting + 1);
                break;
        }
        // Every element letter sets the flag, so an h followed by mm writes minutes, while an mm
        // at the start of the pattern or after a d writes the month.
        afterHour = letter == u'H';
        i += count;
    }
}

}  // namespace

QString FormatDateTime(const QString& pattern, TDateTime value) {
    const Parts parts(value);
    QString out;
    // An empty pattern writes what c would, at the nesting a c step starts its date and time from.
    if (pattern.isEmpty())
        WriteDateTime(out, parts, 1);
    else
        Write(out, pattern, parts, 0);
    return out;
}

QString DateToStr(TDateTime value) {
    QString out;
    // Nesting 1, the depth the short date format has under a c step, so a t or c inside it has one
    // step left.
    Write(out, FormatSettings.ShortDateFormat, Parts(value), 1);
    return out;
}

QString DateTimeToStr(TDateTime value) {
    return FormatDateTime(QStringLiteral("c"), value);
}
