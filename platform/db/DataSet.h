// The dataset: a result held whole in memory (a static cursor), one current row, the
// states inactive, browse, edit and insert, the pending-row check and the BeforePost and
// BeforeScroll events. Where the rows come from and go to is a subclass's business
// (TADODataSet); data-aware controls follow it through TDataSource.
//
// A pending row is the current row in the edit or insert state; it is changed once any
// field has been written since it entered that state. The pending-row check settles it:
// controls hand over their input, a changed row is stored (Post), an unchanged one
// cancelled (Cancel). Append, Insert, Edit (from browse), First, Next, Prior, Last and
// MoveBy run the check first; Open, Close, Post, Cancel, Delete and SetRecNo do not.
#pragma once

#include "../classes/Classes.h"
#include "DbCommon.h"

#include <QVariant>
#include <vector>

class TField;
class TDataSource;

// One row of the result: its values in column order, and the key by which the database
// finds it again (null when the row is not stored yet or the command gives no key).
struct TDataRow {
    std::vector<QVariant> Values;
    QVariant Key;
    // The values as the table held them when the row was read, their storage kept (empty
    // when unknown): a store finds the row only while it still holds them.
    std::vector<QVariant> Stored;
};

// A result column as the database describes it.
struct TColumnDef {
    QString Name;
    TFieldType DataType = TFieldType::ftUnknown;
    int Size = 0;           // declared text size, 0 when none
    bool Writable = false;  // a column of a table, not one the command computes
};

class TDataSet : public TComponent {
public:
    explicit TDataSet(TComponent* AOwner);
    ~TDataSet() override;
    QString ClassName() const override { return QStringLiteral("TDataSet"); }

    // ---- Opening and closing.
    // Runs the command, fetches the whole result, binds the fields ("Field '%s' not
    // found", "Type mismatch for field '%s', expecting: %s actual: %s") and goes to the
    // first row in the browse state. A failure leaves the dataset inactive. Opening an open
    // dataset does nothing.
    void Open();
    // Inactive; a pending row is dropped with no event. Closing a closed dataset does nothing.
    void Close();
    bool Active() const { return state_ != TDataSetState::dsInactive; }
    void SetActive(bool active) { active ? Open() : Close(); }
    TDataSetState State() const { return state_; }
    // Whether the current row is pending: the edit or the insert state.
    bool HasPendingRow() const {
        return state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert;
    }

    // ---- Moving. Each runs the pending-row check, then BeforeScroll (in the browse state).
    void First();  // Bof true; Eof true only for an empty result
    void Last();   // Eof true only for an empty result
    void Next();   // on the last row: Eof true, the row stays current
    void Prior();  // on the first row: Bof true, the row stays current
    // Moves by that many rows, stopping at either end (Eof / Bof); returns the rows moved.
    int MoveBy(int distance);
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    bool IsEmpty() const;
    // Rows of the result, a pending new row not counted; raises on a closed dataset.
    int RecordCount() const;
    // The current row's number, from 1, a pending new row counted at its place; 0 when there
    // is none or the dataset is closed.
    int RecNo() const;
    // Positioning on a row by its number (clamped to the rows there are): BeforeScroll runs
    // in the current state, without the pending-row check; a row still pending after it is
    // then settled (stored if changed, else dropped, with no further event).
    void SetRecNo(int recNo);

    // ---- Editing.
    void Append();  // the check, BeforeScroll, then a new empty row after the last
    void Insert();  // the same, the new row placed before the current one
    // From browse: the check, then the edit state. Nothing in edit or insert. A result
    // without rows raises "Cannot perform this operation on an empty dataset".
    void Edit();
    // Controls hand over their input, BeforePost runs, the row is written and the state
    // becomes browse. Outside edit and insert it raises "Dataset not in edit or insert
    // mode". An error of BeforePost or of the database leaves the row pending as it is.
    void Post();
    // In insert: BeforeScroll (still in insert), then the new row is dropped. In edit: the
    // changes are dropped. Otherwise nothing.
    void Cancel();
    // In insert: Cancel. Otherwise, on a row: BeforeScroll in the current state, then the
    // row leaves the table and the result ("Cannot perform this operation on an empty
    // dataset" when there is none); unstored changes of an edited row are dropped.
    void Delete();
    bool Modified() const { return modified_; }
    // The pending-row check, for controls that move the cursor their own way.
    void CheckBrowseMode();
    // Asks the controls to hand over their pending input now.
    void UpdateRecord();

