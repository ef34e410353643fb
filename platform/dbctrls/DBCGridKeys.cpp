// The panel grid's keys: its own while it has the focus, and Tab, Enter, F2 and Esc while
// one of the current row's controls has it; the steps between rows they ask for.
#include "DBCGrids.h"

#include "db/DataSet.h"
#include "vcl/Application.h"

#include <QApplication>
#include <QKeyEvent>
#include <algorithm>

// Only Enter and Esc are claimed, so a row's control that asks the grid whether it wants Tab is
// told no and leaves Tab to the grid.
bool TDBCtrlGrid::WantsKey(int qtKey) const {
    // Enter and Esc are the grid's own (to the row's controls; cancel), not dialog keys.
    return qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter || qtKey == Qt::Key_Escape;
}

// Turns a key press into a grid key from the key, its modifiers and which control has the focus.
// With the grid itself focused, every key in the switch counts. From a row's control, only Tab,
// Enter, F2 and Esc count. For example, Down in a row's edit box maps to gkDown, but the check at
// the end turns it into gkNull, so the edit box keeps it.
TDBCtrlGridKey TDBCtrlGrid::KeyFor(const QKeyEvent* event, const TWinControl* focused) const {
    const bool fromGrid = focused == this;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool ctrl = modifiers & Qt::ControlModifier;
    const int qtKey = event->key();
    TDBCtrlGridKey key = TDBCtrlGridKey::gkNull;
    switch (qtKey) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            // Ctrl+Tab, and a Tab that the focused control wants for itself, stay with that
            // control. Shift+Tab counts as Backtab whichever key code it arrives with.
            if (!fromGrid && !ctrl && !focused->WantsKey(Qt::Key_Tab))
                key = qtKey == Qt::Key_Backtab || (modifiers & Qt::ShiftModifier)
                          ? TDBCtrlGridKey::gkPriorTab
                          : TDBCtrlGridKey::gkNextTab;
            break;
        case Qt::Key_Left:
            key = TDBCtrlGridKey::gkLeft;
            break;
        case Qt::Key_Right:
            key = TDBCtrlGridKey::gkRight;
            break;
        case Qt::Key_Up:
            key = TDBCtrlGridKey::gkUp;
            break;
        case Qt::Key_Down:
            key = TDBCtrlGridKey::gkDown;
            break;
        case Qt::Key_PageUp:
            key = TDBCtrlGridKey::gkPageUp;
            break;
        case Qt::Key_PageDown:
            key = TDBCtrlGridKey::gkPageDown;
            break;
        case Qt::Key_Home:
            key = TDBCtrlGridKey::gkHome;
            break;
        case Qt::Key_End:
            key = TDBCtrlGridKey::gkEnd;
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter switches edit mode unless the focused control wants Enter. When the grid
            // itself has the focus, WantsKey is not asked.
            if (fromGrid || !focused->WantsKey(qtKey)) key = TDBCtrlGridKey::gkEditMode;
            break;
        case Qt::Key_F2:
            key = TDBCtrlGridKey::gkEditMode;
            break;
        case Qt::Key_Insert:
            // Ctrl+Insert appends a row; plain Insert inserts one at the cursor.
            key = ctrl ? TDBCtrlGridKey::gkAppend : TDBCtrlGridKey::gkInsert;
            break;
        case Qt::Key_Delete:
            // Plain Delete is left alone; only Ctrl+Delete deletes the row.
            if (ctrl) key = TDBCtrlGridKey::gkDelete;
            break;
        case Qt::Key_Escape:
            key = TDBCtrlGridKey::gkCancel;
            break;
        default:
            break;
    }
    // A row's control keeps its arrows, paging, Home, End, Insert and Delete.
    const bool rowKey = key == TDBCtrlGridKey::gkPriorTab || key == TDBCtrlGridKey::gkNextTab ||
                        key == TDBCtrlGridKey::gkEditMode || key == TDBCtrlGridKey::gkCancel;
    return fromGrid || rowKey ? key : TDBCtrlGridKey::gkNull;
}

