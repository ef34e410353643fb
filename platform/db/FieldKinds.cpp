// The field kinds: how each turns values and texts into its stored form and back.
#include "../classes/PropertyReaders.h"
#include "../rtl/Conversions.h"
#include "../rtl/DateTimeText.h"
#include "../rtl/FormatSettings.h"
#include "Field.h"
#include "FieldText.h"

#include <QMetaType>
#include <QTextBoundaryFinder>
#include <algorithm>

namespace {

// True for the integer and floating-point QVariant types only; a bool or a char is not a number
// here, so the integer and float kinds raise the access error for them.
bool IsNumber(const QVariant& value) {
    switch (value.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Double:
        case QMetaType::Float:
            return true;
        default:
            return false;
    }
}

bool IsText(const QVariant& value) {
    return value.metaType().id() == QMetaType::QString;
}

}  // namespace

// ---- Text conversions

QVariant FieldText::Integer(const QString& text) {
    // Widened to qlonglong, the one integer type a field's value takes.
    return QVariant(static_cast<qlonglong>(StrToInt(text)));
}

QVariant FieldText::Float(const QString& text) {
    QString plain = text.trimmed();
    plain.replace(FormatSettings.DecimalSeparator, QLatin1Char('.'));
    bool ok = false;
    const double value = plain.toDouble(&ok);
    if (!ok) throw EConvertError(QString::fromLatin1(DbText::InvalidFloatValue).arg(text));
    return value;
}

QVariant FieldText::DateTime(const QString& text) {
    return QVariant(StrToDateTime(text));
}

QVariant FieldText::Boolean(const QString& text, const QString& trueText, const QString& falseText,
                            const QString& fieldName) {
    if (text.isEmpty()) return QVariant();
    // A prefix of at most the whole word, case ignored: with "True;False", "t", "TR" and "true"
    // read true, "f" reads false, and "truer" reads neither. The true text is tried first, so a
    // prefix both words share reads true.
    const auto begins = [&text](const QString& whole) {
        return text.size() <= whole.size() && whole.startsWith(text, Qt::CaseInsensitive);
    };
    if (begins(trueText)) return true;
    if (begins(falseText)) return false;
    DatabaseError(QString::fromLatin1(DbText::InvalidBoolValue).arg(text, fieldName));
}

// ---- Integer and autoincrement

QString TIntegerField::TextOf(const QVariant& value) const {
    return value.isNull() ? QString() : QString::number(value.toLongLong());
}

QVariant TIntegerField::Converted(const QVariant& value) const {
    // A floating value is rounded to the nearest integer rather than cut: 2.4 stores 2 and 2.5
    // stores 3.
    if (value.metaType().id() == QMetaType::Double || value.metaType().id() == QMetaType::Float)
        return QVariant(static_cast<qlonglong>(qRound64(value.toDouble())));
    if (IsNumber(value)) return QVariant(value.toLongLong());
    // Text goes through the same parsing as typed text, so "12" stores 12 and "abc" raises the
    // integer conversion error.
    if (IsText(value)) return FromText(value.toString());
    // AccessError never returns, so no return is needed after it.
    AccessError(QStringLiteral("Integer"));
}

QVariant TIntegerField::FromText(const QString& text) const {
    return FieldText::Integer(text);
}

// ---- Float

QString TFloatField::TextOf(const QVariant& value) const {
    if (value.isNull()) return QString();
    // Fifteen significant digits without trailing zeros: 1.0 shows "1" and 0.1 shows "0.1" ("0,1"
    // with a comma separator); very large or very small values switch to exponent form.
    QString text = QString::number(value.toDouble(), 'g', 15);
    text.replace(QLatin1Char('.'), FormatSettings.DecimalSeparator);
    return text;
}

QVariant TFloatField::Converted(const QVariant& value) const {
    if (IsNumber(value)) return QVariant(value.toDouble());
    if (IsText(value)) return FromText(value.toString());
    AccessError(QStringLiteral("Float"));
}

QVariant TFloatField::FromText(const QString& text) const {
    return FieldText::Float(text);
}

// ---- Date-time

QString TDateTimeField::TextOf(const QVariant& value) const {
    return value.isNull() ? QString() : DateTimeToStr(value.toDouble());
}

