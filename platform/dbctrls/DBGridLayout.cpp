// Where the grid's cells lie: heights from the fonts, widths from the columns, the first
// row and column shown, and the scroll bars that follow the current row and the columns.
#include "DBGrids.h"

#include "DBGridParts.h"
#include "db/DataSet.h"

#include <QFontMetrics>
#include <QScrollBar>

// Indexes into columns_ of the visible columns, in column order. A "position" elsewhere in the
// grid is an index into this vector. It is rebuilt on every call, so a change of Visible counts at
// once.
std::vector<int> TDBGrid::ShownColumns() const {
    std::vector<int> shown;
    for (int i = 0; i < columns_.Count(); ++i)
        if (columns_[i]->Visible()) shown.push_back(i);
    return shown;
}

// Position among the shown columns, or -1 for a hidden column or one not found, such as a
// selectedIndex_ of -1.
int TDBGrid::ShownPosition(int column) const {
    const std::vector<int> shown = ShownColumns();
    const auto at = std::find(shown.begin(), shown.end(), column);
    return at == shown.end() ? -1 : static_cast<int>(at - shown.begin());
}

int TDBGrid::ColumnLine() const {
    return (options_ & dgColLines) ? 1 : 0;
}

// Room the indicator takes with its line: with both options on, 11 + 1 = 12; without the
// indicator, 0.
int TDBGrid::IndicatorStride() const {
    return (options_ & dgIndicator) ? kIndicatorWidth + ColumnLine() : 0;
}

// Title row height is the font height plus 4 of padding plus the row line. A 13-pixel font with
// row lines gives 18; with no titles it is 0.
int TDBGrid::TitleStride() const {
    if (!(options_ & dgTitles)) return 0;
    const int line = (options_ & dgRowLines) ? 1 : 0;
    return QFontMetrics(titleFont_.ToQFont()).height() + 4 + line;
}

// With row lines, the line is counted here and again in RowStride. A 13-pixel font gives a height
// of 17 and a stride of 18; without row lines, 16 and 16.
int TDBGrid::RowHeight() const {
    const int line = (options_ & dgRowLines) ? 1 : 0;
    return QFontMetrics(Font()->ToQFont()).height() + 3 + line;
}

int TDBGrid::RowStride() const {
    return RowHeight() + ((options_ & dgRowLines) ? 1 : 0);
}

// Only whole rows count, and at least one. A 200-pixel viewport under an 18-pixel title with
// stride 18 gives 182 / 18 = 10.
int TDBGrid::VisibleRowCount() const {
    return std::max(1, (Viewport()->height() - TitleStride()) / RowStride());
}

// Width of the shown columns from position to the last, each with its line. A negative position
// starts at 0 and one past the end gives 0, so the difference of two calls is the width of the
// columns between them.
int TDBGrid::ColumnsWidthFrom(int position) const {
    const std::vector<int> shown = ShownColumns();
    int width = 0;
    for (size_t i = static_cast<size_t>(std::max(0, position)); i < shown.size(); ++i)
        width += columns_[shown[i]]->Width() + ColumnLine();
    return width;
}

// Smallest first column from which all the rest fit; the last column needs no line after it, hence
// the minus. With a 12-pixel indicator and widths 64, 64, 64 with lines, the columns from 0 need
// 206 and from 1 need 141, so a 150-pixel viewport gives 1. When even the last column alone
// overflows, its position is returned.
int TDBGrid::MaxLeftCol(int viewportWidth) const {
    const int count = static_cast<int>(ShownColumns().size());
    for (int position = 0; position < count; ++position)
        if (IndicatorStride() + ColumnsWidthFrom(position) - ColumnLine() <= viewportWidth)
            return position;
    return std::max(0, count - 1);
}

int TDBGrid::FullyShownColumns() const {
    const std::vector<int> shown = ShownColumns();
    int x = IndicatorStride();
    int count = 0;
    for (size_t i = static_cast<size_t>(leftCol_); i < shown.size(); ++i) {
        x += columns_[shown[i]]->Width();
        // A column counts only when its right edge is inside the viewport. Its line is added after
        // the check, so a column ending exactly at the edge counts. The result is at least 1, as
        // it serves as the bar's page step.
        if (x > Viewport()->width()) break;
        x += ColumnLine();
        ++count;
    }
    return std::max(1, count);
}

