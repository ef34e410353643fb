// Whole numbers from and to text.
#include "Conversions.h"

#include "Exceptions.h"

#include <climits>

namespace {

int DigitValue(QChar c, int base) {
    const char16_t u = c.unicode();
    int value = -1;
    if (u >= u'0' && u <= u'9')
        value = u - u'0';
    else if (u >= u'a' && u <= u'f')
        value = u - u'a' + 10;
    else if (u >= u'A' && u <= u'F')
        value = u - u'A' + 10;
    // A letter past the base's range, such as 'a' (10) in base 10, is no digit, so "12a" ends the
    // digit run at the a and the text is refused later for not being at its end.
    return value < base ? value : -1;
}

}  // namespace

bool TryStrToInt(const QString& text, int& value) {
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        negative = text[i++] == QLatin1Char('-');
    int base = 10;
    // The $ comes after the sign, so "-$1F" reads as -31.
    if (i < n && text[i] == QLatin1Char('$')) {
        base = 16;
        ++i;
    }
    long long number = 0;
    const qsizetype first = i;
    for (int digit; i < n && (digit = DigitValue(text[i], base)) >= 0; ++i) {
        number = number * base + digit;
        // The bound 2147483648 is the magnitude of INT_MIN, so "-2147483648" is read; the check
        // runs after every digit, so the long long never overflows. A positive value this large is
        // refused only once the sign is known, below.
        if (number > -static_cast<long long>(INT_MIN)) return false;
    }
    // No digit after the blanks, sign or $ (as in "", "-" or "$") fails.
    if (i == first) return false;
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    if (i != n) return false;
    if (negative) number = -number;
    if (number > INT_MAX) return false;
    value = static_cast<int>(number);
    return true;
}

int StrToInt(const QString& text) {
    int value;
    if (!TryStrToInt(text, value))
        throw EConvertError(Format(QStringLiteral("'%s' is not a valid integer value"), {text}));
    return value;
}

QString IntToStr(long long value) {
    return QString::number(value);
}

int ValWhole(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    long long number = 0;
    // No sign or $ is read: "-5" and "$1F" both give 0.
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
        number = number * 10 + (text[i].unicode() - u'0');
        // Saturates at INT_MAX instead of failing, so a very long digit run still gives a number.
        if (number > INT_MAX) return INT_MAX;
    }
    return static_cast<int>(number);
}
