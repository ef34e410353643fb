// Types and errors shared by the data-access classes: field kinds, dataset states, the
// dataset event type and the platform's database error texts.
#pragma once

#include "../rtl/Exceptions.h"

#include <QString>
#include <functional>

class TComponent;
class TDataSet;

// The kind of a field, of a result column and of a parameter's declaration.
enum class TFieldType {
    ftUnknown,
    ftInteger,
    ftFloat,
    ftBoolean,
    ftDateTime,
    ftWideString,
    ftAutoInc,
};

// "AutoInc", "DateTime", "WideString" ...: the kind as the type-mismatch error names it.
QString FieldTypeName(TFieldType type);
// The resource identifier ("ftWideString") back to the kind; false when there is none.
bool FieldTypeFromIdent(const QString& ident, TFieldType& type);

enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

using TDataSetNotifyEvent = std::function<void(TDataSet* DataSet)>;

// What a dataset tells its data sources (and they their links) about itself.
enum class TDataEvent {
    deFieldChange,      // a field of the current row was written
    deRecordChange,     // the current row's values changed as a whole
    deDataSetChange,    // rows came, went or were reordered
    deDataSetScroll,    // the current row moved
    deLayoutChange,     // the fields changed
    deUpdateRecord,     // controls: hand over your pending input now
    deUpdateState,      // the state changed
    deCheckBrowseMode,  // the pending row is about to be settled
};

// The platform's database error texts.
namespace DbText {
inline const char* const NotEditing = "Dataset not in edit or insert mode";
inline const char* const DataSetClosed = "Cannot perform this operation on a closed dataset";
inline const char* const DataSetEmpty = "Cannot perform this operation on an empty dataset";
inline const char* const ParameterNotFound = "Parameter '%1' not found";
inline const char* const FieldNotFound = "Field '%1' not found";
inline const char* const FieldTypeMismatch =
    "Type mismatch for field '%1', expecting: %2 actual: %3";
inline const char* const FieldReadOnly = "Field '%1' cannot be modified";
inline const char* const InvalidBoolValue = "'%1' is not a valid boolean value for field '%2'";
inline const char* const InvalidFloatValue = "'%1' is not a valid floating point value";
inline const char* const CannotAccessAs = "Cannot access field '%1' as type %2";
}  // namespace DbText

// Raises EDatabaseError; a named component puts its name first ("ADOagenda: ...").
[[noreturn]] void DatabaseError(const QString& message, const TComponent* component = nullptr);