// Passes the grid itself as the focused control, so all of its keys count. The key is reported as
// consumed whatever Deliver returns.
bool TDBCtrlGrid::GridKey(QKeyEvent* event) {
    const TDBCtrlGridKey key = KeyFor(event, this);
    if (key == TDBCtrlGridKey::gkNull) return false;
    Deliver([this, key] { DoKey(key); });
    return true;
}

bool TDBCtrlGrid::DoKeyDown(QKeyEvent* event) {
    // Its own keys while it has the focus itself; the row's controls' keys are ChildKey's.
    return Widget()->hasFocus() && GridKey(event);
}

bool TDBCtrlGrid::ChildKey(QKeyEvent* event, TWinControl* focused) {
    // With no active data set, every key goes to the base class, even one the grid would map.
    if (focused == this || !ActiveDataSet()) return TWinControl::ChildKey(event, focused);
    const TDBCtrlGridKey key = KeyFor(event, focused);
    if (key == TDBCtrlGridKey::gkNull) return TWinControl::ChildKey(event, focused);
    DoKey(key);
    return true;
}

// Does nothing without an active data set, so each case below may use it freely.
void TDBCtrlGrid::DoKey(TDBCtrlGridKey key) {
    TDataSet* dataSet = ActiveDataSet();
    if (!dataSet) return;
    switch (key) {
        case TDBCtrlGridKey::gkNull:
            break;
        case TDBCtrlGridKey::gkEditMode:
            SetEditMode(!EditMode());
            break;
        case TDBCtrlGridKey::gkPriorTab:
            SelectNext(false);
            break;
        case TDBCtrlGridKey::gkNextTab:
            SelectNext(true);
            break;
        case TDBCtrlGridKey::gkLeft:
        case TDBCtrlGridKey::gkUp:
            Step(-1, false, StepEnd::Stay);
            break;
        case TDBCtrlGridKey::gkRight:
        case TDBCtrlGridKey::gkDown:
            // Stepping down from the last row appends a new one, but only when inserting is
            // allowed.
            Step(1, false, allowInsert_ ? StepEnd::Append : StepEnd::Stay);
            break;
        case TDBCtrlGridKey::gkScrollUp:
            Step(-1, true, StepEnd::Stay);
            break;
        case TDBCtrlGridKey::gkScrollDown:
            Step(1, true, StepEnd::Stay);
            break;
        case TDBCtrlGridKey::gkPageUp:
            // A page is rowCount_ rows, and the current row keeps its place on screen.
            Step(-rowCount_, true, StepEnd::Stay);
            break;
        case TDBCtrlGridKey::gkPageDown:
            Step(rowCount_, true, StepEnd::Stay);
            break;
        case TDBCtrlGridKey::gkHome:
            // When a typed new row is pending, Home only stores it; a second Home then moves to
            // the first row.
            if (!StoreTypedNewRow()) dataSet->First();
            break;
        case TDBCtrlGridKey::gkEnd:
            if (!StoreTypedNewRow()) dataSet->Last();
            break;
        case TDBCtrlGridKey::gkInsert:
        case TDBCtrlGridKey::gkAppend:
            if (!allowInsert_) break;
            if (key == TDBCtrlGridKey::gkInsert)
                dataSet->Insert();
            else
                dataSet->Append();
            // The new row's first control takes the focus so that it can be typed into at once.
            SetEditMode(true);
            break;
        case TDBCtrlGridKey::gkDelete:
            if (!allowDelete_) break;
            dataSet->Delete();
            SetEditMode(false);
            break;
        case TDBCtrlGridKey::gkCancel:
            dataSet->Cancel();
            SetEditMode(false);
            break;
    }
}

// Returns true only when a pending inserted row has been changed and is now posted. An untouched
// new row stays pending, and the method returns false.
bool TDBCtrlGrid::StoreTypedNewRow() {
    TDataSet* dataSet = ActiveDataSet();
    if (dataSet->State() != TDataSetState::dsInsert) return false;
    dataSet->UpdateRecord();
    if (!dataSet->Modified()) return false;
    dataSet->Post();
    return true;
}

