/*
 * Implements the shared data-aware pieces and the field-bound line edit. ReadDataSourceProperty
 * defers the DataSource reference until it can be resolved, and TFieldControl keeps a
 * free-notification on that source so its link drops a source being destroyed. In TDBEdit, the
 * link's data and active changes reload the widget's mask, length limit and text from the field.
 * The widget asks BeginEdit before the first change and reports each change to the link. The typed
 * text goes back through UpdateData when the focus moves to another control of the form, and plain
 * Esc resets it to the field's text.
 */
#include "DBCtrls.h"

#include "db/DataSet.h"
#include "db/Field.h"
#include "vcl/Application.h"
#include "vcl/PropertyReaders.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

bool ReadDataSourceProperty(TReader& reader, const TDfmProperty& property,
                            std::function<void(TDataSource*)> assign) {
    // Any other property returns false, so the caller's if-chain goes on to its next branch.
    if (!PropIs(property, "DataSource")) return false;
    TReader* r = &reader;
    // The callback runs later, once the reference is resolved, so the property is captured by
    // value and the reader through a pointer rather than the stack reference.
    reader.Reference(property, [assign = std::move(assign), r, property](TComponent* component) {
        auto* source = dynamic_cast<TDataSource*>(component);
        // A component of any other class is reported as the reader's error for this property.
        if (!source) throw r->Error(property, QStringLiteral("Invalid property value"));
        assign(source);
    });
    return true;
}

bool FocusMovedWithinForm(const TWinControl* control) {
    // Qt has made the new widget the focus widget before it tells the old one.
    const QWidget* now = QApplication::focusWidget();
    // No focus widget, or the focus still on this control or one of its children, counts as no
    // move.
    if (!now || now == control->Widget() || control->Widget()->isAncestorOf(now)) return false;
    const TControl* target = TControl::FromWidget(now);
    // The new widget must belong to a control, and both controls must have the same non-null
    // parent form; otherwise the input stays where it is.
    return target && control->ParentForm() && target->ParentForm() == control->ParentForm();
}

// ---- TFieldControl

void TFieldControl::SetDataSource(TDataSource* source) {
    // The notification on the old source is removed before the swap, so that source's later
    // destruction no longer reaches this control.
    if (DataSource()) RemoveFreeNotification(DataSource());
    link_.SetDataSource(source);
    if (source) FreeNotification(source);
}

void TFieldControl::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    // Clearing the link here keeps it from holding a pointer to a source that is going away.
    if (operation == TOperation::opRemove && component == DataSource())
        link_.SetDataSource(nullptr);
}

bool TFieldControl::BeginEdit() {
    bool editing = false;
    // CanModify is asked only after Edit succeeds; if the lambda does not finish, editing keeps
    // its initial false.
    Deliver([&] { editing = link_.Edit() && link_.CanModify(); });
    return editing;
}

void TFieldControl::ReadProperty(TReader& reader, const TDfmProperty& property) {
    if (ReadDataSourceProperty(reader, property,
                               [this](TDataSource* source) { SetDataSource(source); })) {
        // resolved when every component exists
    } else if (PropIs(property, "DataField")) {
        SetDataField(ReadString(reader, property));
    } else if (PropIs(property, "ReadOnly")) {
        SetReadOnly(ReadBool(reader, property));
    } else {
        TWinControl::ReadProperty(reader, property);
    }
}

// ---- TDBEdit

TDBEdit::TDBEdit(TComponent* owner)
    : TFieldControl(owner, new TMaskEditWidget), edit_(static_cast<TMaskEditWidget*>(Widget())) {
    SetTabStop(true);
    SetFocusable(true);
    // Default size of 121 by 21 pixels.
    SetBounds(0, 0, 121, 21);
    SetColor(clWindow);
    // The line edit takes its clicks itself: they place the cursor and select.
    clickOnMouseUp_ = false;
    // The widget asks BeginEdit before applying a change and calls Edited after it, so the link
    // knows the row holds unstored input.
    edit_->CanEdit = [this] { return BeginEdit(); };
    edit_->Edited = [this] { link_.Modified(); };
    // Data changes and activation changes both reload the field's mask, length limit and text.
    link_.OnDataChange = [this] { DataChange(); };
    link_.OnActiveChange = [this] { DataChange(); };
    link_.OnUpdateData = [this] { UpdateData(); };
}

