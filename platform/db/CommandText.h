// What the layer reads of a command text before SQLite prepares it: where a hidden key
// column can go, and which comparisons of a date-time column with a parameter are made
// tolerant. Only these places are read from the text; whether the result holds is asked of
// SQLite (see SqlCursor.h). Internal to the db library.
#pragma once

#include <QString>
#include <functional>

namespace CommandText {

// Where a hidden column can go: before the FROM that ends the select list, so that it comes
// last and positional references (ORDER BY 1) keep their meaning; -1 when the text does
// not start with SELECT, selects DISTINCT rows (which an extra column would change), or
// has no FROM.
qsizetype HiddenKeyPlace(const QString& text);

// Half a millisecond, in days: the platform's date-times resolve to the millisecond.
inline constexpr double kDateTimeTolerance = 0.5 / 86400000;

// The text with every condition "<column> = :parameter" whose column isDateTime names
// made a range of kDateTimeTolerance either side of the parameter's value when that value
// is a number (a text or a null compares as before). Only a condition that stands alone
// between WHERE, AND, OR or NOT and the end, AND, OR, ORDER, GROUP, LIMIT or ";", outside
// parentheses, with the column's plain name, is changed. The text as it was when there
// is none.
QString WithTolerantDateTimes(const QString& text,
                              const std::function<bool(const QString& column)>& isDateTime);

}  // namespace CommandText