void TDBGrid::ScrollToCurrent() {
    // The current row stays in view, moving the rows shown as little as possible.
    const int visible = VisibleRowCount();
    const int current = CurrentRow();
    if (current < topRow_) topRow_ = current;
    if (current >= topRow_ + visible) topRow_ = current - visible + 1;
    // No empty rows are left below the last one: 50 rows, 10 visible, current 25 and top 0 give
    // top 16. With fewer rows than fit, top is 0.
    topRow_ = std::clamp(topRow_, 0, std::max(0, DisplayedRowCount() - visible));

    // So does the current column, as far as it fits.
    const int maxLeft = MaxLeftCol(Viewport()->width());
    const int position = ShownPosition(selectedIndex_);
    if (position >= 0) {
        if (position < leftCol_) leftCol_ = position;
        // Advance the first column while the span from it through the current column's right edge
        // overflows, never past maxLeft. A column wider than the viewport is thus shown from its
        // left edge.
        while (leftCol_ < position && leftCol_ < maxLeft &&
               IndicatorStride() + ColumnsWidthFrom(leftCol_) - ColumnsWidthFrom(position + 1) -
                       ColumnLine() >
                   Viewport()->width())
            ++leftCol_;
    }
    // Also pulls leftCol_ back when the viewport has grown or the current column is hidden.
    leftCol_ = std::clamp(leftCol_, 0, maxLeft);
}

void TDBGrid::UpdateScrollBars() {
    // SetLeftCol also returns while the flag is set, so the bar values set below are not taken
    // back as scrolls; a nested call here returns at once.
    if (updatingBars_) return;
    updatingBars_ = true;
    // Whether each bar is needed, from the room inside the frame: the vertical one when the
    // rows overflow, the horizontal one when the columns do.
    const QRect area = widget_->contentsRect();
    const int barWidth = widget_->verticalScrollBar()->sizeHint().width();
    const int barHeight = widget_->horizontalScrollBar()->sizeHint().height();
    const int rows = DisplayedRowCount();
    const auto rowsFit = [&](int height) {
        return rows <= std::max(1, (height - TitleStride()) / RowStride());
    };
    const auto columnsFit = [&](int width) {
        return IndicatorStride() + ColumnsWidthFrom(0) - ColumnLine() <= width;
    };
    // A horizontal bar takes height, which can make the rows overflow and call for the vertical
    // bar, which in turn takes width. The second pass settles both.
    bool vertical = !rowsFit(area.height());
    bool horizontal = !columnsFit(area.width() - (vertical ? barWidth : 0));
    if (horizontal) {
        vertical = !rowsFit(area.height() - barHeight);
        horizontal = !columnsFit(area.width() - (vertical ? barWidth : 0));
    }
    const auto policy = [](bool on) { return on ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff; };
    // Policies are set only when they change, and always fully on or off, so the grid and not the
    // frame decides.
    if (widget_->verticalScrollBarPolicy() != policy(vertical))
        widget_->setVerticalScrollBarPolicy(policy(vertical));
    if (widget_->horizontalScrollBarPolicy() != policy(horizontal))
        widget_->setHorizontalScrollBarPolicy(policy(horizontal));

    // Runs after the policies, so the rows and columns shown are worked out against the viewport
    // the bars leave.
    ScrollToCurrent();
    // The vertical bar stands for the current row, the horizontal one for the first column.
    QScrollBar* bar = widget_->verticalScrollBar();
    // Range and value follow the current row, not the first row shown, so the thumb moves with the
    // selection.
    bar->setRange(0, rows - 1);
    bar->setPageStep(VisibleRowCount());
    bar->setSingleStep(1);
    bar->setValue(CurrentRow());
    bar = widget_->horizontalScrollBar();
    // Range up to the last useful first column; a page is the number of columns that fit whole.
    bar->setRange(0, MaxLeftCol(Viewport()->width()));
    bar->setPageStep(FullyShownColumns());
    bar->setSingleStep(1);
    bar->setValue(leftCol_);
    updatingBars_ = false;
}

