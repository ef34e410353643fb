/*
 * Connects datasets to controls in two tiers. A TDataSet sends each event to its attached
 * TDataSource objects, and each source passes it to its TDataLink list, running UpdateState for
 * deUpdateState and dispatching every other event through TDataLink::DataEvent to virtual hooks.
 * TFieldDataLink narrows those hooks to one named field, resolving it by name whenever activity or
 * layout changes and reporting to the control's callbacks. Each side clears the other's pointer in
 * its destructor, so a source, a link or a dataset may be destroyed first.
 */
#include "DataSource.h"

#include "../classes/PropertyReaders.h"
#include "DataSet.h"
#include "Field.h"

#include <algorithm>

// ---- TDataSource

TDataSource::TDataSource(TComponent* AOwner) : TComponent(AOwner) {}

TDataSource::~TDataSource() {
    if (dataSet_) dataSet_->RemoveDataSource(this);
    for (TDataLink* link : links_)
        link->dataSource_ = nullptr;
}

// Registration moves from the old dataset to the new one, then links recheck their state and
// reread the layout; nullptr detaches.
void TDataSource::SetDataSet(TDataSet* dataSet) {
    if (dataSet == dataSet_) return;
    if (dataSet_) dataSet_->RemoveDataSource(this);
    dataSet_ = dataSet;
    if (dataSet_) dataSet_->AddDataSource(this);
    DataEvent(TDataEvent::deUpdateState, nullptr, 0);
    DataEvent(TDataEvent::deLayoutChange, nullptr, 0);
}

TDataSetState TDataSource::State() const {
    return dataSet_ ? dataSet_->State() : TDataSetState::dsInactive;
}

void TDataSource::Edit() {
    // AutoEdit acts only from browse; in edit or insert the row is already pending.
    if (!autoEdit_ || !dataSet_ || dataSet_->State() != TDataSetState::dsBrowse) return;
    // Typing into an empty list starts its first row.
    if (dataSet_->IsEmpty())
        dataSet_->Insert();
    else
        dataSet_->Edit();
}

void TDataSource::DataEvent(TDataEvent event, TField* field, int info) {
    // A link detached by an earlier link's reaction is skipped.
    const std::vector<TDataLink*> links = links_;
    for (TDataLink* link : links) {
        if (std::find(links_.begin(), links_.end(), link) == links_.end()) continue;
        if (event == TDataEvent::deUpdateState)
            link->UpdateState();
        else
            link->DataEvent(event, field, info);
    }
}

void TDataSource::ReadProperty(TReader& reader, const TDfmProperty& property) {
    if (PropIs(property, "DataSet")) {
        // A referenced component that is not a dataset raises "Invalid property value".
        reader.Reference(property, [this, &reader, property](TComponent* component) {
            auto* dataSet = dynamic_cast<TDataSet*>(component);
            if (!dataSet) throw reader.Error(property, QStringLiteral("Invalid property value"));
            SetDataSet(dataSet);
        });
    } else if (PropIs(property, "AutoEdit")) {
        SetAutoEdit(property.Value.AsBoolean());
    } else {
        TComponent::ReadProperty(reader, property);
    }
}

// ---- TDataLink

TDataLink::~TDataLink() {
    if (dataSource_) {
        auto& links = dataSource_->links_;
        links.erase(std::remove(links.begin(), links.end(), this), links.end());
    }
}

// Moving the link reruns UpdateState, which fires ActiveChanged or EditingChanged only for a flag
// that changed.
void TDataLink::SetDataSource(TDataSource* source) {
    if (source == dataSource_) return;
    if (dataSource_) {
        auto& links = dataSource_->links_;
        links.erase(std::remove(links.begin(), links.end(), this), links.end());
    }
    dataSource_ = source;
    if (dataSource_) dataSource_->links_.push_back(this);
    UpdateState();
}

TDataSet* TDataLink::DataSet() const {
    return dataSource_ ? dataSource_->DataSet() : nullptr;
}

void TDataLink::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    UpdateState();
}

bool TDataLink::Edit() {
    if (!readOnly_ && dataSource_) dataSource_->Edit();
    // The dataset's state change reaches this link through UpdateState before the return, so the
    // result tells whether editing began; it is false for a read-only link, a missing source or
    // AutoEdit off.
    return editing_;
}

void TDataLink::UpdateRecord() {
    // The field writes of this link's own hand-over do not come back to it as changes.
    updating_ = true;
    try {
        UpdateData();
    } catch (...) {
        // Cleared on failure too, so later changes reach the link again.
        updating_ = false;
        throw;
    }
    updating_ = false;
}

void TDataLink::UpdateState() {
    const TDataSet* dataSet = DataSet();
    const bool active = dataSet && dataSet->Active();
    if (active != active_) {
        active_ = active;
        ActiveChanged();
    }
    // A read-only link never counts as editing, whatever the dataset's state.
    const bool editing = !readOnly_ && dataSet && dataSet->HasPendingRow();
    if (editing != editing_) {
        editing_ = editing;
        EditingChanged();
    }
}

void TDataLink::DataEvent(TDataEvent event, TField* field, int info) {
    switch (event) {
        case TDataEvent::deFieldChange:
        case TDataEvent::deRecordChange:
            if (!updating_) RecordChanged(field);
            break;
        case TDataEvent::deDataSetChange:
            DataSetChanged();
            break;
        case TDataEvent::deDataSetScroll:
            DataSetScrolled(info);
            break;
        case TDataEvent::deLayoutChange:
            LayoutChanged();
            break;
        case TDataEvent::deUpdateRecord:
            UpdateRecord();
            break;
        case TDataEvent::deCheckBrowseMode:
            CheckBrowseMode();
            break;
        case TDataEvent::deUpdateState:
            UpdateState();
            break;
    }
}

// ---- TFieldDataLink

void TFieldDataLink::SetFieldName(const QString& fieldName) {
    if (fieldName == fieldName_) return;
    fieldName_ = fieldName;
    UpdateField();
    RecordChanged(nullptr);
}

void TFieldDataLink::UpdateField() {
    TDataSet* dataSet = DataSet();
    // FieldByName raises for an unknown name, so a misnamed field fails when the dataset becomes
    // active.
    field_ =
        Active() && dataSet && !fieldName_.isEmpty() ? dataSet->FieldByName(fieldName_) : nullptr;
}

bool TFieldDataLink::CanModify() const {
    return !ReadOnly() && field_ && field_->CanModify();
}

void TFieldDataLink::Reset() {
    RecordChanged(nullptr);
}

void TFieldDataLink::ActiveChanged() {
    field_ = nullptr;
    UpdateField();
    if (OnActiveChange) OnActiveChange();
    RecordChanged(nullptr);
}

void TFieldDataLink::EditingChanged() {
    if (OnEditingChange) OnEditingChange();
}

void TFieldDataLink::LayoutChanged() {
    UpdateField();
    RecordChanged(nullptr);
}

void TFieldDataLink::RecordChanged(TField* field) {
    // A change to another field is ignored; nullptr means the whole record changed.
    if (field && field != field_) return;
    // The control's input is replaced by the record's value, so nothing is left to hand over.
    modified_ = false;
    if (OnDataChange) OnDataChange();
}

void TFieldDataLink::UpdateData() {
    // Input is handed over only when flagged modified, and only to a resolved field.
    if (!modified_) return;
    if (field_ && OnUpdateData) OnUpdateData();
    modified_ = false;
}
