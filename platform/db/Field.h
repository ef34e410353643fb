// Field objects: the columns of a dataset's current row, read and written in the program's
// terms (text, integer, date-time, boolean). A form resource declares them as blocks nested
// in their dataset's block ("persistent" fields); a dataset that declares none makes one
// per result column when it opens.
#pragma once

#include "../classes/Classes.h"
#include "../rtl/DateTime.h"
#include "DbCommon.h"

#include <QVariant>

class TField : public TComponent {
public:
    explicit TField(TComponent* AOwner);
    ~TField() override;  // leaves its dataset

    QString ClassName() const override { return QStringLiteral("TField"); }
    virtual TFieldType DataType() const { return TFieldType::ftUnknown; }

    const QString& FieldName() const { return fieldName_; }
    void SetFieldName(const QString& name);
    int Size() const { return size_; }
    void SetSize(int size) { size_ = size; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    // The mask through which the controls edit the field (see EditMask.h); the field itself
    // does not apply it.
    const QString& EditMask() const { return editMask_; }
    void SetEditMask(const QString& mask) { editMask_ = mask; }
    QString DisplayLabel() const { return displayLabel_.isEmpty() ? fieldName_ : displayLabel_; }
    void SetDisplayLabel(const QString& label) { displayLabel_ = label; }
    // Characters a grid column gives the field; 0 keeps the kind's default.
    int DisplayWidth() const;
    void SetDisplayWidth(int width) { displayWidth_ = width; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }

    TDataSet* DataSet() const { return dataSet_; }
    void SetDataSet(TDataSet* dataSet);
    // False when a write would fail: read-only, dataset closed, or a column the database
    // computes.
    bool CanModify() const;

    // The value of the current row; null (an invalid QVariant) when the row has none or
    // the dataset is closed. Integers are qlonglong, date-times and floats double, booleans
    // bool, texts QString.
    QVariant Value() const;
    void SetValue(const QVariant& value);
    bool IsNull() const { return Value().isNull(); }
    void Clear() { SetValue(QVariant()); }

    // Typed reads of the current value; a null reads as empty text, 0 or false. A kind
    // that does not convert raises "Cannot access field '%s' as type %s".
    QString AsString() const { return TextOf(Value()); }
    int AsInteger() const;
    double AsFloat() const;
    TDateTime AsDateTime() const;
    bool AsBoolean() const;

    // Typed writes; they need the dataset in the edit or insert state ("Dataset not in
    // edit or insert mode") and a field that is not read-only ("Field '%s' cannot be
    // modified"), and make the row changed. An empty text writes null (texts excepted).
    void SetAsString(const QString& text);
    void SetAsInteger(int value);
    void SetAsFloat(double value);
    void SetAsDateTime(TDateTime value);
    void SetAsBoolean(bool value);

    // What a control shows, edits and hands over: the field's text, the same as AsString
    // (a masked edit applies the field's EditMask to what is typed before handing it over).
    QString Text() const { return AsString(); }
    QString DisplayText() const { return AsString(); }
    QString EditText() const { return AsString(); }
    void SetText(const QString& text) { SetAsString(text); }
    void SetEditText(const QString& text) { SetAsString(text); }

    // The field's text for a value of its kind in any row (grids draw the rows with it).
    virtual QString TextOf(const QVariant& value) const;

    void ReadProperty(TReader& reader, const TDfmProperty& property) override;

protected:
    // A value given in another form, turned into this kind's stored form; conversion
    // errors pass on. Never called with null.
    virtual QVariant Converted(const QVariant& value) const;
    // A control's text turned into this kind's value; never called with an empty text
    // except for texts.
    virtual QVariant FromText(const QString& text) const;
    virtual int DefaultDisplayWidth() const { return 10; }
    [[noreturn]] void AccessError(const QString& typeName) const;

private:
    friend class TDataSet;
    void Write(const QVariant& value);

    QString fieldName_;
    QString editMask_;
    QString displayLabel_;
    int size_ = 0;
    int displayWidth_ = 0;
    bool readOnly_ = false;
    bool visible_ = true;
    TDataSet* dataSet_ = nullptr;
    int column_ = -1;  // the bound result column while the dataset is open
};

class TIntegerField : public TField {
public:
    using TField::TField;
    QString ClassName() const override { return QStringLiteral("TIntegerField"); }
    TFieldType DataType() const override { return TFieldType::ftInteger; }
    QString TextOf(const QVariant& value) const override;

protected:
    QVariant Converted(const QVariant& value) const override;
    QVariant FromText(const QString& text) const override;
    int DefaultDisplayWidth() const override { return 10; }
};

// The column the database numbers when a row is inserted.
class TAutoIncField : public TIntegerField {
public:
    using TIntegerField::TIntegerField;
    QString ClassName() const override { return QStringLiteral("TAutoIncField"); }
    TFieldType DataType() const override { return TFieldType::ftAutoInc; }
};

class TFloatField : public TField {
public:
    using TField::TField;
    QString ClassName() const override { return QStringLiteral("TFloatField"); }
    TFieldType DataType() const override { return TFieldType::ftFloat; }
    QString TextOf(const QVariant& value) const override;

protected:
    QVariant Converted(const QVariant& value) const override;
    QVariant FromText(const QString& text) const override;
};

// Text: the date in the short date format, then a blank and the long time format unless
// the time of day is midnight (DateTimeToStr). Written text is read by StrToDateTime.
class TDateTimeField : public TField {
public:
    using TField::TField;
    QString ClassName() const override { return QStringLiteral("TDateTimeField"); }
    TFieldType DataType() const override { return TFieldType::ftDateTime; }
    QString TextOf(const QVariant& value) const override;

protected:
    QVariant Converted(const QVariant& value) const override;
    QVariant FromText(const QString& text) const override;
    int DefaultDisplayWidth() const override { return 18; }
};

// Written text is cut to Size characters, counted as the platform's wide strings count
// them (UTF-16 units), at the end of the last whole character that fits (see Cut).
class TWideStringField : public TField {
public:
    explicit TWideStringField(TComponent* AOwner);
    QString ClassName() const override { return QStringLiteral("TWideStringField"); }
    TFieldType DataType() const override { return TFieldType::ftWideString; }
    QString TextOf(const QVariant& value) const override;

