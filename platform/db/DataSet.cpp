// The dataset's opening, closing, fields and the rows as grids see them.
#include "DataSet.h"

#include "../classes/PropertyReaders.h"
#include "DataSource.h"
#include "Field.h"

#include <algorithm>

TDataSet::TDataSet(TComponent* AOwner) : TComponent(AOwner) {}

TDataSet::~TDataSet() {
    // A subclass has closed the dataset already (InternalClose is its own). What is left
    // is letting go of the fields and data sources that outlive it.
    for (TDataSource* source : dataSources_)
        source->dataSet_ = nullptr;
    for (TField* field : fields_) {
        field->dataSet_ = nullptr;
        field->column_ = -1;
    }
}

// The subclass fills local vectors first, so a throwing InternalOpen leaves columns_, rows_ and
// the inactive state untouched.
void TDataSet::Open() {
    if (Active()) return;
    std::vector<TColumnDef> columns;
    std::vector<TDataRow> rows;
    InternalOpen(columns, rows);
    columns_ = std::move(columns);
    rows_ = std::move(rows);
    try {
        BindFields();
    } catch (...) {
        columns_.clear();
        rows_.clear();
        InternalClose();
        throw;
    }
    // With no rows, current_ is -1 and both Bof and Eof are true; otherwise row 0 is current and
    // only Bof is true.
    current_ = rows_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.empty();
    modified_ = false;
    // The state changes last, so links hearing deUpdateState find the rows and the bound fields
    // already in place.
    SetState(TDataSetState::dsBrowse);
}

void TDataSet::Close() {
    if (!Active()) return;
    // The pending row is dropped here without BeforeScroll, BeforePost or any store.
    ResetPendingRow();
    rows_.clear();
    current_ = -1;
    eof_ = bof_ = true;
    // The links hear of it while the fields still exist, then the fields let go.
    SetState(TDataSetState::dsInactive);
    UnbindFields();
    columns_.clear();
    InternalClose();
}

// Each field is matched to a result column by case-insensitive name, and that column's index is
// kept in column_; with no declared fields, one field per column is created first.
void TDataSet::BindFields() {
    if (fields_.empty()) {
        // No declared fields: one per result column, freed again at close.
        for (const TColumnDef& column : columns_) {
            TField* field = CreateField(column.DataType, this);
            field->SetFieldName(column.Name);
            // Only wide-string fields take the declared size, and auto-increment columns get
            // read-only fields.
            if (column.DataType == TFieldType::ftWideString) field->SetSize(column.Size);
            if (column.DataType == TFieldType::ftAutoInc) field->SetReadOnly(true);
            field->dataSet_ = this;
            fields_.push_back(field);
        }
        defaultFields_ = true;
    }
    try {
        for (TField* field : fields_) {
            const auto found =
                std::find_if(columns_.begin(), columns_.end(), [field](const TColumnDef& column) {
                    return column.Name.compare(field->FieldName(), Qt::CaseInsensitive) == 0;
                });
            // A field with no matching column, or whose type differs from its column's, raises and
            // ends binding.
            if (found == columns_.end())
                DatabaseError(QString::fromLatin1(DbText::FieldNotFound).arg(field->FieldName()),
                              this);
            if (found->DataType != field->DataType())
                DatabaseError(QString::fromLatin1(DbText::FieldTypeMismatch)
                                  .arg(field->DisplayLabel(), FieldTypeName(field->DataType()),
                                       FieldTypeName(found->DataType)),
                              this);
            field->column_ = static_cast<int>(found - columns_.begin());
        }
    } catch (...) {
        // Unbinding resets every column_ and frees any fields made from the columns, so a later
        // Open starts from the declared fields again.
        UnbindFields();
        throw;
    }
}

void TDataSet::UnbindFields() {
    for (TField* field : fields_)
        field->column_ = -1;
    // Only fields made at open are deleted; declared fields stay in fields_, unbound.
    if (defaultFields_) {
        std::vector<TField*> made;
        // fields_ is emptied before the deletes, so nothing reached during a delete finds a
        // dangling pointer in it.
        made.swap(fields_);
        defaultFields_ = false;
        for (TField* field : made) {
            field->dataSet_ = nullptr;
            delete field;
        }
    }
}

void TDataSet::SetState(TDataSetState state) {
    // An unchanged state sends no event.
    if (state_ == state) return;
    state_ = state;
    DataEvent(TDataEvent::deUpdateState);
}

void TDataSet::DataEvent(TDataEvent event, TField* field, int info) {
    // A link's reaction may attach or detach data sources; go over a copy.
    const std::vector<TDataSource*> sources = dataSources_;
    for (TDataSource* source : sources)
        if (std::find(dataSources_.begin(), dataSources_.end(), source) != dataSources_.end())
            source->DataEvent(event, field, info);
}

void TDataSet::CheckActive() const {
    if (!Active()) DatabaseError(QString::fromLatin1(DbText::DataSetClosed), this);
}

bool TDataSet::IsEmpty() const {
    // A new row pending in an otherwise empty result counts as content.
    return rows_.empty() && state_ != TDataSetState::dsInsert;
}

int TDataSet::RecordCount() const {
    CheckActive();
    return static_cast<int>(rows_.size());
}

