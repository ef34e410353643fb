// Text and number conversions, and the printf-like Format of the runtime's messages.
#pragma once

#include <QString>
#include <QStringList>

// Fails with EConvertError "'%s' is not a valid integer value". Accepts leading and
// trailing blanks, a sign, decimal digits and $hex, within the 32-bit range.
int StrToInt(const QString& text);
bool TryStrToInt(const QString& text, int& value);
QString IntToStr(long long value);

// The whole-number reading that never fails: leading blanks are skipped, then the digits
// up to the first other character make the number; 0 when there is no digit.
int ValWhole(const QString& text);

// Fills each %s or %d of the format, in order, with the next argument.
QString Format(const QString& format, const QStringList& args);
