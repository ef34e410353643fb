// What the grid shows: each cell its field's text for that row, the indicator of the
// current row in each state, the current cell marked while focused, and the vertical
// scroll bar once the rows overflow, always keeping the current row in view.
#include "DBGridFixture.h"
#include "rtl/FormatSettings.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QScrollBar>

namespace {

using DBGridDisplayTest = DBGridTest;

TEST_F(DBGridDisplayTest, EachCellShowsItsFieldsTextForItsRow) {
    AddRow(QStringLiteral("38541.4375, '10:30', 'Dentista', 1"));
    AddRow(QStringLiteral("38542, '9 :  ', NULL, 0"));
    Show();
    // The date alone at midnight; a null shows nothing.
    EXPECT_EQ(Rows(),
              QStringLiteral("08/07/05 10:30:00|10:30|Dentista|True; 09/07/05|9 :  ||False"));
    Key(Qt::Key_Insert);
    EXPECT_EQ(Rows(),
              QStringLiteral("|||; 08/07/05 10:30:00|10:30|Dentista|True; 09/07/05|9 :  ||False"));
    // Under other settings the same values read otherwise.
    FormatSettings.ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    FormatSettings.LongTimeFormat = QStringLiteral("hh:nn");
    EXPECT_EQ(grid_->CellText(0, 1), QStringLiteral("08/07/2005 10:30"));
    // Cells of rows that do not exist are empty.
    EXPECT_EQ(grid_->CellText(0, 3), QString());
    EXPECT_EQ(grid_->CellText(7, 1), QString());
}

TEST_F(DBGridDisplayTest, TheIndicatorMarksTheCurrentRowInItsState) {
    AddRows(2);
    Show();
    const auto indicators = [this] {
        QString marks;
        for (int row = 0; row < std::max(1, DataSet().RowCount()); ++row) {
            switch (grid_->Indicator(row)) {
                case TRowIndicator::None:
                    marks += QLatin1Char('.');
                    break;
                case TRowIndicator::Current:
                    marks += QLatin1Char('>');
                    break;
                case TRowIndicator::Editing:
                    marks += QLatin1Char('I');
                    break;
                case TRowIndicator::Inserting:
                    marks += QLatin1Char('*');
                    break;
            }
        }
        return marks;
    };
    EXPECT_EQ(indicators(), QStringLiteral(">."));
    Key(Qt::Key_Down);
    EXPECT_EQ(indicators(), QStringLiteral(".>"));
    Key(Qt::Key_Right);
    Type(QStringLiteral("1"));
    EXPECT_EQ(indicators(), QStringLiteral(".I"));
    Key(Qt::Key_Escape);
    Key(Qt::Key_Escape);
    Key(Qt::Key_Down);
    EXPECT_EQ(indicators(), QStringLiteral("..*"));
    DataSet().Close();
    EXPECT_EQ(indicators(), QStringLiteral("."));
    // An empty list: its one blank row is where the cursor stands.
    db_.Exec(QStringLiteral("DELETE FROM agenda_pessoal"));
    DataSet().Open();
    EXPECT_EQ(indicators(), QStringLiteral(">"));
}

// The colour of the viewport's pixel in the middle of a cell's right end (past its text).
QColor CellColor(TDBGrid* grid, int column, int row) {
    const QImage image = grid->Viewport()->grab().toImage();
    const QRect cell = grid->CellRect(column, row);
    return image.pixelColor(cell.right() - 2, cell.center().y());
}

bool HasDarkPixel(TDBGrid* grid, const QRect& rect) {
    const QImage image = grid->Viewport()->grab().toImage();
    for (int y = rect.top() + 2; y < rect.bottom() - 1; ++y)
        for (int x = rect.left() + 2; x < rect.right() - 1; ++x)
            if (image.pixelColor(x, y).lightness() < 60) return true;
    return false;
}

TEST_F(DBGridDisplayTest, TheCurrentCellIsMarkedWhileTheGridHasTheFocus) {
    AddRows(2);
    Show();
    const QColor highlight = ColorToQColor(clHighlight);
    const QColor window = ColorToQColor(clWindow);
    EXPECT_EQ(CellColor(grid_, 0, 0), highlight);
    EXPECT_EQ(CellColor(grid_, 0, 1), window);
    EXPECT_EQ(CellColor(grid_, 1, 0), window);
    EXPECT_TRUE(HasDarkPixel(grid_, grid_->CellRect(-1, 0))) << "the arrow";
    EXPECT_FALSE(HasDarkPixel(grid_, grid_->CellRect(-1, 1)));
    Key(Qt::Key_Down);
    Key(Qt::Key_Right);
    EXPECT_EQ(CellColor(grid_, 1, 1), highlight);
    EXPECT_EQ(CellColor(grid_, 0, 1), window);
    EXPECT_TRUE(HasDarkPixel(grid_, grid_->CellRect(-1, 1)));
    EXPECT_FALSE(HasDarkPixel(grid_, grid_->CellRect(-1, 0)));
    FocusOn(obs_);
    EXPECT_EQ(CellColor(grid_, 1, 1), window);
    EXPECT_TRUE(HasDarkPixel(grid_, grid_->CellRect(-1, 1))) << "the indicator stays";
    grid_->SetOptions(grid_->Options() | dgAlwaysShowSelection);
    EXPECT_EQ(CellColor(grid_, 1, 1), highlight);
    // The open editor takes the cell's place.
    FocusGrid();
    Key(Qt::Key_F2);
    EXPECT_EQ(CellColor(grid_, 1, 1), window);
}

TEST_F(DBGridDisplayTest, TheRowsScrollWithTheCurrentRowAndTheBarsAppearWhenTheyOverflow) {
    AddRows(3);
    Show();
    auto* area = static_cast<QAbstractScrollArea*>(grid_->Widget());
    EXPECT_EQ(grid_->VisibleRowCount(), 9) << "185 pixels: 9 rows under the titles";
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible()) << "the columns just fit";
    DataSet().Close();
    AddRows(12);
    DataSet().Open();
    ASSERT_EQ(DataSet().RecordCount(), 15);
    QScrollBar* bar = area->verticalScrollBar();
    EXPECT_TRUE(bar->isVisible());
    // Beside the vertical bar the columns no longer fit, and under the horizontal one a row
    // less does.
    EXPECT_TRUE(area->horizontalScrollBar()->isVisible());
    const int visible = grid_->VisibleRowCount();
    EXPECT_EQ(visible, 8);
    EXPECT_EQ(grid_->TopRow(), 0);
    EXPECT_TRUE(grid_->CellRect(0, visible).isEmpty()) << "not in view";
    // Down past the last row shown brings the next one in at the bottom.
    for (int i = 0; i < visible; ++i)
        Key(Qt::Key_Down);
    EXPECT_EQ(DataSet().CurrentRow(), visible);
    EXPECT_EQ(grid_->TopRow(), 1);
    EXPECT_FALSE(grid_->CellRect(0, visible).isEmpty());
    EXPECT_TRUE(grid_->CellRect(0, 0).isEmpty());
    EXPECT_EQ(bar->value(), visible);
    Key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grid_->TopRow(), 15 - visible);
    EXPECT_EQ(bar->value(), 14);
    // Down on the last row appends a row, shown at the bottom.
    Key(Qt::Key_Down);
    EXPECT_EQ(grid_->TopRow(), 16 - visible);
    EXPECT_FALSE(grid_->CellRect(0, 15).isEmpty());
    Key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(grid_->TopRow(), 0);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(DataSet().RecordCount(), 15) << "the untouched new row went";

    // The last column comes into view whole; the first one then scrolls out.
    const int width = grid_->Viewport()->width();
    EXPECT_GT(grid_->CellRect(3, 0).right(), width);
    Key(Qt::Key_End);
    EXPECT_EQ(grid_->LeftCol(), 1);
    EXPECT_LE(grid_->CellRect(3, 0).right(), width);
    EXPECT_TRUE(grid_->CellRect(0, 0).isEmpty());
    EXPECT_EQ(area->horizontalScrollBar()->value(), 1);
    Key(Qt::Key_Home);
    EXPECT_EQ(grid_->LeftCol(), 0);
    // The horizontal bar only scrolls; the current cell stays.
    area->horizontalScrollBar()->setValue(1);
    EXPECT_EQ(grid_->LeftCol(), 1);
    EXPECT_EQ(grid_->SelectedIndex(), 0);
}

TEST_F(DBGridDisplayTest, TheScrollBarMovesTheCurrentRow) {
    AddRows(20);
    Show();
    auto* area = static_cast<QAbstractScrollArea*>(grid_->Widget());
    QScrollBar* bar = area->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(DataSet().CurrentRow(), 1);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(DataSet().CurrentRow(), 1 + grid_->VisibleRowCount());
    EXPECT_EQ(bar->value(), DataSet().CurrentRow());
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(DataSet().CurrentRow(), 19);
    // Dragging the thumb moves the row where it is let go.
    bar->setSliderDown(true);
    bar->setSliderPosition(4);
    bar->setSliderDown(false);
    EXPECT_EQ(DataSet().CurrentRow(), 4);
    EXPECT_EQ(bar->value(), 4);
    // The wheel moves a row a notch.
    QWheelEvent wheel(QPointF(50, 50), area->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(),
                      QPoint(0, -240), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(area->viewport(), &wheel);
    EXPECT_EQ(DataSet().CurrentRow(), 6);
    EXPECT_EQ(form_->events.size(), 5) << form_->events.join(QLatin1Char(' ')).toStdString();
}

}  // namespace