int TDataSet::RecNo() const {
    if (state_ == TDataSetState::dsInactive) return 0;
    // insertAt_ is the new row's place in rows_; appending to 3 rows gives insertAt_ 3 and RecNo
    // 4.
    if (state_ == TDataSetState::dsInsert) return insertAt_ + 1;
    return current_ + 1;
}

// ---- Fields

TField* TDataSet::FindField(const QString& fieldName) const {
    for (TField* field : fields_)
        if (field->FieldName().compare(fieldName, Qt::CaseInsensitive) == 0) return field;
    return nullptr;
}

TField* TDataSet::FieldByName(const QString& fieldName) const {
    TField* field = FindField(fieldName);
    if (!field) DatabaseError(QString::fromLatin1(DbText::FieldNotFound).arg(fieldName), this);
    return field;
}

void TDataSet::AddField(TField* field) {
    if (Active())
        DatabaseError(QStringLiteral("Cannot perform this operation on an open dataset"), this);
    fields_.push_back(field);
    field->dataSet_ = this;
}

void TDataSet::RemoveField(TField* field) {
    fields_.erase(std::remove(fields_.begin(), fields_.end(), field), fields_.end());
    field->dataSet_ = nullptr;
    field->column_ = -1;
}

const TDataRow* TDataSet::CurrentData() const {
    switch (state_) {
        case TDataSetState::dsEdit:
        case TDataSetState::dsInsert:
            return &pending_;
        case TDataSetState::dsBrowse:
            // In browse the current stored row is read; in edit and insert it is the pending copy.
            return current_ >= 0 ? &rows_[current_] : nullptr;
        case TDataSetState::dsInactive:
            break;
    }
    return nullptr;
}

QVariant TDataSet::FieldValue(const TField* field) const {
    const TDataRow* row = CurrentData();
    // An unbound field, or no current row, gives a null value.
    if (!row || field->column_ < 0) return QVariant();
    return row->Values.at(field->column_);
}

void TDataSet::CheckFieldWrite(const TField* field) const {
    if (!HasPendingRow()) DatabaseError(QString::fromLatin1(DbText::NotEditing), this);
    // Writing is refused for a read-only field, an unbound one, or a column the command computes.
    if (field->ReadOnly() || field->column_ < 0 || !columns_.at(field->column_).Writable)
        DatabaseError(QString::fromLatin1(DbText::FieldReadOnly).arg(field->DisplayLabel()), field);
}

// Called only after CheckFieldWrite; the written_ flag decides which columns InternalInsert or
// InternalUpdate send.
void TDataSet::WriteField(TField* field, const QVariant& value) {
    pending_.Values.at(field->column_) = value;
    written_.at(field->column_) = true;
    modified_ = true;
    DataEvent(TDataEvent::deFieldChange, field);
}

// ---- Rows as grids see them

int TDataSet::RowCount() const {
    if (!Active()) return 0;
    // The pending new row adds one to the stored rows.
    return static_cast<int>(rows_.size()) + (state_ == TDataSetState::dsInsert ? 1 : 0);
}

const TDataRow* TDataSet::ViewRow(int row) const {
    if (row < 0 || row >= RowCount()) return nullptr;
    if (state_ == TDataSetState::dsInsert) {
        if (row == insertAt_) return &pending_;
        // Stored rows at or after the insertion point shift down by one: with insertAt_ 1, view
        // row 2 shows rows_[1].
        return &rows_[row > insertAt_ ? row - 1 : row];
    }
    // An edited row is shown with its pending values.
    if (state_ == TDataSetState::dsEdit && row == current_) return &pending_;
    return &rows_[row];
}

QVariant TDataSet::RowValue(int row, const TField* field) const {
    const TDataRow* data = ViewRow(row);
    // A field belonging to another dataset is ignored, since its column_ indexes that dataset's
    // columns.
    if (!data || !field || field->dataSet_ != this || field->column_ < 0) return QVariant();
    return data->Values.at(field->column_);
}

QString TDataSet::RowText(int row, const TField* field) const {
    return field ? field->TextOf(RowValue(row, field)) : QString();
}

// ---- Data sources

void TDataSet::AddDataSource(TDataSource* source) {
    // A source already attached is not added twice.
    if (std::find(dataSources_.begin(), dataSources_.end(), source) == dataSources_.end())
        dataSources_.push_back(source);
}

void TDataSet::RemoveDataSource(TDataSource* source) {
    dataSources_.erase(std::remove(dataSources_.begin(), dataSources_.end(), source),
                       dataSources_.end());
}

// ---- Streaming

void TDataSet::ReadProperty(TReader& reader, const TDfmProperty& property) {
    if (PropIs(property, "Active"))
        streamedActive_ = property.Value.AsBoolean();
    else if (PropIs(property, "BeforePost"))
        BeforePost = reader.Handler<TDataSetNotifyEvent>(property);
    else if (PropIs(property, "BeforeScroll"))
        BeforeScroll = reader.Handler<TDataSetNotifyEvent>(property);
    else
        TComponent::ReadProperty(reader, property);
}

void TDataSet::InsertChild(TReader& reader, TComponent* child) {
    // A streamed child field is attached to this dataset; other children go to the base class.
    if (auto* field = dynamic_cast<TField*>(child))
        field->SetDataSet(this);
    else
        TComponent::InsertChild(reader, child);
}

void TDataSet::Loaded() {
    if (streamedActive_) Open();
}
