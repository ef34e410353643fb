// The grid's keys. Moves between rows are the dataset's moves, so the pending-row check
// settles the row first; a store it refuses raises before anything moved. Moves between
// columns hand the editor's text to its field first; a text the field refuses raises
// before the column changes.
#include "DBGrids.h"

#include "DBGridParts.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "vcl/Dialogs.h"

#include <QKeyEvent>

bool TDBGrid::DoKeyDown(QKeyEvent* event) {
    // Before the form sees the character: Esc takes back the cell's text or the row's
    // change before a key preview closes the window on it.
    if (editor_->hasFocus()) return EditorKey(event);
    return KeyDown(event->key(), event->modifiers() & ~Qt::KeypadModifier);
}

// The keys that come to the grid's widgets: what DoKeyDown left (a key that no form
// delivered comes here whole), then a typed character.
bool TDBGrid::GridKey(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (KeyDown(event->key(), modifiers)) return true;
    // A character opens the editor and is typed into it, over the whole text.
    const QString text = event->text();
    if (text.isEmpty() || !text.at(0).isPrint() ||
        (modifiers & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    if (!CanShowEditor()) return false;
    ShowEditor();
    if (editorMode_) editor_->TypeKey(event);
    return true;
}

bool TDBGrid::EditorKey(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
        // Rows, Esc and Tab are the grid's; the other keys edit the text.
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Escape:
            return KeyDown(event->key(), modifiers);
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return !(modifiers & Qt::AltModifier) && KeyDown(event->key(), modifiers);
        case Qt::Key_Insert:
            return modifiers == Qt::NoModifier && KeyDown(event->key(), modifiers);
        case Qt::Key_Delete:
            return (modifiers & Qt::ControlModifier) && KeyDown(event->key(), modifiers);
        case Qt::Key_F2:
            // Again F2: from the whole text selected to the cursor at its end.
            editor_->end(false);
            return true;
        default:
            return false;
    }
}

bool TDBGrid::KeyDown(int key, Qt::KeyboardModifiers modifiers) {
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        if (!(options_ & dgTabs) || (modifiers & (Qt::AltModifier | Qt::ControlModifier)))
            return false;
        if (Active()) Tab(key == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier));
        return true;
    }
    if (!Active()) return false;
    TDataSet* dataSet = DataSet();
    const std::vector<int> shown = ShownColumns();
    const int last = static_cast<int>(shown.size()) - 1;
    const int position = ShownPosition(selectedIndex_);
    if (modifiers & Qt::ControlModifier) {
        switch (key) {
            case Qt::Key_Up:
            case Qt::Key_PageUp:
                MoveBy(topRow_ - CurrentRow());
                return true;
            case Qt::Key_Down:
            case Qt::Key_PageDown:
                MoveBy(std::min(topRow_ + VisibleRowCount(), DisplayedRowCount()) - 1 -
                       CurrentRow());
                return true;
            case Qt::Key_Left:
                MoveCol(0);
                return true;
            case Qt::Key_Right:
                MoveCol(last);
                return true;
            case Qt::Key_Home:
                dataSet->First();
                return true;
            case Qt::Key_End:
                dataSet->Last();
                return true;
            case Qt::Key_Delete:
                DeleteCurrentRow();
                return true;
            default:
                return false;
        }
    }
    switch (key) {
        case Qt::Key_Up:
            PriorRow();
            return true;
        case Qt::Key_Down:
            NextRow();
            return true;
        case Qt::Key_Left:
            MoveCol(position - 1);
            return true;
        case Qt::Key_Right:
            MoveCol(position + 1);
            return true;
        case Qt::Key_Home:
            MoveCol(0);
            return true;
        case Qt::Key_End:
            MoveCol(last);
            return true;
        case Qt::Key_PageDown:
            MoveBy(VisibleRowCount());
            return true;
        case Qt::Key_PageUp:
            MoveBy(-VisibleRowCount());
            return true;
        case Qt::Key_Insert:
            if (CanEditGrid()) dataSet->Insert();
            return true;
        case Qt::Key_Escape:
            Reset();
            return true;
        case Qt::Key_F2:
            ShowEditor();
            return true;
        default:
            return false;
    }
}

void TDBGrid::MoveBy(int distance) {
    if (distance != 0) DataSet()->MoveBy(distance);
}

void TDBGrid::NextRow() {
    TDataSet* dataSet = DataSet();
    if (UntouchedNewRow()) {
        // Nothing typed into the new row: at the end of the list there is nowhere to go;
        // in the middle the row goes and the one it pushed down is current again.
        if (AtLastRow()) return;
        dataSet->Cancel();
    } else {
        dataSet->MoveBy(1);
    }
    if (dataSet->Eof() && CanEditGrid()) dataSet->Append();
}

void TDBGrid::PriorRow() {
    if (UntouchedNewRow() && AtLastRow())
        DataSet()->Cancel();
    else
        DataSet()->MoveBy(-1);
}

bool TDBGrid::TabStop(int position) const {
    const std::vector<int> shown = ShownColumns();
    if (position < 0 || position >= static_cast<int>(shown.size())) return false;
    const TColumn* column = columns_[shown[static_cast<size_t>(position)]];
    const TField* field = column->Field();
    return field && !column->ReadOnly() && field->CanModify();
}

void TDBGrid::Tab(bool forward) {
    const int count = static_cast<int>(ShownColumns().size());
    const int original = ShownPosition(selectedIndex_);
    if (count == 0 || original < 0) return;
    // From cell to cell; past the last cell of a row on to the next row (Down), before the
    // first one back to the previous row (Up). Read-only cells are passed by.
    int position = original;
    for (int step = 0; step <= 2 * count; ++step) {
        position += forward ? 1 : -1;
        if (position >= count) {
            NextRow();
            position = 0;
        } else if (position < 0) {
            PriorRow();
            position = count - 1;
        }
        if (position == original) return;
        if (TabStop(position)) {
            MoveCol(position);
            return;
        }
    }
}

void TDBGrid::MoveCol(int position) {
    link_->UpdateRecord();
    const std::vector<int> shown = ShownColumns();
    if (shown.empty()) return;
    position = std::clamp(position, 0, static_cast<int>(shown.size()) - 1);
    const int column = shown[static_cast<size_t>(position)];
    if (column == selectedIndex_) return;
    HideEditor();
    selectedIndex_ = column;
    Relayout();
}

void TDBGrid::DeleteCurrentRow() {
    TDataSet* dataSet = DataSet();
    if (readOnly_ || dataSet->IsEmpty()) return;
    if ((options_ & dgConfirmDelete) && MessageDlg(QStringLiteral("Delete record?"), mtConfirmation,
                                                   {mbOK, mbCancel}, 0) == mrCancel)
        return;
    // A new row is only cancelled (the dataset's Delete does that).
    dataSet->Delete();
}

void TDBGrid::Reset() {
    // First the editor's text goes back to its field's; with none typed, the row's changes go.
    if (link_->modified) {
        link_->modified = false;
        LoadEditor();
    } else {
        DataSet()->Cancel();
    }
    HideEditor();
}
