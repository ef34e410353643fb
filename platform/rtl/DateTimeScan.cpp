// Reading date-time texts: a date in the order of the short date format, optionally followed
// by a time, or else a time alone.
#include "Conversions.h"
#include "DateTimeText.h"
#include "Exceptions.h"
#include "FormatSettings.h"

#include <algorithm>

namespace {

// Walks the text; every scan skips the blanks before what it looks for.
class Scanner {
public:
    explicit Scanner(const QString& text) : text_(text) {}

    bool AtEnd() const { return pos_ >= text_.size(); }

    void SkipBlanks() {
        while (!AtEnd() && text_[pos_] == QLatin1Char(' '))
            ++pos_;
    }

    // An unsigned run of digits; its value saturates far above any valid part.
    bool Number(int& value, int& digits) {
        SkipBlanks();
        value = 0;
        digits = 0;
        while (!AtEnd() && text_[pos_] >= QLatin1Char('0') && text_[pos_] <= QLatin1Char('9')) {
            value = std::min(value * 10 + (text_[pos_].unicode() - u'0'), 1000000);
            ++digits;
            ++pos_;
        }
        return digits > 0;
    }

    bool Number(int& value) {
        int digits;
        return Number(value, digits);
    }

    bool Char(QChar c) {
        SkipBlanks();
        if (AtEnd() || text_[pos_] != c) return false;
        ++pos_;
        return true;
    }

    // Any case; an empty word never matches.
    bool Word(const QString& word) {
        SkipBlanks();
        if (word.isEmpty() ||
            QStringView(text_).mid(pos_, word.size()).compare(word, Qt::CaseInsensitive) != 0)
            return false;
        pos_ += word.size();
        return true;
    }

private:
    const QString& text_;
    qsizetype pos_ = 0;
};

enum class Order { DayMonthYear, MonthDayYear, YearMonthDay };

Order DateOrder() {
    for (QChar c : FormatSettings.ShortDateFormat) {
        switch (c.toUpper().unicode()) {
            case u'D':
                return Order::DayMonthYear;
            case u'Y':
                return Order::YearMonthDay;
            case u'M':
                return Order::MonthDayYear;
        }
    }
    return Order::MonthDayYear;
}

int CurrentYear() {
    int year, month, day;
    DecodeDate(Date(), year, month, day);
    return year;
}

// A year written with one or two digits falls in the hundred years that begin `window` years
// before the current one; a window of 0 means the current century.
int WindowYear(int written) {
    const int window = FormatSettings.TwoDigitYearCenturyWindow;
    const int base = CurrentYear() - window;
    int year = written + base / 100 * 100;
    if (window > 0 && year < base) year += 100;
    return year;
}

bool ScanDate(Scanner& in, TDateTime& date) {
    const QChar separator = FormatSettings.DateSeparator;
    int n1, n2, n3, len1, len2, len3;
    if (!(in.Number(n1, len1) && in.Char(separator) && in.Number(n2, len2))) return false;
    const Order order = DateOrder();
    int year, month, day;
    if (in.Char(separator)) {
        if (!in.Number(n3, len3)) return false;
        int yearDigits;
        switch (order) {
            case Order::DayMonthYear:
                day = n1, month = n2, year = n3, yearDigits = len3;
                break;
            case Order::MonthDayYear:
                month = n1, day = n2, year = n3, yearDigits = len3;
                break;
            case Order::YearMonthDay:
                year = n1, month = n2, day = n3, yearDigits = len1;
                break;
        }
        if (yearDigits <= 2) year = WindowYear(year);
        in.Char(separator);
    } else {
        year = CurrentYear();
        if (order == Order::DayMonthYear)
            day = n1, month = n2;
        else
            month = n1, day = n2;
    }
    return TryEncodeDate(year, month, day, date);
}

enum class Marker { None, AM, PM };

Marker ScanMarker(Scanner& in) {
    if (in.Word(FormatSettings.TimeAMString) || in.Word(QStringLiteral("AM"))) return Marker::AM;
    if (in.Word(FormatSettings.TimePMString) || in.Word(QStringLiteral("PM"))) return Marker::PM;
    return Marker::None;
}

bool ScanTime(Scanner& in, TDateTime& time) {
    Marker marker = ScanMarker(in);
    int hour, min = 0, sec = 0, msec = 0;
    if (!in.Number(hour)) return false;
    if (in.Char(FormatSettings.TimeSeparator)) {
        if (!in.Number(min)) return false;
        if (in.Char(FormatSettings.TimeSeparator)) {
            if (!in.Number(sec)) return false;
            if (in.Char(FormatSettings.DecimalSeparator) && !in.Number(msec)) return false;
        }
    }
    if (marker == Marker::None) marker = ScanMarker(in);
    if (marker != Marker::None) {
        if (hour < 1 || hour > 12) return false;
        if (hour == 12) hour = 0;
        if (marker == Marker::PM) hour += 12;
    }
    // 24:00 is a valid time of the encoder, not of a text.
    if (hour > 23) return false;
    return TryEncodeTime(hour, min, sec, msec, time);
}

}  // namespace

bool TryStrToTime(const QString& text, TDateTime& value) {
    Scanner in(text);
    TDateTime time;
    if (!ScanTime(in, time)) return false;
    in.SkipBlanks();
    if (!in.AtEnd()) return false;
    value = time;
    return true;
}

bool TryStrToDateTime(const QString& text, TDateTime& value) {
    Scanner in(text);
    TDateTime date;
    if (ScanDate(in, date)) {
        in.SkipBlanks();
        TDateTime time = 0;
        if (in.AtEnd() || ScanTime(in, time)) {
            // Before day 0 the time of day counts backwards from the (negative) day.
            value = date < 0 ? date - time : date + time;
            return true;
        }
    }
    return TryStrToTime(text, value);
}

TDateTime StrToTime(const QString& text) {
    TDateTime value;
    if (!TryStrToTime(text, value))
        throw EConvertError(Format(QStringLiteral("'%s' is not a valid time"), {text}));
    return value;
}

TDateTime StrToDateTime(const QString& text) {
    TDateTime value;
    if (!TryStrToDateTime(text, value))
        throw EConvertError(Format(QStringLiteral("'%s' is not a valid date and time"), {text}));
    return value;
}
