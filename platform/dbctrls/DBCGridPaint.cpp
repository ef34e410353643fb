// The panel grid's painting: the live panel's frame, and the rows that are not current
// as copies of the panel.
#include "DBCGrids.h"
#include "DBCtrls.h"

#include "db/DataSet.h"
#include "vcl/PaintWidget.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// A control as it shows on a row that is not current: a data-aware one paints its copy of
// the row; any other shows as it is, one whose colour is its parent's on the row's colour
// (its own background, the current row's colour, is left out). The controls inside a
// container that is not data-aware are painted the same way, each for the row.
void PaintControl(QPainter& painter, TControl* control, int row) {
    if (const auto* copy = dynamic_cast<const TReplicatable*>(control)) {
        copy->PaintCopy(painter, row);
        return;
    }
    QWidget* widget = control->Widget();
    if (!widget) return;
    const auto* container = dynamic_cast<const TWinControl*>(control);
    const bool children = container && container->ControlCount() > 0;
    const bool clear = control->ParentColor();
    const bool wasClear = widget->testAttribute(Qt::WA_NoSystemBackground);
    if (clear) widget->setAttribute(Qt::WA_NoSystemBackground, true);
    widget->render(&painter, QPoint(), QRegion(),
                   children ? QWidget::RenderFlags() : QWidget::DrawChildren);
    if (clear) widget->setAttribute(Qt::WA_NoSystemBackground, wasClear);
    if (!children) return;
    for (int i = 0; i < container->ControlCount(); ++i) {
        TControl* child = container->Controls(i);
        if (!child->Visible() || !child->Widget()) continue;
        painter.save();
        painter.translate(child->Widget()->mapTo(widget, QPoint()));
        PaintControl(painter, child, row);
        painter.restore();
    }
}

}  // namespace

// ---- TDBCtrlPanel

TDBCtrlPanel::TDBCtrlPanel(TDBCtrlGrid* grid) : TWinControl(grid, new TPaintWidget), grid_(grid) {
    static_cast<TPaintWidget*>(Widget())->OnPaint = [this](QPainter& painter) {
        grid_->PaintFrame(painter, Widget()->rect(),
                          grid_->ShowFocus() && grid_->Widget()->hasFocus());
    };
}

bool TDBCtrlPanel::HandleWidgetEvent(QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && grid_->CanFocus())
        grid_->SetFocus();
    return TWinControl::HandleWidgetEvent(event);
}

// ---- TDBCtrlGrid

void TDBCtrlGrid::PaintFrame(QPainter& painter, const QRect& rect, bool focusFrame) const {
    if (panelBorder_ == gbRaised)
        Frame3D(painter, rect, ColorToQColor(clBtnHighlight), ColorToQColor(clBtnShadow), 1);
    if (!focusFrame) return;
    painter.save();
    QPen pen(ColorToQColor(clWindowText));
    pen.setStyle(Qt::DotLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(2, 2, -3, -3));
    painter.restore();
}

void TDBCtrlGrid::Paint(QPainter& painter) {
    // The background is Color already; the live panel covers the current row.
    const TDataSet* dataSet = ActiveDataSet();
    const int rows = dataSet ? dataSet->RowCount() : 0;
    const int current = dataSet ? dataSet->CurrentRow() : -1;
    for (int index = 0; index < rowCount_; ++index) {
        const int row = top_ + index;
        if (row >= rows || row == current) continue;
        PaintRow(painter, PanelRect(index), row);
    }
}

void TDBCtrlGrid::PaintRow(QPainter& painter, const QRect& rect, int row) const {
    PaintFrame(painter, rect, false);
    for (int i = 0; i < panel_->ControlCount(); ++i) {
        TControl* control = panel_->Controls(i);
        if (!control->Visible()) continue;
        painter.save();
        painter.setClipRect(rect);
        painter.translate(rect.topLeft() + control->BoundsRect().topLeft());
        PaintControl(painter, control, row);
        painter.restore();
    }
}
