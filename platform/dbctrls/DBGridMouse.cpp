// The grid's mouse and scroll bars: a click makes its cell current (settling the pending
// row as any move does), a click on the current cell or a double-click opens the editor,
// dragging a title separator sets a column's width; the wheel and the vertical bar move the
// current row, the horizontal bar scrolls the columns.
#include "DBGrids.h"

#include "DBGridParts.h"
#include "db/DataSet.h"
#include "vcl/Application.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

void TDBGrid::MouseDown(QMouseEvent* event) {
    if (!Focused()) return;  // the click did not bring the focus here
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        const int separator = SeparatorAt(point);
        if (separator >= 0) {
            link_->UpdateRecord();
            sizingColumn_ = separator;
            sizingFrom_ = point.x();
            sizingWidth_ = columns_[separator]->Width();
            return;
        }
    }
    int column = -1, row = -1;
    if (!CellAt(point, column, row)) return;
    if (row < 0) {
        // Titles sort nothing; the editor's text is handed over all the same.
        link_->UpdateRecord();
        return;
    }
    if (!Active()) return;
    const int oldRow = CurrentRow();
    const int oldColumn = selectedIndex_;
    if (row != oldRow)
        MoveToRow(row);
    else
        link_->UpdateRecord();
    if (column >= 0) MoveCol(ShownPosition(column));
    // A second click on the current cell opens its editor; any other click closes it.
    if (event->button() == Qt::LeftButton && row == oldRow && column == oldColumn)
        ShowEditor();
    else
        HideEditor();
    Click();
}

void TDBGrid::MoveToRow(int row) {
    TDataSet* dataSet = DataSet();
    if (!Active() || row == CurrentRow()) return;
    // The row clicked, counted among the stored rows, so that it is found again however the
    // pending row is settled: stored in its place, or dropped.
    const bool newRow = dataSet->State() == TDataSetState::dsInsert;
    const int newRowAt = CurrentRow();
    int target = newRow && row > newRowAt ? row - 1 : row;
    const int before = dataSet->RowCount();
    dataSet->CheckBrowseMode();
    if (newRow && dataSet->RowCount() == before && target >= newRowAt) ++target;
    target = std::clamp(target, 0, std::max(0, dataSet->RowCount() - 1));
    MoveBy(target - CurrentRow());
}

void TDBGrid::MouseMove(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (sizingColumn_ >= 0) {
        columns_[sizingColumn_]->SetWidth(
            std::max(kMinColumnWidth, sizingWidth_ + point.x() - sizingFrom_));
        return;
    }
    if (SeparatorAt(point) >= 0)
        Viewport()->setCursor(Qt::SplitHCursor);
    else
        Viewport()->unsetCursor();
}

void TDBGrid::MouseUp(QMouseEvent*) {
    sizingColumn_ = -1;
}

void TDBGrid::MouseDoubleClick(QMouseEvent* event) {
    // The first click of the two made the cell current.
    int column = -1, row = -1;
    if (event->button() == Qt::LeftButton && CellAt(event->position().toPoint(), column, row) &&
        row >= 0 && row == CurrentRow() && column >= 0 && column == selectedIndex_)
        ShowEditor();
    DblClick();
}

void TDBGrid::MouseWheel(int steps) {
    if (Active()) MoveBy(-steps);
}

void TDBGrid::VerticalScrollAction(int action) {
    if (!Active()) return;
    switch (action) {
        case QAbstractSlider::SliderSingleStepAdd:
            MoveBy(1);
            break;
        case QAbstractSlider::SliderSingleStepSub:
            MoveBy(-1);
            break;
        case QAbstractSlider::SliderPageStepAdd:
            MoveBy(VisibleRowCount());
            break;
        case QAbstractSlider::SliderPageStepSub:
            MoveBy(-VisibleRowCount());
            break;
        case QAbstractSlider::SliderToMinimum:
            DataSet()->First();
            break;
        case QAbstractSlider::SliderToMaximum:
            DataSet()->Last();
            break;
        default:
            break;
    }
}

// ---- TGridWidget

TGridWidget::TGridWidget() {
    viewport()->setMouseTracking(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void TGridWidget::paintEvent(QPaintEvent* event) {
    if (!grid) return;
    QPainter painter(viewport());
    grid->Paint(painter, event->rect());
}

void TGridWidget::resizeEvent(QResizeEvent*) {
    if (grid) grid->Relayout();
}

void TGridWidget::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (TDBGrid* g = grid) Deliver([g, event] { g->MouseDown(event); });
}

void TGridWidget::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (TDBGrid* g = grid) Deliver([g, event] { g->MouseMove(event); });
}

void TGridWidget::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (grid) grid->MouseUp(event);
}

void TGridWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    if (TDBGrid* g = grid) Deliver([g, event] { g->MouseDoubleClick(event); });
}

void TGridWidget::wheelEvent(QWheelEvent* event) {
    event->accept();
    wheelRemainder_ += event->angleDelta().y();
    const int steps = wheelRemainder_ / QWheelEvent::DefaultDeltasPerStep;
    wheelRemainder_ %= QWheelEvent::DefaultDeltasPerStep;
    if (TDBGrid* g = grid; g && steps != 0) Deliver([g, steps] { g->MouseWheel(steps); });
}

void TGridWidget::keyPressEvent(QKeyEvent* event) {
    // The grid used what it takes (TDBGrid::HandleWidgetEvent); nothing scrolls by itself.
    event->accept();
}
