// Data-aware controls: each shows one field of its data source's current row and edits it.
// Typing into a control puts the row into editing first (from the browse state the
// dataset's Edit, or Insert in an empty list); a control whose row cannot be edited
// (closed dataset, read-only field) refuses the key with a beep. What was typed reaches
// the field when the control loses the focus and whenever the dataset asks for pending
// input (before every store and in the pending-row check); Esc drops what was typed since.
#pragma once

#include "MaskEdit.h"
#include "db/DataSource.h"
#include "vcl/Controls.h"

class QPainter;

// A control that the panel grid repeats on the rows that are not current: it paints, in
// its own coordinates, how it would look showing that row's values (TDataSet::RowText),
// without changing its own state (a pending row's typed text stays).
class TReplicatable {
public:
    virtual ~TReplicatable() = default;
    virtual void PaintCopy(QPainter& painter, int row) const = 0;
};

// A data-aware control's DataSource, named in its resource block and handed to assign once
// every component exists; false for any other property.
bool ReadDataSourceProperty(TReader& reader, const TDfmProperty& property,
                            std::function<void(TDataSource*)> assign);

// Whether the focus that has just left control went to another control of its form. Only
// such a move hands a control's typed input over, as leaving a Windows control does; the
// window losing the activation (hidden, another window or a message box in front) leaves
// the input where it is, so that a later Esc can still drop it.
bool FocusMovedWithinForm(const TWinControl* control);

// A control that shows and edits one field: the properties that name the field, the link
// that lets go of a data source being destroyed, and the request a change makes to put the
// row into editing.
class TFieldControl : public TWinControl {
public:
    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* source);
    const QString& DataField() const { return link_.FieldName(); }
    void SetDataField(const QString& fieldName) { link_.SetFieldName(fieldName); }
    TField* Field() const { return link_.Field(); }
    bool ReadOnly() const { return link_.ReadOnly(); }
    void SetReadOnly(bool readOnly) { link_.SetReadOnly(readOnly); }

    // DataSource, DataField and ReadOnly; the rest goes to the base.
    void ReadProperty(TReader& reader, const TDfmProperty& property) override;

protected:
    TFieldControl(TComponent* owner, QWidget* widget) : TWinControl(owner, widget) {}
    void Notification(TComponent* component, TOperation operation) override;
    // Puts the row into editing for a change the user makes (a new row in an empty list);
    // false when it cannot be edited: a closed dataset, a read-only field, or a database
    // error, which the error display shows.
    bool BeginEdit();

    TFieldDataLink link_;
};

// A line edit bound to a field. With the field's EditMask it types through the mask; a
// text field without one takes at most the field's Size characters. Ctl3D off gives the
// flat one-pixel frame.
class TDBEdit : public TFieldControl, public TReplicatable {
public:
    explicit TDBEdit(TComponent* owner);
    QString ClassName() const override { return QStringLiteral("TDBEdit"); }

    bool Ctl3D() const { return !edit_->Flat(); }
    void SetCtl3D(bool ctl3D) { edit_->SetFlat(!ctl3D); }

    // The text shown.
    QString Text() const;
    void SelectAll();
    TMaskEditWidget* Edit() const { return edit_; }

    void PaintCopy(QPainter& painter, int row) const override;
    void ReadProperty(TReader& reader, const TDfmProperty& property) override;

protected:
    bool HandleWidgetEvent(QEvent* event) override;
    void ApplyColor() override;

private:
    void DataChange();
    void UpdateData();

    TMaskEditWidget* edit_;
};

// Registers the data-aware controls for form resources.
void RegisterDbCtrlsClasses();
