// Writing date-times with a pattern and reading date-time texts, under FormatSettings.
#pragma once

#include "DateTime.h"

#include <QString>

// Pattern letters: d dd m mm (minutes right after an h element) yy yyyy h hh n nn s ss
// t tt c / : and quoted text; an empty pattern is "c".
QString FormatDateTime(const QString& pattern, TDateTime value);
QString DateToStr(TDateTime value);      // the short date format
QString DateTimeToStr(TDateTime value);  // "c"

// Reading: the date part in the order of the short date format, the two-digit-year window,
// the fallback to a time alone. Failures: EConvertError "'%s' is not a valid date and
// time" and "'%s' is not a valid time".
TDateTime StrToDateTime(const QString& text);
TDateTime StrToTime(const QString& text);
bool TryStrToDateTime(const QString& text, TDateTime& value);
bool TryStrToTime(const QString& text, TDateTime& value);
