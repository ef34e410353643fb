// The panel grid as the consultation window lays it out (four panels of 425 x 69, white,
// the current one light blue), holding labels and data-aware edits for Hora, Data and
// Obs, beside a button that takes the focus first. The dataset's BeforeScroll stores the
// pending row as that window's does.
#pragma once

#include "DbCtrlsFixture.h"
#include "dbctrls/DBCGrids.h"
#include "dbctrls/DBCtrls.h"

#include <QImage>
#include <QStyle>

class CtrlGridTest : public DbCtrlsTest {
protected:
    static constexpr TColor kSelected = 16776176;

    // Shows the form and opens the list; the focus on the grid.
    void Show(bool open = true);
    // Rows stored as another program would store them: "Obs" texts at 10:00, 10:01 ...
    // of one day. Returns their numbers.
    std::vector<int> AddRows(const QStringList& obs);

    TDBCtrlGrid* Grid() const { return grid_; }
    TDBEdit* Hora() const { return Get<TDBEdit>("DBEdit1"); }
    TDBEdit* Data() const { return Get<TDBEdit>("DBEdit3"); }
    TDBEdit* Obs() const { return Get<TDBEdit>("DBEdit2"); }

    // The row's place in the list (from 0), its Obs as the dataset holds it now.
    int Current() const { return DataSet().CurrentRow(); }
    QString CurrentObs() const;
    // Every row of the table: "Obs" texts in Cod_evento order, null as "null".
    QString StoredObs() const;

    // Focus on a widget, waiting until it has it.
    static void FocusOn(TWinControl* control);
    static void FocusOn(QWidget* widget);
    // A click at a point of the grid (its own coordinates).
    void ClickGrid(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // A click on the control's place in the panel of the grid's index-th panel.
    void ClickInPanel(int index, TControl* control, QPoint inControl = QPoint(4, 4));

    // The scroll bar: a click on one of its parts (arrows, page areas), and the thumb
    // dragged to the place of a row (from 0) and released there.
    void ClickScrollBar(QStyle::SubControl part);
    void DragThumbTo(int position);

    // What the user sees of the grid.
    QImage Grab() const;
    // Obs as the edit of another row's panel shows it: the copy painted there, compared
    // with the copy the edit paints of each row.
    int RowShownIn(int index, TDBEdit* edit) const;
    QColor PanelColor(const QImage& image, int index) const;

    TDBCtrlGrid* grid_ = nullptr;
};
