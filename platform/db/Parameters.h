// The parameters of a dataset's command: ":name" in the command text. The form resource
// declares them (Name, DataType, Size, Precision, NumericScale, Attributes, Value); the
// program gives them values. A value is bound to the command as it is (a date-time or
// float as a number, an integer as an integer, a text as a text, null), whatever the
// declared type, so the database compares numbers with numbers.
#pragma once

#include "../classes/Classes.h"
#include "DbCommon.h"

#include <QVariant>
#include <memory>
#include <set>
#include <vector>

enum class TParameterAttribute { paSigned, paNullable, paLong };
enum class TParameterDirection { pdUnknown, pdInput, pdOutput, pdInputOutput, pdReturnValue };

class TParameter {
public:
    QString Name;
    TFieldType DataType = TFieldType::ftUnknown;
    int Size = 0;
    int Precision = 0;
    int NumericScale = 0;
    std::set<TParameterAttribute> Attributes;
    TParameterDirection Direction = TParameterDirection::pdInput;
    QVariant Value;  // null until given: TDateTime (double), int, qlonglong, QString ...
};

class TParameters {
public:
    // owner: the dataset, which names itself in the errors.
    explicit TParameters(const TComponent* owner) : owner_(owner) {}

    int Count() const { return static_cast<int>(items_.size()); }
    TParameter* Items(int index) const { return items_.at(index).get(); }
    TParameter* AddParameter();
    void Clear() { items_.clear(); }
    TParameter* FindParam(const QString& name) const;    // case-insensitive; nullptr if none
    TParameter* ParamByName(const QString& name) const;  // "Parameter '%s' not found"

    // Declares every ":name" of the command text that is not declared yet, as the program
    // declares its parameters: nullable wide text of size 510, precision and numeric scale
    // 255, no value. Parameters the text no longer names are dropped.
    void DeclareFrom(const QString& commandText);

    // The resource's collection: Parameters = <item Name = 'pData' ... end>.
    void Read(TReader& reader, const TDfmProperty& property);

private:
    const TComponent* owner_;
    std::vector<std::unique_ptr<TParameter>> items_;
};

// The ":name" parameters of a command text in order of appearance, each once; quoted
// texts, quoted names and comments are skipped.
QStringList CommandParameterNames(const QString& commandText);
