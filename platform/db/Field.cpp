/*
 * A field holds its settings but no value. Reads go to its dataset through FieldValue, and writes
 * pass the dataset's CheckFieldWrite and then WriteField. The setters for each kind funnel into
 * SetValue or SetAsString. The As getters convert the stored value by the field's DataType, parse
 * text through FieldText, and raise the CannotAccessAs error for kinds they cannot convert.
 * Properties read from a form resource go to the same setters.
 */
#include "Field.h"

#include "../classes/PropertyReaders.h"
#include "DataSet.h"
#include "FieldText.h"

TField::TField(TComponent* AOwner) : TComponent(AOwner) {}

TField::~TField() {
    // Leaving the dataset on destruction means the dataset no longer lists this field.
    if (dataSet_) dataSet_->RemoveField(this);
}

void TField::SetFieldName(const QString& name) {
    fieldName_ = name;
}

int TField::DisplayWidth() const {
    // Zero or a negative width means none was set, so the kind's default applies.
    return displayWidth_ > 0 ? displayWidth_ : DefaultDisplayWidth();
}

void TField::SetDataSet(TDataSet* dataSet) {
    // A repeated call does nothing instead of removing and re-adding the field; nullptr only
    // leaves the current dataset.
    if (dataSet == dataSet_) return;
    if (dataSet_) dataSet_->RemoveField(this);
    if (dataSet) dataSet->AddField(this);
}

bool TField::CanModify() const {
    // A field not bound to a result column (column_ below zero) can never be modified, whatever
    // the column's flags say.
    if (readOnly_ || !dataSet_ || !dataSet_->Active() || column_ < 0) return false;
    return dataSet_->columns_.at(column_).Writable;
}

QVariant TField::Value() const {
    return dataSet_ ? dataSet_->FieldValue(this) : QVariant();
}

void TField::SetValue(const QVariant& value) {
    if (dataSet_) dataSet_->CheckFieldWrite(this);
    // A null value is written as null without going through Converted.
    Write(value.isNull() ? QVariant() : Converted(value));
}

void TField::SetAsString(const QString& text) {
    if (dataSet_) dataSet_->CheckFieldWrite(this);
    // Empty text clears a non-text field to null, so "" into an Integer field stores NULL, while a
    // WideString field stores the empty string.
    const bool blank = text.isEmpty() && DataType() != TFieldType::ftWideString;
    Write(blank ? QVariant() : FromText(text));
}

void TField::SetAsInteger(int value) {
    SetValue(QVariant(static_cast<qlonglong>(value)));
}
void TField::SetAsFloat(double value) {
    SetValue(QVariant(value));
}
void TField::SetAsDateTime(TDateTime value) {
    SetValue(QVariant(value));
}
void TField::SetAsBoolean(bool value) {
    SetValue(QVariant(value));
}

void TField::Write(const QVariant& value) {
    // The error carries the field's own name as a prefix when the field has one.
    if (!dataSet_) DatabaseError(QStringLiteral("Field '%1' has no dataset").arg(fieldName_), this);
    dataSet_->WriteField(this, value);
}

int TField::AsInteger() const {
    const QVariant value = Value();
    if (value.isNull()) return 0;
    switch (DataType()) {
        case TFieldType::ftInteger:
        case TFieldType::ftAutoInc:
            return static_cast<int>(value.toLongLong());
        case TFieldType::ftFloat:
            // Rounded rather than truncated: 2.5 gives 3 and 2.4 gives 2.
            return static_cast<int>(qRound64(value.toDouble()));
        case TFieldType::ftWideString:
            return FieldText::Integer(value.toString()).toInt();
        // DateTime and Boolean fields raise here, for example "Cannot access field 'Total' as type
        // Integer".
        default:
            AccessError(QStringLiteral("Integer"));
    }
}

double TField::AsFloat() const {
    const QVariant value = Value();
    if (value.isNull()) return 0;
    switch (DataType()) {
        case TFieldType::ftInteger:
        case TFieldType::ftAutoInc:
        case TFieldType::ftFloat:
        case TFieldType::ftDateTime:
            return value.toDouble();
        case TFieldType::ftWideString:
            return FieldText::Float(value.toString()).toDouble();
        default:
            AccessError(QStringLiteral("Float"));
    }
}

TDateTime TField::AsDateTime() const {
    const QVariant value = Value();
    // A null value reads as 0, the zero TDateTime. Integer and float fields cannot be read as
    // date-times.
    if (value.isNull()) return 0;
    switch (DataType()) {
        case TFieldType::ftDateTime:
            return value.toDouble();
        case TFieldType::ftWideString:
            return FieldText::DateTime(value.toString()).toDouble();
        default:
            AccessError(QStringLiteral("DateTime"));
    }
}

bool TField::AsBoolean() const {
    const QVariant value = Value();
    if (value.isNull()) return false;
    switch (DataType()) {
        case TFieldType::ftBoolean:
            return value.toBool();
        case TFieldType::ftWideString:
            // Text is interpreted with "True" and "False" as the words, and the field's label is
            // passed along.
            return FieldText::Boolean(value.toString(), QStringLiteral("True"),
                                      QStringLiteral("False"), DisplayLabel())
                .toBool();
        default:
            AccessError(QStringLiteral("Boolean"));
    }
}

QString TField::TextOf(const QVariant& value) const {
    return value.isNull() ? QString() : value.toString();
}

QVariant TField::Converted(const QVariant& value) const {
    return value;
}

QVariant TField::FromText(const QString& text) const {
    return text;
}

void TField::AccessError(const QString& typeName) const {
    DatabaseError(QString::fromLatin1(DbText::CannotAccessAs).arg(DisplayLabel(), typeName), this);
}

void TField::ReadProperty(TReader& reader, const TDfmProperty& property) {
    const TDfmValue& value = property.Value;
    if (PropIs(property, "FieldName")) {
        SetFieldName(value.AsString());
    } else if (PropIs(property, "Size")) {
        SetSize(static_cast<int>(value.AsInteger()));
    } else if (PropIs(property, "ReadOnly")) {
        SetReadOnly(value.AsBoolean());
    } else if (PropIs(property, "EditMask")) {
        SetEditMask(value.AsString());
    } else if (PropIs(property, "DisplayLabel")) {
        SetDisplayLabel(value.AsString());
    } else if (PropIs(property, "DisplayWidth")) {
        SetDisplayWidth(static_cast<int>(value.AsInteger()));
    } else if (PropIs(property, "Visible")) {
        SetVisible(value.AsBoolean());
    } else if (PropIs(property, "Required")) {
        value.AsBoolean();  // the database's constraints decide
    } else {
        // Anything that is not a field property is left to TComponent.
        TComponent::ReadProperty(reader, property);
    }
}
