// The text conversions of the field kinds, shared by the kinds' own reads and writes and
// by the cross-kind reads (AsInteger of a text field ...). Internal to the db library.
#pragma once

#include <QString>
#include <QVariant>

namespace FieldText {

// "'%s' is not a valid integer value" (EConvertError) on failure.
QVariant Integer(const QString& text);
// Decimal point or the process-wide decimal separator; "'%s' is not a valid floating
// point value" on failure.
QVariant Float(const QString& text);
// StrToDateTime under the process-wide settings.
QVariant DateTime(const QString& text);
// Any beginning of trueText or falseText, case ignored; "'%s' is not a valid boolean value
// for field '%s'" naming fieldName on failure.
QVariant Boolean(const QString& text, const QString& trueText, const QString& falseText,
                 const QString& fieldName);

}  // namespace FieldText
