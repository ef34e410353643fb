// The link between a dataset and the data-aware controls. A control owns a TDataLink
// (usually a TFieldDataLink) pointed at a TDataSource; the data source hears of
// everything its dataset does and tells each link: the dataset opened or closed
// (ActiveChanged), the row changed or moved (DataSetChanged, DataSetScrolled,
// RecordChanged), editing started or ended (EditingChanged). Before every store and in
// the pending-row check the dataset asks each link for the input typed since it was last
// handed over (UpdateData), which the link writes into its field.
#pragma once

#include "../classes/Classes.h"
#include "DbCommon.h"

#include <functional>
#include <vector>

class TDataLink;
class TField;

class TDataSource : public TComponent {
public:
    explicit TDataSource(TComponent* AOwner);
    ~TDataSource() override;  // its links lose it
    QString ClassName() const override { return QStringLiteral("TDataSource"); }

    TDataSet* DataSet() const { return dataSet_; }
    void SetDataSet(TDataSet* dataSet);
    // The dataset's state; inactive without a dataset.
    TDataSetState State() const;
    // Typing into a control of a row in the browse state starts editing it (true by default).
    bool AutoEdit() const { return autoEdit_; }
    void SetAutoEdit(bool autoEdit) { autoEdit_ = autoEdit; }
    // What a control asks for when the user starts typing: from the browse state, the
    // dataset's Edit, or Insert when the result has no row.
    void Edit();

    void ReadProperty(TReader& reader, const TDfmProperty& property) override;

private:
    friend class TDataSet;
    friend class TDataLink;
    void DataEvent(TDataEvent event, TField* field, int info);

    TDataSet* dataSet_ = nullptr;
    bool autoEdit_ = true;
    std::vector<TDataLink*> links_;
};

class TDataLink {
public:
    TDataLink() = default;
    virtual ~TDataLink();  // leaves its data source
    TDataLink(const TDataLink&) = delete;
    TDataLink& operator=(const TDataLink&) = delete;

    TDataSource* DataSource() const { return dataSource_; }
    void SetDataSource(TDataSource* source);
    TDataSet* DataSet() const;                 // nullptr without a data source or a dataset
    bool Active() const { return active_; }    // the dataset is open
    bool Editing() const { return editing_; }  // the dataset is in edit or insert
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    // Starts editing through the data source (see TDataSource::Edit) unless the link is
    // read-only; true when the dataset is then in edit or insert.
    bool Edit();
    // Hands over the pending input now (a control leaving the focus does this).
    void UpdateRecord();

protected:
    friend class TDataSource;
    virtual void ActiveChanged() {}
    virtual void EditingChanged() {}
    virtual void DataSetChanged() { RecordChanged(nullptr); }
    virtual void DataSetScrolled(int distance) { DataSetChanged(); }
    virtual void LayoutChanged() { DataSetChanged(); }
    // The current row's values changed: one field, or all when field is nullptr.
    virtual void RecordChanged(TField* field) {}
    // Write the input typed since it was last handed over into the field(s).
    virtual void UpdateData() {}
    // The pending row is about to be settled.
    virtual void CheckBrowseMode() {}

private:
    void DataEvent(TDataEvent event, TField* field, int info);
    void UpdateState();

    TDataSource* dataSource_ = nullptr;
    bool active_ = false;
    bool editing_ = false;
    bool readOnly_ = false;
    bool updating_ = false;  // inside this link's own UpdateData
};

// The link of a control that shows and edits one field. The control marks its input
// Modified() as the user types, hands it over in OnUpdateData (which the link calls only
// when there is such input) and reloads its text in OnDataChange.
class TFieldDataLink : public TDataLink {
public:
    const QString& FieldName() const { return fieldName_; }
    void SetFieldName(const QString& fieldName);
    TField* Field() const { return field_; }  // the bound field while the dataset is open
    // The field can take input now or after Edit: open dataset, writable field, link and
    // field not read-only.
    bool CanModify() const;
    // The control's text now differs from the field's.
    void Modified() { modified_ = true; }
    bool IsModified() const { return modified_; }
    // Drops the typed input: the control reloads the field's text.
    void Reset();

    std::function<void()> OnDataChange;     // show the field's text anew
    std::function<void()> OnUpdateData;     // write the typed text into Field()
    std::function<void()> OnEditingChange;  // Editing() changed
    std::function<void()> OnActiveChange;   // Active() changed

protected:
    void ActiveChanged() override;
    void EditingChanged() override;
    void LayoutChanged() override;
    void RecordChanged(TField* field) override;
    void UpdateData() override;

private:
    void UpdateField();

    QString fieldName_;
    TField* field_ = nullptr;
    bool modified_ = false;
};