QString TDBEdit::Text() const {
    return edit_->text();
}

void TDBEdit::SelectAll() {
    edit_->selectAll();
}

void TDBEdit::ApplyColor() {
    TWinControl::ApplyColor();
    QPalette palette = edit_->palette();
    palette.setColor(QPalette::Base, ColorToQColor(Color()));
    edit_->setPalette(palette);
    edit_->setAutoFillBackground(false);
}

void TDBEdit::DataChange() {
    TField* field = link_.Field();
    const QString mask = field ? field->EditMask() : QString();
    const bool text = field && field->DataType() == TFieldType::ftWideString;
    // A wide-string field of Size 20 with no mask allows 20 characters; a mask, another type or a
    // Size of 0 gives the 32767 fallback.
    const int maxLength = text && mask.isEmpty() && field->Size() > 0 ? field->Size() : 32767;
    edit_->SetMaxLength(maxLength);
    edit_->SetEditMask(mask);
    // Without a field the edit is emptied.
    edit_->SetFieldText(field ? field->Text() : QString());
}

void TDBEdit::UpdateData() {
    // SetText can throw; the FocusOut path runs UpdateRecord inside Deliver so a refused text can
    // keep the focus.
    link_.Field()->SetText(edit_->FieldText());
}

bool TDBEdit::HandleWidgetEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
            // Only Esc without modifiers resets; Shift+Esc and the like go on to the base handler.
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
                static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
                // Back to the field's text: what was typed since the last hand-over is gone.
                link_.Reset();
                SelectAll();
                // Consumed, so the base handler never sees this Esc.
                return true;
            }
            break;
        case QEvent::FocusOut:
            // The typed text goes to the field on leaving for another control; a text the
            // field refuses keeps the focus here. At the program's end unstored input is
            // dropped, not handed over (no box may stop the end).
            if ((Application && Application->Ending()) || !FocusMovedWithinForm(this)) break;
            // On failure the text is selected and the focus pulled back, so the user can correct
            // what the field refused.
            if (!Deliver([this] { link_.UpdateRecord(); })) {
                SelectAll();
                SetFocus();
            }
            break;
        default:
            break;
    }
    return TWinControl::HandleWidgetEvent(event);
}

void TDBEdit::PaintCopy(QPainter& painter, int row) const {
    const TField* field = link_.Field();
    const TDataSet* dataSet = link_.DataSet();
    // Reads the text of the requested row rather than the current one; no field or dataset gives
    // an empty text.
    QString text = field && dataSet ? dataSet->RowText(row, field) : QString();
    if (const TEditMask* mask = edit_->Mask())
        text = mask->EditText(mask->TypedFromFieldText(text)).replace(mask->Blank(), u' ');
    const QRect box(0, 0, Width(), Height());
    painter.save();
    painter.fillRect(box, edit_->palette().color(QPalette::Base));
    painter.setPen(edit_->palette().color(QPalette::WindowText));
    // A flat edit draws its frame in WindowText and a 3D one in Mid.
    if (edit_->Flat()) {
        painter.drawRect(box.adjusted(0, 0, -1, -1));
    } else {
        painter.setPen(edit_->palette().color(QPalette::Mid));
        painter.drawRect(box.adjusted(0, 0, -1, -1));
    }
    painter.setFont(edit_->font());
    painter.setPen(edit_->palette().color(QPalette::Text));
    // Text inset 3 pixels left and right and 1 pixel top and bottom.
    painter.drawText(box.adjusted(3, 1, -3, -1), Qt::AlignLeft | Qt::AlignVCenter, text);
    painter.restore();
}

void TDBEdit::ReadProperty(TReader& reader, const TDfmProperty& property) {
    // Only Ctl3D is read here; everything else goes to TFieldControl.
    if (PropIs(property, "Ctl3D"))
        SetCtl3D(ReadBool(reader, property));
    else
        TFieldControl::ReadProperty(reader, property);
}
