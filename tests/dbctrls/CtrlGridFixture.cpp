/*
 * Builds the fixture behind the panel-grid tests: a form given as text, helpers that show it, seed
 * rows and read the current and stored Obs, and helpers that drive focus, clicks and the scroll
 * bar. Show must run before the click, grab and panel helpers, since they all reach the grid
 * through grid_, which Show sets. Clicks turn a point in the grid's own coordinates into a click
 * on the deepest child widget there. RowShownIn finds which row a panel displays by comparing a
 * grab of the screen with the copy the edit paints of each row.
 */
#include "CtrlGridFixture.h"

#include "ScrollBarDriver.h"
#include "db/Field.h"

#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

namespace {

// The button has TabOrder 0 and the grid TabOrder 1, so the button comes first. The grid has four
// panels of 425 by 69. The coordinates of its labels and edits are relative to a panel.
// SelectedColor equals kSelected.
const QString kGrid = QStringLiteral(R"(  object btOutro: TButton
    Left = 10
    Top = 300
    Width = 75
    Height = 25
    Caption = 'Outro'
    TabOrder = 0
  end
  object DBCtrlGrid1: TDBCtrlGrid
    Left = 10
    Top = 10
    Width = 441
    Height = 276
    Color = clWhite
    DataSource = dsAgenda
    PanelHeight = 69
    PanelWidth = 425
    TabOrder = 1
    RowCount = 4
    SelectedColor = 16776176
    object Label3: TLabel
      Left = 8
      Top = 8
      Width = 23
      Height = 13
      Caption = 'Hora'
    end
    object DBEdit1: TDBEdit
      Left = 40
      Top = 4
      Width = 49
      Height = 19
      Ctl3D = False
      DataField = 'Hora'
      DataSource = dsAgenda
      TabOrder = 0
    end
    object Label6: TLabel
      Left = 248
      Top = 8
      Width = 23
      Height = 13
      Caption = 'Data'
    end
    object DBEdit3: TDBEdit
      Left = 280
      Top = 4
      Width = 113
      Height = 19
      Ctl3D = False
      DataField = 'Data'
      DataSource = dsAgenda
      TabOrder = 1
    end
    object Label4: TLabel
      Left = 8
      Top = 29
      Width = 19
      Height = 13
      Caption = 'Obs'
    end
    object DBEdit2: TDBEdit
      Left = 40
      Top = 25
      Width = 353
      Height = 19
      Ctl3D = False
      DataField = 'Obs'
      DataSource = dsAgenda
      TabOrder = 2
    end
  end)");

}  // namespace

void CtrlGridTest::Show(bool open) {
    ShowForm(kGrid);
    grid_ = Get<TDBCtrlGrid>("DBCtrlGrid1");
    ASSERT_NE(grid_, nullptr);
    // Set before the dataset opens, so that every move away from a row, from the first move on,
    // stores that row if it is pending.
    form_->StorePendingBeforeScroll();
    if (open) DataSet().Open();
    // Clears the events of showing and opening, so a test sees only the events its own steps
    // cause.
    form_->events.clear();
    FocusOn(grid_);
}

std::vector<int> CtrlGridTest::AddRows(const QStringList& obs) {
    std::vector<int> numbers;
    // Each row gets Data = day 38541 plus (600+i) minutes as a fraction of a day, and Hora = "10:"
    // plus i in two digits. For i = 1 that gives 38541 + 601/1440 ≈ 38541.4173611111 and '10:01'.
    for (int i = 0; i < obs.size(); ++i)
        numbers.push_back(AddRow(QStringLiteral("%1, '10:%2', '%3', 1")
                                     .arg(38541 + (600 + i) / 1440.0, 0, 'f', 10)
                                     .arg(i, 2, 10, QLatin1Char('0'))
                                     .arg(obs[i])));
    return numbers;
}

QString CtrlGridTest::CurrentObs() const {
    // A null Obs reads "null", so an untouched new row can be told apart from a row with empty
    // text.
    return Field("Obs")->IsNull() ? QStringLiteral("null") : Field("Obs")->AsString();
}

QString CtrlGridTest::StoredObs() const {
    return db_.Query(QStringLiteral("SELECT Obs FROM agenda_pessoal ORDER BY Cod_evento"));
}

void CtrlGridTest::FocusOn(TWinControl* control) {
    control->SetFocus();
    // Focus can arrive through the event loop, so the helper waits for it. An ASSERT here returns
    // only from this helper: the test records the failure and goes on.
    ASSERT_TRUE(WaitUntil([control] { return control->Focused(); }));
}

void CtrlGridTest::FocusOn(QWidget* widget) {
    widget->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(WaitUntil([widget] { return widget->hasFocus(); }));
}

void CtrlGridTest::ClickGrid(QPoint at, Qt::KeyboardModifiers modifiers) {
    // The deepest widget there gets the click, as under a real pointer.
    QWidget* widget = grid_->Widget();
    // childAt gives the deepest visible child under the point. Where there is none, the grid's own
    // widget takes the click, with the point mapped into the target's coordinates.
    QWidget* target = widget->childAt(at);
    if (!target) target = widget;
    QTest::mouseClick(target, Qt::LeftButton, modifiers, target->mapFrom(widget, at));
}

void CtrlGridTest::ClickInPanel(int index, TControl* control, QPoint inControl) {
    // The point is the panel's top-left plus the control's offset in the panel plus the offset
    // inside the control. For the Obs edit at (40, 25) with the default (4, 4), that is the
    // panel's top-left + (44, 29).
    ClickGrid(grid_->PanelRect(index).topLeft() + control->BoundsRect().topLeft() + inControl);
}

void CtrlGridTest::ClickScrollBar(QStyle::SubControl part) {
    ASSERT_TRUE(ClickScrollBarPart(grid_->ScrollBar(), part));
}

void CtrlGridTest::DragThumbTo(int position) {
    ASSERT_TRUE(DragScrollBarThumb(grid_->ScrollBar(), position)) << "the thumb where the row is";
}

QImage CtrlGridTest::Grab() const {
    return grid_->Widget()->grab().toImage();
}

QColor CtrlGridTest::PanelColor(const QImage& image, int index) const {
    // Right of the edits and below them: nothing but the panel there.
    return image.pixelColor(grid_->PanelRect(index).topLeft() + QPoint(410, 55));
}

int CtrlGridTest::RowShownIn(int index, TDBEdit* edit) const {
    // The edit's bounds, moved into the index-th panel.
    const QRect place = edit->BoundsRect().translated(grid_->PanelRect(index).topLeft());
    const QImage shown = Grab().copy(place);
    // Each row is painted into a white image of the same size and format as the grab, so QImage
    // equality compares pixels. The first row that matches is returned, so two rows with the same
    // look give the earlier one; -1 means no row matched.
    for (int row = 0; row < DataSet().RowCount(); ++row) {
        QImage copy(place.size(), shown.format());
        copy.fill(Qt::white);
        QPainter painter(&copy);
        edit->PaintCopy(painter, row);
        // The painter is ended before the comparison, so all its painting is in the image.
        painter.end();
        if (copy == shown) return row;
    }
    return -1;
}