    // ---- Fields.
    int FieldCount() const { return static_cast<int>(fields_.size()); }
    TField* Fields(int index) const { return fields_.at(index); }
    TField* FindField(const QString& fieldName) const;    // case-insensitive; nullptr if none
    TField* FieldByName(const QString& fieldName) const;  // "Field '%s' not found"

    // ---- Rows as a grid draws them: the result with a pending new row at its place,
    // numbered from 0. Empty when closed.
    int RowCount() const;
    int CurrentRow() const { return RecNo() - 1; }
    QVariant RowValue(int row, const TField* field) const;
    QString RowText(int row, const TField* field) const;

    // ---- Events. Both are given this dataset; an exception raised by the handler stops
    // the operation that ran it (no store, no move, no new row, nothing deleted).
    TDataSetNotifyEvent BeforePost;    // inside every store, before anything is written
    TDataSetNotifyEvent BeforeScroll;  // before the current row changes

    void ReadProperty(TReader& reader, const TDfmProperty& property) override;
    void InsertChild(TReader& reader, TComponent* child) override;
    void Loaded() override;

protected:
    // ---- What a subclass provides. Each raises on failure.
    // The whole result: its columns and rows.
    virtual void InternalOpen(std::vector<TColumnDef>& columns, std::vector<TDataRow>& rows) = 0;
    virtual void InternalClose() {}
    // Stores a new row: the columns marked written are sent; the row then gets what the
    // database holds (its key and the columns' defaults).
    virtual void InternalInsert(TDataRow& row, const std::vector<bool>& written) = 0;
    // Updates the stored row with the columns marked written.
    virtual void InternalUpdate(TDataRow& row, const std::vector<bool>& written) = 0;
    virtual void InternalDelete(const TDataRow& row) = 0;

    void CheckActive() const;  // "Cannot perform this operation on a closed dataset"
    void DataEvent(TDataEvent event, TField* field = nullptr, int info = 0);

private:
    friend class TField;
    friend class TDataSource;

    void SetState(TDataSetState state);
    void BindFields();
    void UnbindFields();
    void DoBeforeScroll();
    void DoBeforePost();
    // Drops the pending row without events; the state becomes browse.
    void DiscardPending();
    // Forgets the pending row, what was written to it and where a new row stood.
    void ResetPendingRow();
    void StartInsert(bool append);
    const TDataRow* CurrentData() const;
    const TDataRow* ViewRow(int row) const;
    QVariant FieldValue(const TField* field) const;
    void CheckFieldWrite(const TField* field) const;
    void WriteField(TField* field, const QVariant& value);
    void AddField(TField* field);
    void RemoveField(TField* field);
    void AddDataSource(TDataSource* source);
    void RemoveDataSource(TDataSource* source);

    TDataSetState state_ = TDataSetState::dsInactive;
    std::vector<TField*> fields_;
    bool defaultFields_ = false;  // fields_ made at open from the columns; freed at close
    std::vector<TColumnDef> columns_;
    std::vector<TDataRow> rows_;
    int current_ = -1;  // index into rows_; -1 when there are none
    bool eof_ = true;
    bool bof_ = true;
    // The pending row (edit, insert), which columns were written, and where a new row
    // stands in rows_ and what was current before it.
    TDataRow pending_;
    std::vector<bool> written_;
    bool modified_ = false;
    int insertAt_ = -1;
    int currentBeforeInsert_ = -1;
    std::vector<TDataSource*> dataSources_;
    bool streamedActive_ = false;
};
