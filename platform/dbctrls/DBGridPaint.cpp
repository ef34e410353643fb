// What the grid paints: the titles and the indicator column as raised fixed cells, each
// shown row's cells with their fields' texts, the current cell marked while the grid has
// the focus, and the lines between the cells.
#include "DBGrids.h"

#include "DBGridParts.h"
#include "db/DataSet.h"
#include "db/Field.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Right and centre alignment map across and any other value maps to left. Text is always
// top-aligned on a single line.
int TextFlags(TAlignment alignment) {
    const int horizontal = alignment == taRightJustify ? Qt::AlignRight
                           : alignment == taCenter     ? Qt::AlignHCenter
                                                       : Qt::AlignLeft;
    return horizontal | Qt::AlignTop | Qt::TextSingleLine;
}

}  // namespace

QString TDBGrid::CellText(int column, int row) const {
    // Empty for a column out of range, an inactive grid, a column without a field, or a row
    // outside the dataset's RowCount. Row is the dataset's row index, not a screen row.
    if (column < 0 || column >= columns_.Count() || !Active()) return {};
    const TField* field = columns_[column]->Field();
    if (!field || row < 0 || row >= DataSet()->RowCount()) return {};
    return DataSet()->RowText(row, field);
}

TRowIndicator TDBGrid::Indicator(int row) const {
    // Only the current row gets a glyph, chosen from the dataset's state; any state other than
    // edit or insert shows the plain arrow.
    if (!Active() || row != CurrentRow()) return TRowIndicator::None;
    switch (DataSet()->State()) {
        case TDataSetState::dsEdit:
            return TRowIndicator::Editing;
        case TDataSetState::dsInsert:
            return TRowIndicator::Inserting;
        default:
            return TRowIndicator::Current;
    }
}

void TDBGrid::Paint(QPainter& painter, const QRect& area) const {
    // The whole dirty area is filled first, so the room below the last row and right of the last
    // column shows the grid's colour.
    painter.fillRect(area, ColorToQColor(Color()));
    PaintTitles(painter);
    // Rows stop at the first one past the viewport or past the displayed rows.
    const int end = std::min(topRow_ + VisibleRowCount(), DisplayedRowCount());
    for (int row = topRow_; row < end; ++row)
        PaintRow(painter, row);
}

void TDBGrid::PaintFixedCell(QPainter& painter, const QRect& cell) const {
    painter.fillRect(cell, ColorToQColor(clBtnFace));
    // With ctl3D_, light edges at top and left and shadow edges at bottom and right give a raised
    // look; without it the cell stays flat.
    if (!ctl3D_) return;
    painter.setPen(ColorToQColor(clBtnHighlight));
    painter.drawLine(cell.topLeft(), cell.topRight());
    painter.drawLine(cell.topLeft(), cell.bottomLeft());
    painter.setPen(ColorToQColor(clBtnShadow));
    painter.drawLine(cell.bottomLeft(), cell.bottomRight());
    painter.drawLine(cell.topRight(), cell.bottomRight());
}

void TDBGrid::PaintTitles(QPainter& painter) const {
    if (!(options_ & dgTitles)) return;
    const QColor line = ColorToQColor(clBlack);
    // Lines lie in the pixel just outside the cell's right and bottom edges, one pixel longer so
    // the crossing pixel is covered.
    const auto lines = [&](const QRect& cell) {
        if (options_ & dgColLines)
            painter.fillRect(cell.right() + 1, cell.top(), 1, cell.height() + 1, line);
        if (options_ & dgRowLines)
            painter.fillRect(cell.left(), cell.bottom() + 1, cell.width() + 1, 1, line);
    };
    // The corner over the indicator column appears only with both titles and indicator on.
    const QRect corner = CellRect(-1, -1);
    if (!corner.isEmpty()) {
        PaintFixedCell(painter, corner);
        lines(corner);
    }
    painter.setFont(titleFont_.ToQFont());
    for (int column : ShownColumns()) {
        const QRect cell = CellRect(column, -1);
        if (cell.isEmpty()) continue;
        PaintFixedCell(painter, cell);
        lines(cell);
        // Set again for every title, since PaintFixedCell leaves its own pen behind.
        painter.setPen(ColorToQColor(titleFont_.Color()));
        const TColumnTitle* title = columns_[column]->Title();
        // Inset by 2 pixels at left, top and right.
        painter.drawText(cell.adjusted(2, 2, -2, 0), TextFlags(title->Alignment()),
                         title->Caption());
    }
}