void TDBCtrlGrid::Step(int distance, bool keepPlace, StepEnd end) {
    TDataSet* dataSet = ActiveDataSet();
    if (distance == 0) return;
    if (dataSet->State() == TDataSetState::dsInsert) {
        // A new row is settled where it stands: stored when typed into; otherwise dropped,
        // unless this steps forward from the end of the list, where it is the next row.
        if (StoreTypedNewRow()) return;
        // Stepping back, or stepping forward from a new row that is not the last (RecNo below
        // RowCount), cancels it. A new row at the end that is stepped forward from is left as it
        // is.
        if (distance < 0 || dataSet->RecNo() < dataSet->RowCount()) dataSet->Cancel();
        return;
    }
    // The panel's place is taken before the move. For example, with place 2 and a move from row 10
    // to row 13, top_ becomes 11, so row 13 stays in panel 2.
    const int place = PanelIndex();
    // Settles an edited row before the cursor leaves it.
    dataSet->CheckBrowseMode();
    dataSet->MoveBy(distance);
    if (dataSet->HasPendingRow()) return;  // a BeforeScroll handler started a row of its own
    if (keepPlace) {
        top_ = dataSet->CurrentRow() - place;
        Layout();
    } else if (end == StepEnd::Append && distance == 1 && dataSet->Eof()) {
        dataSet->Append();
    }
}

// ---- Focus between the grid and the row's controls

bool TDBCtrlGrid::EditMode() const {
    const QWidget* focus = QApplication::focusWidget();
    // Edit mode is simply that the focus is inside the row's panel.
    return focus && panel_->Widget()->isAncestorOf(focus);
}

void TDBCtrlGrid::SetEditMode(bool editMode) {
    if (editMode == EditMode()) return;
    if (!editMode) {
        // Giving the focus back to the grid ends edit mode.
        SetFocus();
        return;
    }
    const std::vector<QWidget*> stops = TabStops();
    // With no tab stops, edit mode stays off.
    if (!stops.empty()) stops.front()->setFocus(Qt::TabFocusReason);
}

// The panel's focus chain, keeping only enabled widgets that take Tab focus and are visible within
// the panel.
std::vector<QWidget*> TDBCtrlGrid::TabStops() const {
    std::vector<QWidget*> chain;
    panel_->AppendFocusWidgets(chain);
    std::vector<QWidget*> stops;
    for (QWidget* widget : chain)
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() &&
            widget->isVisibleTo(panel_->Widget()))
            stops.push_back(widget);
    return stops;
}

void TDBCtrlGrid::SelectNext(bool forward) {
    const std::vector<QWidget*> stops = TabStops();
    if (stops.empty()) return;
    QWidget* focus = QApplication::focusWidget();
    const TControl* focused = TControl::FromWidget(focus);
    auto at = std::find(stops.begin(), stops.end(), focus);
    // The focus may sit in an inner widget of a control, so the stop is then matched by its owning
    // control.
    if (at == stops.end())
        at = std::find_if(stops.begin(), stops.end(),
                          [&](QWidget* widget) { return TControl::FromWidget(widget) == focused; });
    const int count = static_cast<int>(stops.size());
    const int index = at == stops.end() ? -1 : static_cast<int>(at - stops.begin());
    // When the focus is in no stop (index -1), forward goes to the first stop and back goes to the
    // last. With 3 stops and index 2, forward gives 3, which wraps to 0 and steps one row on.
    int next = forward ? index + 1 : (index < 0 ? count - 1 : index - 1);
    // Past the row's last or first control: on to the next or previous row, whose
    // first or last control then takes the focus.
    if (next >= count) {
        next = 0;
        Step(1, false, allowInsert_ ? StepEnd::Append : StepEnd::Stay);
    } else if (next < 0) {
        next = count - 1;
        Step(-1, false, StepEnd::Stay);
    }
    // The focus is set only after Step, so it lands on the panel's controls once the row has
    // moved.
    stops[static_cast<size_t>(next)]->setFocus(forward ? Qt::TabFocusReason
                                                       : Qt::BacktabFocusReason);
}