QVariant TDateTimeField::Converted(const QVariant& value) const {
    // Numbers are stored as the double a TDateTime is. An empty text clears the field to null
    // instead of reaching StrToDateTime, and other text is parsed under the process-wide settings.
    if (IsNumber(value)) return QVariant(value.toDouble());
    if (IsText(value)) {
        const QString text = value.toString();
        return text.isEmpty() ? QVariant() : FromText(text);
    }
    AccessError(QStringLiteral("DateTime"));
}

QVariant TDateTimeField::FromText(const QString& text) const {
    return FieldText::DateTime(text);
}

// ---- Wide string

TWideStringField::TWideStringField(TComponent* AOwner) : TField(AOwner) {
    // A new text field holds at most 20 characters until something sets another Size; a Size of 0
    // or less stores text uncut.
    SetSize(20);
}

QString TWideStringField::TextOf(const QVariant& value) const {
    return value.isNull() ? QString() : value.toString();
}

QVariant TWideStringField::Converted(const QVariant& value) const {
    // A boolean becomes the fixed words True or False, not any boolean field's DisplayValues.
    // Every other value takes its QVariant text and is then cut like typed text.
    if (value.metaType().id() == QMetaType::Bool)
        return FromText(value.toBool() ? QStringLiteral("True") : QStringLiteral("False"));
    return FromText(value.toString());
}

QVariant TWideStringField::FromText(const QString& text) const {
    return Size() > 0 ? Cut(text, Size()) : text;
}

QString TWideStringField::Cut(const QString& text, int size) {
    // Text that already fits is returned whole, so the boundary search runs only when something
    // must be cut; a size of 0 or below then gives empty text.
    if (text.size() <= size) return text;
    if (size <= 0) return QString();
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    // The cut starts at size and moves back to the previous grapheme boundary when it falls inside
    // a character. With "ab" followed by one emoji (two UTF-16 units) and size 3, position 3 lies
    // between the halves, so the result is "ab".
    characters.setPosition(size);
    if (!characters.isAtBoundary()) characters.toPreviousBoundary();
    // std::max keeps the length at zero or above if no earlier boundary is found.
    return text.left(std::max<qsizetype>(0, characters.position()));
}

// ---- Boolean

QString TBooleanField::TrueText() const {
    // The text before the first ';' of DisplayValues. FalseText takes the text after it, up to any
    // second ';', so with no ';' the false text is empty.
    return displayValues_.section(QLatin1Char(';'), 0, 0);
}

QString TBooleanField::FalseText() const {
    return displayValues_.section(QLatin1Char(';'), 1, 1);
}

QString TBooleanField::TextOf(const QVariant& value) const {
    if (value.isNull()) return QString();
    return value.toBool() ? TrueText() : FalseText();
}

QVariant TBooleanField::Converted(const QVariant& value) const {
    if (value.metaType().id() == QMetaType::Bool) return value;
    // Any nonzero number is true: 0 stores false, while 1, -1 and 0.5 store true.
    if (IsNumber(value)) return QVariant(value.toDouble() != 0);
    if (IsText(value)) return FromText(value.toString());
    AccessError(QStringLiteral("Boolean"));
}

QVariant TBooleanField::FromText(const QString& text) const {
    return FieldText::Boolean(text, TrueText(), FalseText(), DisplayLabel());
}

void TBooleanField::ReadProperty(TReader& reader, const TDfmProperty& property) {
    // DisplayValues is the one property this kind reads itself; every other property is left to
    // TField::ReadProperty.
    if (PropIs(property, "DisplayValues"))
        SetDisplayValues(property.Value.AsString());
    else
        TField::ReadProperty(reader, property);
}

// ---- Fields for result columns

TField* CreateField(TFieldType type, TComponent* owner) {
    // Each known column kind gets its own class. ftWideString and ftUnknown both fall through to a
    // wide string field, so a column of unknown kind is shown and written as text, starting with
    // the default Size of 20.
    switch (type) {
        case TFieldType::ftInteger:
            return new TIntegerField(owner);
        case TFieldType::ftAutoInc:
            return new TAutoIncField(owner);
        case TFieldType::ftFloat:
            return new TFloatField(owner);
        case TFieldType::ftDateTime:
            return new TDateTimeField(owner);
        case TFieldType::ftBoolean:
            return new TBooleanField(owner);
        case TFieldType::ftWideString:
        case TFieldType::ftUnknown:
            break;
    }
    return new TWideStringField(owner);
}
