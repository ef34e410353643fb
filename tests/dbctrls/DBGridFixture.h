// A form like the entry window: the time and description edits, a button, and the grid
// with the window's columns (Data 82 pixels wide, Hora, Obs, ativado) last in tab order,
// over the fixture's dataset.
#pragma once

#include "DbCtrlsFixture.h"
#include "db/Field.h"
#include "dbctrls/DBCtrls.h"
#include "dbctrls/DBGrids.h"

#include <QTest>

inline const QString kGridColumns = QStringLiteral(R"(    Columns = <
      item
        Expanded = False
        FieldName = 'Data'
        Width = 82
        Visible = True
      end
      item
        Expanded = False
        FieldName = 'Hora'
        Visible = True
      end
      item
        Expanded = False
        FieldName = 'Obs'
        Visible = True
      end
      item
        Expanded = False
        FieldName = 'ativado'
        Visible = True
      end>)");

// The grid's block with extra lines (Options, Columns ...).
inline QString GridBlock(const QString& lines, int height = 185) {
    return QStringLiteral(R"(  object DBGrid1: TDBGrid
    Left = 11
    Top = 100
    Width = 481
    Height = %1
    DataSource = dsAgenda
    TabOrder = 2
    TitleFont.Charset = DEFAULT_CHARSET
    TitleFont.Color = clWindowText
    TitleFont.Height = -11
    TitleFont.Name = 'MS Sans Serif'
    TitleFont.Style = []
%2
  end)")
        .arg(height)
        .arg(lines);
}

inline const QString kEntryEdits = QStringLiteral(R"(  object DBEdit1: TDBEdit
    Left = 10
    Top = 10
    Width = 49
    Height = 19
    DataField = 'Hora'
    DataSource = dsAgenda
    TabOrder = 0
  end
  object DBEdit2: TDBEdit
    Left = 10
    Top = 40
    Width = 294
    Height = 19
    DataField = 'Obs'
    DataSource = dsAgenda
    TabOrder = 1
  end
)");

class DBGridTest : public DbCtrlsTest {
protected:
    // The entry edits and the grid; the list opened, the focus in the grid.
    void Show(const QString& gridLines = kGridColumns, const QString& formLines = QString(),
              int gridHeight = 185) {
        ShowForm(kEntryEdits + GridBlock(gridLines, gridHeight), formLines);
        grid_ = Get<TDBGrid>("DBGrid1");
        hora_ = Get<TDBEdit>("DBEdit1");
        obs_ = Get<TDBEdit>("DBEdit2");
        ASSERT_NE(grid_, nullptr);
        DataSet().Open();
        FocusGrid();
    }
    void FocusGrid() {
        grid_->SetFocus();
        ASSERT_TRUE(WaitUntil([this] { return grid_->Focused(); }));
    }
    void FocusOn(TWinControl* control) {
        control->SetFocus();
        ASSERT_TRUE(WaitUntil([control] { return control->Focused(); }));
    }
    // What the grid shows: each row's cells joined by "|", rows by "; ".
    QString Rows() const {
        QStringList rows;
        const int count = std::max(1, DataSet().RowCount());
        for (int row = 0; row < count; ++row) {
            QStringList cells;
            for (int column = 0; column < grid_->Columns().Count(); ++column)
                cells << grid_->CellText(column, row);
            rows << cells.join(QLatin1Char('|'));
        }
        return rows.join(QStringLiteral("; "));
    }
    // The current cell as "row,column".
    QString Cell() const {
        return QStringLiteral("%1,%2").arg(DataSet().CurrentRow()).arg(grid_->SelectedIndex());
    }
    QString State() const {
        switch (DataSet().State()) {
            case TDataSetState::dsInactive:
                return QStringLiteral("inactive");
            case TDataSetState::dsBrowse:
                return QStringLiteral("browse");
            case TDataSetState::dsEdit:
                return QStringLiteral("edit");
            case TDataSetState::dsInsert:
                return QStringLiteral("insert");
        }
        return {};
    }
    QString EditorText() const { return grid_->InplaceEditor()->text(); }
    bool EditorShown() const { return grid_->EditorMode() && grid_->InplaceEditor()->isVisible(); }
    void ClickCell(int column, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const QRect cell = grid_->CellRect(column, row);
        ASSERT_FALSE(cell.isEmpty()) << "cell " << column << "," << row << " not shown";
        QTest::mouseClick(grid_->Viewport(), Qt::LeftButton, modifiers, cell.center());
    }
    // What a double-click sends: a click, then the double-click and its release.
    void DoubleClickCell(int column, int row) {
        const QRect cell = grid_->CellRect(column, row);
        ASSERT_FALSE(cell.isEmpty());
        QTest::mouseClick(grid_->Viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid_->Viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseRelease(grid_->Viewport(), Qt::LeftButton, {}, cell.center());
    }
    // What the window manager does when a message box closes: the form is active again,
    // the focus where it was.
    void Reactivate() {
        form_->Widget()->activateWindow();
        EXPECT_TRUE(WaitUntil([this] { return form_->Active() && Focus(); }));
    }
    // Ctrl+Delete with its box answered by that button; the boxes shown. The form is active
    // again when it returns.
    std::vector<SeenBox> CtrlDelete(const char* button) {
        std::vector<SeenBox> seen;
        {
            BoxAnswerer answerer([button](QMessageBox* box) {
                BoxAnswerer::Click(box, QString::fromLatin1(button));
            });
            Key(Qt::Key_Delete, Qt::ControlModifier);
            seen = answerer.Seen();
        }
        if (!seen.empty()) Reactivate();
        return seen;
    }
    // Rows stored as another program would store them; returns their numbers.
    std::vector<int> AddRows(int count) {
        std::vector<int> numbers;
        for (int i = 1; i <= count; ++i)
            numbers.push_back(AddRow(QStringLiteral("%1, '%2:00', 'Linha %3', 1")
                                         .arg(45000 + i)
                                         .arg(i % 24, 2, 10, QLatin1Char('0'))
                                         .arg(i)));
        return numbers;
    }

    TDBGrid* grid_ = nullptr;
    TDBEdit* hora_ = nullptr;
    TDBEdit* obs_ = nullptr;
};
