// The panel grid's mouse: a click on another row makes it current and goes on to the
// control under the pointer in it; the scroll bar's arrows, page areas and thumb.
#include "DBCGridScrollBar.h"
#include "DBCGrids.h"

#include "db/DataSet.h"
#include "vcl/Application.h"

#include <QApplication>
#include <QMouseEvent>

namespace {

void SendMouse(QWidget* target, const QMouseEvent* event, QEvent::Type type, QPoint at) {
    QMouseEvent copy(type, QPointF(at), QPointF(target->mapToGlobal(at)), event->button(),
                     event->buttons(), event->modifiers());
    QApplication::sendEvent(target, &copy);
}

}  // namespace

bool TDBCtrlGrid::MousePress(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return false;
    const QPoint at = event->position().toPoint();
    if (at.x() >= panelWidth_ || !CanFocus()) return false;
    // The grid takes the click first. A control that keeps the focus (its input is
    // refused) keeps the cursor where it is too.
    SetFocus();
    if (!Widget()->hasFocus()) return true;
    const TDataSet* dataSet = ActiveDataSet();
    const int index = at.y() / panelHeight_;
    const int row = top_ + index;
    if (!dataSet || index >= rowCount_ || row >= dataSet->RowCount() ||
        row == dataSet->CurrentRow())
        return false;
    const QPoint inPanel = at - PanelRect(index).topLeft();
    if (!Deliver([this, row] { MoveToRow(row); })) return true;
    // The control under the pointer in the row now current gets the click: the focus when
    // it takes it by a click, then the press and, later, the rest of the click.
    QWidget* panel = panel_->Widget();
    QWidget* target = panel->childAt(inPanel);
    if (!target) return true;
    for (QWidget* widget = target; widget && widget != panel; widget = widget->parentWidget()) {
        if (widget->isEnabled() && (widget->focusPolicy() & Qt::ClickFocus)) {
            widget->setFocus(Qt::MouseFocusReason);
            break;
        }
    }
    clickTarget_ = target;
    clickOffset_ = panel_->BoundsRect().topLeft() - PanelRect(index).topLeft();
    SendMouse(target, event, QEvent::MouseButtonPress, target->mapFrom(panel, inPanel));
    return true;
}

bool TDBCtrlGrid::MouseFollow(QMouseEvent* event) {
    QWidget* target = clickTarget_.data();
    if (!target) return false;
    if (event->type() == QEvent::MouseButtonRelease) clickTarget_ = nullptr;
    const QPoint at = event->position().toPoint() + clickOffset_;
    SendMouse(target, event, event->type(), target->mapFrom(Widget(), at));
    return true;
}

void TDBCtrlGrid::MoveToRow(int row) {
    TDataSet* dataSet = ActiveDataSet();
    // Settled first, as for any move; a new row dropped above the clicked one takes the
    // clicked row's number with it.
    const bool newRow = dataSet->State() == TDataSetState::dsInsert;
    const int newRowAt = dataSet->CurrentRow();
    const int stored = dataSet->RecordCount();
    dataSet->CheckBrowseMode();
    if (newRow && dataSet->RecordCount() == stored && row > newRowAt) --row;
    const int distance = row - dataSet->CurrentRow();
    if (distance != 0) dataSet->MoveBy(distance);
}

// ---- The scroll bar

void TDBCtrlGrid::ScrollAction(int action) {
    TDBCtrlGridKey key = TDBCtrlGridKey::gkNull;
    switch (action) {
        case QAbstractSlider::SliderSingleStepSub:
            key = TDBCtrlGridKey::gkScrollUp;
            break;
        case QAbstractSlider::SliderSingleStepAdd:
            key = TDBCtrlGridKey::gkScrollDown;
            break;
        case QAbstractSlider::SliderPageStepSub:
            key = TDBCtrlGridKey::gkPageUp;
            break;
        case QAbstractSlider::SliderPageStepAdd:
            key = TDBCtrlGridKey::gkPageDown;
            break;
        default:
            break;
    }
    // Dragging the thumb chooses the row when it is released; the wheel does nothing.
    if (key == TDBCtrlGridKey::gkNull && scrollBar_->isSliderDown()) return;
    if (key != TDBCtrlGridKey::gkNull && !scrolling_) {
        scrolling_ = true;
        // A failure stops the arrow's or page area's repeating too.
        if (!Deliver([this, key] { DoKey(key); }))
            static_cast<TDBCtrlGridScrollBar*>(scrollBar_)->StopRepeating();
        scrolling_ = false;
    }
    SyncScrollBar();
}

void TDBCtrlGrid::ThumbReleased() {
    const int position = scrollBar_->sliderPosition();
    Deliver([this, position] {
        TDataSet* dataSet = ActiveDataSet();
        if (!dataSet || position == dataSet->CurrentRow()) return;
        // The ends are the first and the last row; between them the row by its number,
        // without settling a pending row first.
        if (position <= scrollBar_->minimum())
            dataSet->First();
        else if (position >= scrollBar_->maximum())
            dataSet->Last();
        else
            dataSet->SetRecNo(position + 1);
    });
    SyncScrollBar();
}
