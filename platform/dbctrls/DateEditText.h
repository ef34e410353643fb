// The text of the date edits: day, month and year in the order of the process-wide short
// date format, separated by the date separator, the year with four digits when the
// system's own short date format as read at start (LocaleFormatSettings) has four and with
// two otherwise.
#pragma once

#include "rtl/DateTime.h"

#include <QString>

bool DateEditFourDigitYear();
// The edit mask of that layout ("!99/99/9999;1; " for a day-first four-digit format), its
// open places blank.
QString DateEditMask();
// The day of a value in that layout ("08/07/05").
QString DateEditText(TDateTime value);
// The day a text of the edit stands for, read by the platform's date-time conversion under
// the process-wide settings; false for a text without a date or one that is not a whole day.
bool ReadDateEditText(const QString& text, TDateTime& day);
// The day with the time of day of another value (midnight when there is none), counted
// backwards before day 0 as the date-time values are.
TDateTime WithTimeOf(TDateTime day, TDateTime timeSource);