void TDBGrid::PaintRow(QPainter& painter, int row) const {
    const QRect indicator = CellRect(-1, row);
    if (!indicator.isEmpty()) {
        PaintFixedCell(painter, indicator);
        const QColor line = ColorToQColor(clBlack);
        // Indicator lines are black like the titles' lines; the data cells below use silver.
        if (options_ & dgColLines)
            painter.fillRect(indicator.right() + 1, indicator.top(), 1, indicator.height() + 1,
                             line);
        if (options_ & dgRowLines)
            painter.fillRect(indicator.left(), indicator.bottom() + 1, indicator.width() + 1, 1,
                             line);
        PaintIndicator(painter, indicator, Indicator(row));
    }
    // The current cell is marked while the grid has the focus and its editor is closed.
    const bool marked = Active() && row == CurrentRow() && !(editorMode_ && editor_->isVisible()) &&
                        (Focused() || (options_ & dgAlwaysShowSelection));
    const QColor line = ColorToQColor(clSilver);
    painter.setFont(Font()->ToQFont());
    for (int column : ShownColumns()) {
        const QRect cell = CellRect(column, row);
        if (cell.isEmpty()) continue;
        const bool current = marked && column == selectedIndex_;
        painter.fillRect(cell, ColorToQColor(current ? clHighlight : Color()));
        if (options_ & dgColLines)
            painter.fillRect(cell.right() + 1, cell.top(), 1, cell.height() + 1, line);
        if (options_ & dgRowLines)
            painter.fillRect(cell.left(), cell.bottom() + 1, cell.width() + 1, 1, line);
        painter.setPen(ColorToQColor(current ? clHighlightText : Font()->Color()));
        // The clip is saved and restored per cell, so a long text or a column cut by the edge
        // stays inside its own cell and does not clip the next one.
        painter.save();
        painter.setClipRect(cell);
        painter.drawText(cell.adjusted(2, 2, -2, 0), TextFlags(columns_[column]->Alignment()),
                         CellText(column, row));
        painter.restore();
    }
}

void TDBGrid::PaintIndicator(QPainter& painter, const QRect& cell, TRowIndicator indicator) const {
    if (indicator == TRowIndicator::None) return;
    // Each glyph is drawn round the cell's centre: a filled arrow 4 wide and 8 high for the
    // current row, an I-beam for editing, and a three-line star for inserting.
    const QPoint c = cell.center();
    painter.save();
    painter.setPen(ColorToQColor(clBlack));
    switch (indicator) {
        case TRowIndicator::Current: {
            QPainterPath arrow;
            arrow.moveTo(c.x() - 2, c.y() - 4);
            arrow.lineTo(c.x() + 2, c.y());
            arrow.lineTo(c.x() - 2, c.y() + 4);
            arrow.closeSubpath();
            painter.fillPath(arrow, ColorToQColor(clBlack));
            break;
        }
        case TRowIndicator::Editing:
            painter.drawLine(c.x(), c.y() - 4, c.x(), c.y() + 4);
            painter.drawLine(c.x() - 2, c.y() - 4, c.x() + 2, c.y() - 4);
            painter.drawLine(c.x() - 2, c.y() + 4, c.x() + 2, c.y() + 4);
            break;
        case TRowIndicator::Inserting:
            painter.drawLine(c.x(), c.y() - 3, c.x(), c.y() + 3);
            painter.drawLine(c.x() - 3, c.y() - 2, c.x() + 3, c.y() + 2);
            painter.drawLine(c.x() - 3, c.y() + 2, c.x() + 3, c.y() - 2);
            break;
        case TRowIndicator::None:
            break;
    }
    painter.restore();
}
