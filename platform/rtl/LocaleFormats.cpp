// The C library's strftime formats turned into date-time patterns.
#include "FormatSettings.h"

#include <optional>

namespace {

// ASCII only, unlike the QChar::isLetter that FirstSeparator and WithoutSeconds use, so a
// non-ASCII literal letter passes through PatternFromStrftime unquoted.
bool IsAsciiLetter(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool IsQuote(QChar c) {
    return c == QLatin1Char('\'') || c == QLatin1Char('"');
}

// The composite conversions, written out in their single parts.
QString ExpandComposites(const QString& format) {
    QString out;
    for (qsizetype i = 0; i < format.size(); ++i) {
        // A lone % at the very end is copied as it is.
        if (format[i] != QLatin1Char('%') || i + 1 == format.size()) {
            out += format[i];
            continue;
        }
        // Moves i onto the conversion letter so that the loop's ++i steps past it; %D becomes
        // %m/%d/%y, which PatternFromStrftime then reads part by part.
        switch (format[++i].unicode()) {
            case 'D':
                out += QStringLiteral("%m/%d/%y");
                break;
            case 'F':
                out += QStringLiteral("%Y-%m-%d");
                break;
            case 'T':
                out += QStringLiteral("%H:%M:%S");
                break;
            case 'R':
                out += QStringLiteral("%H:%M");
                break;
            case 'r':
                out += QStringLiteral("%I:%M:%S %p");
                break;
            default:
                // Any other conversion keeps its % and letter for PatternFromStrftime to judge.
                out += QLatin1Char('%') + format[i];
        }
    }
    return out;
}

// Empty when a conversion has no pattern letter. Hours are always written on the 24-hour
// clock, so %p is dropped; the reader accepts the markers all the same.
QString PatternFromStrftime(const QString& format) {
    const QString f = ExpandComposites(format);
    QString out;
    for (qsizetype i = 0; i < f.size(); ++i) {
        const QChar c = f[i];
        if (c != QLatin1Char('%')) {
            // A literal letter is wrapped in double quotes so it stays text: the h in "%Hh%M"
            // gives hh"h"nn. A quote character is wrapped in the other kind, so ' becomes "'".
            if (IsAsciiLetter(c)) {
                out.append(QLatin1Char('"')).append(c).append(QLatin1Char('"'));
            } else if (IsQuote(c)) {
                const QChar other = c == QLatin1Char('"') ? QLatin1Char('\'') : QLatin1Char('"');
                out.append(other).append(c).append(other);
            } else {
                out += c;
            }
            continue;
        }
        // Flags, field widths and the E and O modifiers do not change the element.
        ++i;
        while (i < f.size() && QStringView(u"_-0^#").contains(f[i]))
            ++i;
        while (i < f.size() && f[i].isDigit())
            ++i;
        if (i < f.size() && (f[i] == QLatin1Char('E') || f[i] == QLatin1Char('O'))) ++i;
        // A format that ends inside a conversion yields no pattern, as an unknown conversion does.
        if (i == f.size()) return {};
        switch (f[i].unicode()) {
            case 'd':
                out += QStringLiteral("dd");
                break;
            case 'e':
                out += QStringLiteral("d");
                break;
            case 'm':
                out += QStringLiteral("mm");
                break;
            case 'y':
                out += QStringLiteral("yy");
                break;
            case 'Y':
                out += QStringLiteral("yyyy");
                break;
            case 'H':
            case 'I':
                out += QStringLiteral("hh");
                break;
            case 'k':
            case 'l':
                out += QStringLiteral("h");
                break;
            case 'M':
                out += QStringLiteral("nn");
                break;
            case 'S':
                out += QStringLiteral("ss");
                break;
            case 'p':
            case 'P':
                break;
            case 'n':
            case 't':
                // %n and %t become a plain space, which the final trim removes at either end.
                out += QLatin1Char(' ');
                break;
            case '%':
                out += QLatin1Char('%');
                break;
            default:
                // Any other conversion, such as %b or %a for names, empties the whole result, and
                // ApplyLocaleTimeInfo then keeps the earlier setting.
                return {};
        }
    }
    // Trims the space that a dropped %p leaves: "%r" gives "hh:nn:ss " and so "hh:nn:ss".
    return out.trimmed();
}

// The first character outside quotes that is not a letter.
std::optional<QChar> FirstSeparator(const QString& pattern) {
    // Returns nullopt when every character outside quotes is a letter, as with "ddmmyy" from
    // "%d%m%y"; "dd.mm.yyyy" gives '.'.
    QChar quote;
    for (QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (IsQuote(c)) {
            quote = c;
        } else if (!c.isLetter()) {
            return c;
        }
    }
    return std::nullopt;
}

// Every occurrence of the separator outside quotes becomes the pattern's placeholder for it,
// so that the pattern follows later changes of the separator.
QString WithPlaceholder(const QString& pattern, QChar separator, QChar placeholder) {
    // For example, "dd-mm-yyyy" with '-' and '/' gives "dd/mm/yyyy"; with a space as the
    // separator, every unquoted space becomes the placeholder.
    QString out = pattern;
    QChar quote;
    for (QChar& c : out) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (IsQuote(c)) {
            quote = c;
        } else if (c == separator) {
            c = placeholder;
        }
    }
    return out;
}

// The long time pattern without its seconds and the separator before them.
QString WithoutSeconds(const QString& pattern) {
    // Finds the first s or S outside quotes and the end of its run, then walks back over
    // characters that are neither letters nor quotes, so "hh:nn:ss" gives "hh:nn". A pattern
    // without s comes back unchanged.
    QChar quote;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            continue;
        }
        if (IsQuote(c)) {
            quote = c;
            continue;
        }
        if (c.toLower() != QLatin1Char('s')) continue;
        qsizetype end = i;
        while (end < pattern.size() && pattern[end].toLower() == QLatin1Char('s'))
            ++end;
        qsizetype begin = i;
        while (begin > 0 && !pattern[begin - 1].isLetter() && !IsQuote(pattern[begin - 1]))
            --begin;
        return pattern.left(begin) + pattern.mid(end);
    }
    return pattern;
}

}  // namespace

