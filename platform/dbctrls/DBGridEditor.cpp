// The grid's cell editor: opening and closing it on the current cell, its text from the
// field, the row going into editing at the first change, and what leaving the grid does.
#include "DBGrids.h"

#include "DBGridParts.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "vcl/Application.h"
#include "vcl/Forms.h"

#include <QApplication>
#include <QKeyEvent>

bool TDBGrid::CanShowEditor() const {
    return CanEditGrid() && Active() && SelectedField();
}

void TDBGrid::ShowEditor() {
    if (!CanShowEditor()) return;
    const bool opening = !editorMode_;
    editorMode_ = true;
    if (opening) LoadEditor();
    PlaceEditor();
    if (opening) editor_->selectAll();
    if (Focused() && editor_->isVisible() && !editor_->hasFocus())
        editor_->setFocus(Qt::OtherFocusReason);
    Viewport()->update();
}

void TDBGrid::HideEditor() {
    editorMode_ = false;
    if (editor_->isHidden()) return;
    LeaveEditor();
    editor_->hide();
    Viewport()->update();
}

void TDBGrid::LeaveEditor() {
    // The focus stays in the grid rather than going wherever Qt would send it, also when a
    // message box has it for the moment and gives it back to the window's focused widget.
    if (editor_->hasFocus() || editor_->window()->focusWidget() == editor_)
        Widget()->setFocus(Qt::OtherFocusReason);
}

void TDBGrid::LoadEditor() {
    const TField* field = SelectedField();
    const QString mask = field ? field->EditMask() : QString();
    const bool text = field && field->DataType() == TFieldType::ftWideString;
    const int maxLength = text && mask.isEmpty() && field->Size() > 0 ? field->Size() : 32767;
    editor_->SetMaxLength(maxLength);
    editor_->SetEditMask(mask);
    editor_->SetFieldText(field ? field->Text() : QString());
}

void TDBGrid::PlaceEditor() {
    if (!editorMode_) return;
    const QRect cell = CellRect(selectedIndex_, CurrentRow());
    if (cell.isEmpty()) {
        // Scrolled out of view: it comes back with its cell.
        LeaveEditor();
        editor_->hide();
        return;
    }
    editor_->setGeometry(cell);
    editor_->show();
}

bool TDBGrid::EditorCanEdit() {
    bool editing = false;
    // The row may fail to go into editing (a database error, a handler's refusal).
    Deliver([&] {
        const TField* field = SelectedField();
        editing = field && CanEditGrid() && !columns_[selectedIndex_]->ReadOnly() &&
                  link_->Edit() && field->CanModify();
    });
    return editing;
}

void TDBGrid::FocusLeft() {
    // Only a move to another control of the same form leaves the grid; a message box or
    // another window taking the focus does not.
    QWidget* now = QApplication::focusWidget();
    if (!now || now == Widget() || Widget()->isAncestorOf(now)) return;
    const TControl* control = TControl::FromWidget(now);
    if (!control || !ParentForm() || control->ParentForm() != ParentForm()) return;
    DoExit();
}

void TDBGrid::DoExit() {
    std::exception_ptr error;
    try {
        if (Active()) {
            if ((options_ & dgCancelOnExit) && UntouchedNewRow())
                DataSet()->Cancel();
            else
                link_->UpdateRecord();
        }
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        // A text its field refuses keeps the focus on its cell.
        if (editorMode_ && editor_->isVisible())
            editor_->setFocus(Qt::OtherFocusReason);
        else
            Widget()->setFocus(Qt::OtherFocusReason);
        if (Application) Application->HandleException(error);
        return;
    }
    HideEditor();
}

// ---- TInplaceEdit

TInplaceEdit::TInplaceEdit(QWidget* parent) : TMaskEditWidget(parent) {
    setFrame(false);
    // Reached by the grid, never by Tab from another control.
    setFocusPolicy(Qt::ClickFocus);
    hide();
}

bool TInplaceEdit::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress && grid) {
        TDBGrid* owner = grid;
        bool used = false;
        if (!Deliver([&] { used = owner->EditorKey(static_cast<QKeyEvent*>(event)); })) used = true;
        if (used) {
            event->accept();
            return true;
        }
    }
    return TMaskEditWidget::event(event);
}

void TInplaceEdit::focusOutEvent(QFocusEvent* event) {
    TMaskEditWidget::focusOutEvent(event);
    if (grid) grid->FocusLeft();
}
