#include "DateEditText.h"

#include "rtl/DateTimeText.h"
#include "rtl/FormatSettings.h"

#include <cmath>

namespace {

// The letters d, m and y in the order in which the short date format names them first.
QString Order() {
    QString order;
    for (const QChar c : FormatSettings.ShortDateFormat) {
        const QChar letter = c.toLower();
        if ((letter == u'd' || letter == u'm' || letter == u'y') && !order.contains(letter))
            order += letter;
    }
    // A format that does not name all three reads month, day, year.
    for (const QChar letter : {u'm', u'd', u'y'})
        if (!order.contains(letter)) order += letter;
    return order;
}

QString Layout(const QString& day, const QString& month, const QString& year) {
    QStringList parts;
    for (const QChar letter : Order())
        parts << (letter == u'd' ? day : letter == u'm' ? month : year);
    return parts.join(QLatin1Char('/'));
}

}  // namespace

bool DateEditFourDigitYear() {
    return LocaleFormatSettings.ShortDateFormat.contains(QLatin1String("yyyy"),
                                                         Qt::CaseInsensitive);
}

QString DateEditMask() {
    const QString year = DateEditFourDigitYear() ? QStringLiteral("9999") : QStringLiteral("99");
    return QLatin1Char('!') + Layout(QStringLiteral("99"), QStringLiteral("99"), year) +
           QStringLiteral(";1; ");
}

QString DateEditText(TDateTime value) {
    const QString year = DateEditFourDigitYear() ? QStringLiteral("yyyy") : QStringLiteral("yy");
    return FormatDateTime(Layout(QStringLiteral("dd"), QStringLiteral("mm"), year), value);
}

bool ReadDateEditText(const QString& text, TDateTime& day) {
    // The parts as the edit lays them out. Day and month must be there; without the year
    // the day and the month alone are read, which gives the current year. The reading must
    // give back the parts written, so that neither its fallback to a time alone nor a part
    // left blank turns the text into another day.
    const QStringList parts = text.split(FormatSettings.DateSeparator);
    if (parts.size() != 3) return false;
    const QString order = Order();
    int year = -1, month = -1, dayOfMonth = -1;
    bool shortYear = false;
    QStringList withoutYear;
    for (int i = 0; i < 3; ++i) {
        const QString part = parts[i].trimmed();
        for (const QChar c : part)
            if (c < u'0' || c > u'9') return false;
        if (order[i] != u'y') withoutYear << part;
        if (part.isEmpty()) continue;
        const int number = part.left(6).toInt();
        if (order[i] == u'd') dayOfMonth = number;
        if (order[i] == u'm') month = number;
        if (order[i] == u'y') {
            year = number;
            shortYear = part.size() <= 2;
        }
    }
    if (dayOfMonth < 0 || month < 0) return false;
    const QString read = year < 0 ? withoutYear.join(FormatSettings.DateSeparator) : text;
    TDateTime value;
    if (!TryStrToDateTime(read, value) || value != std::trunc(value)) return false;
    int y, m, d;
    DecodeDate(value, y, m, d);
    if (d != dayOfMonth || m != month) return false;
    if (year >= 0 && (shortYear ? y % 100 : y) != year) return false;
    day = value;
    return true;
}

TDateTime WithTimeOf(TDateTime day, TDateTime timeSource) {
    const TDateTime time = std::fabs(timeSource - std::trunc(timeSource));
    return day < 0 ? day - time : day + time;
}