// For example, D_FMT "%d.%m.%Y" gives "dd.mm.yyyy", so DateSeparator becomes '.' and
// ShortDateFormat becomes "dd/mm/yyyy". A pattern without a separator is stored as it is, and the
// separator keeps its value.
void ApplyLocaleTimeInfo(TFormatSettings& settings, const TLocaleTimeInfo& info) {
    if (const QString date = PatternFromStrftime(info.DateFormat); !date.isEmpty()) {
        settings.ShortDateFormat = date;
        if (const auto separator = FirstSeparator(date)) {
            settings.DateSeparator = *separator;
            settings.ShortDateFormat = WithPlaceholder(date, *separator, QLatin1Char('/'));
        }
    }
    if (const QString time = PatternFromStrftime(info.TimeFormat); !time.isEmpty()) {
        settings.LongTimeFormat = time;
        if (const auto separator = FirstSeparator(time)) {
            settings.TimeSeparator = *separator;
            settings.LongTimeFormat = WithPlaceholder(time, *separator, QLatin1Char(':'));
        }
        // Derived after the placeholder step, so the short time pattern carries ':' too; it
        // changes only when the locale gave a usable time format.
        settings.ShortTimeFormat = WithoutSeconds(settings.LongTimeFormat);
    }
    if (!info.AMString.isEmpty()) settings.TimeAMString = info.AMString;
    if (!info.PMString.isEmpty()) settings.TimePMString = info.PMString;
    // Only the first character of the locale's decimal point is kept.
    if (!info.DecimalPoint.isEmpty()) settings.DecimalSeparator = info.DecimalPoint[0];
}