    // The text cut to at most size UTF-16 units, never inside a character as the user sees
    // one: not between the two halves of a surrogate pair (an emoji), nor between a letter
    // and its combining marks or the two halves of a flag.
    static QString Cut(const QString& text, int size);

protected:
    QVariant Converted(const QVariant& value) const override;
    QVariant FromText(const QString& text) const override;
    int DefaultDisplayWidth() const override { return Size() > 0 ? Size() : 20; }
};

// Text: the two halves of DisplayValues ("True;False"). Written text is any beginning of
// either half, in any case; an empty text writes null; anything else raises "'%s' is
// not a valid boolean value for field '%s'".
class TBooleanField : public TField {
public:
    using TField::TField;
    QString ClassName() const override { return QStringLiteral("TBooleanField"); }
    TFieldType DataType() const override { return TFieldType::ftBoolean; }
    const QString& DisplayValues() const { return displayValues_; }
    void SetDisplayValues(const QString& values) { displayValues_ = values; }
    QString TextOf(const QVariant& value) const override;
    void ReadProperty(TReader& reader, const TDfmProperty& property) override;

protected:
    QVariant Converted(const QVariant& value) const override;
    QVariant FromText(const QString& text) const override;
    int DefaultDisplayWidth() const override { return 5; }

private:
    QString TrueText() const;
    QString FalseText() const;
    QString displayValues_ = QStringLiteral("True;False");
};

// The field class that stands for a result column of that kind.
TField* CreateField(TFieldType type, TComponent* owner);