void TDBGrid::SetLeftCol(int leftCol) {
    if (leftCol == leftCol_ || updatingBars_) return;
    // Clamped to MaxLeftCol so the bar cannot scroll past the point where the remaining columns
    // fit. The editor is moved along with its column.
    leftCol_ = std::clamp(leftCol, 0, MaxLeftCol(Viewport()->width()));
    PlaceEditor();
    Viewport()->update();
}

void TDBGrid::Relayout() {
    const std::vector<int> shown = ShownColumns();
    // A selected column that became hidden gives way to the first shown one, or to -1 when none is
    // shown. The editor is hidden first because its column is gone.
    if (std::find(shown.begin(), shown.end(), selectedIndex_) == shown.end()) {
        HideEditor();
        selectedIndex_ = shown.empty() ? -1 : shown.front();
    }
    UpdateScrollBars();
    PlaceEditor();
    Viewport()->update();
}

// ---- Cells

QRect TDBGrid::CellRect(int column, int row) const {
    int y = 0, height = 0;
    if (row < 0) {
        if (!(options_ & dgTitles)) return {};
        // Row -1 is the title row and column -1 the indicator. The title's row line lies below its
        // rect.
        height = TitleStride() - ((options_ & dgRowLines) ? 1 : 0);
    } else {
        // Empty for rows scrolled out above, past the visible count or past the displayed rows.
        if (row < topRow_ || row >= topRow_ + VisibleRowCount() || row >= DisplayedRowCount())
            return {};
        y = TitleStride() + (row - topRow_) * RowStride();
        height = RowHeight();
    }
    if (column < 0) {
        if (!(options_ & dgIndicator)) return {};
        return QRect(0, y, kIndicatorWidth, height);
    }
    const int position = ShownPosition(column);
    // A hidden column gives position -1 and so an empty rect too.
    if (position < leftCol_) return {};
    // x comes from the widths between leftCol_ and position: with leftCol_ 1, position 3 and
    // 64-pixel columns with lines, it is 12 + 130. A column cut by the right edge keeps its full
    // width, and painting clips it.
    const int x = IndicatorStride() + ColumnsWidthFrom(leftCol_) - ColumnsWidthFrom(position);
    if (x >= Viewport()->width()) return {};
    return QRect(x, y, columns_[column]->Width(), height);
}

bool TDBGrid::CellAt(QPoint point, int& column, int& row) const {
    if (point.y() < TitleStride()) {
        row = -1;
    } else {
        row = topRow_ + (point.y() - TitleStride()) / RowStride();
        // Points below the last shown row hit no cell; any point above the title stride is row -1.
        if (row >= std::min(topRow_ + VisibleRowCount(), DisplayedRowCount())) return false;
    }
    if (point.x() < IndicatorStride()) {
        column = -1;
        return true;
    }
    const std::vector<int> shown = ShownColumns();
    int x = IndicatorStride();
    for (size_t i = static_cast<size_t>(leftCol_); i < shown.size(); ++i) {
        // Each column's hit area takes in its line too; a point right of the last column returns
        // false.
        x += columns_[shown[i]]->Width() + ColumnLine();
        if (point.x() < x) {
            column = shown[i];
            return true;
        }
    }
    return false;
}

int TDBGrid::TitleSeparatorX(int column) const {
    const QRect title = CellRect(column, -1);
    // The pixel just right of the title cell, where its column line lies; -1 when the title is out
    // of view.
    return title.isEmpty() ? -1 : title.right() + 1;
}

int TDBGrid::SeparatorAt(QPoint point) const {
    if (!(options_ & dgColumnResize) || !(options_ & dgTitles) || point.y() >= TitleStride())
        return -1;
    for (int column : ShownColumns()) {
        const int x = TitleSeparatorX(column);
        // Matches within 2 pixels either side of a separator, only on the title row with column
        // resize on. The first match in shown order wins.
        if (x >= 0 && std::abs(point.x() - x) <= 2) return column;
    }
    return -1;
}
