// The grid as a form resource stores it: declared columns or one per field, their widths
// and titles, the options, the title font, the frame; and what the resource may not hold.
#include "DBGridFixture.h"

#include <QFontMetrics>
#include <QFrame>

namespace {

using DBGridResourceTest = DBGridTest;

// The advance of '0' in the given font is the unit for widths that follow a field. A field of n
// characters is expected as n * DigitWidth + 4.
int DigitWidth(const TFont& font) {
    return QFontMetrics(font.ToQFont()).horizontalAdvance(QLatin1Char('0'));
}

// The title's own advance in the title font plus the same 4 pixels is the floor under a
// field-derived width.
int TitleWidth(const TFont& font, const QString& title) {
    return QFontMetrics(font.ToQFont()).horizontalAdvance(title) + 4;
}

// Show() with no argument must produce a customized column set. Only four columns appear, although
// the list-driven test below finds five fields, so the key field is left out here.
TEST_F(DBGridResourceTest, DeclaredColumnsKeepTheirWidthOthersFollowTheFieldAndTheFont) {
    Show();
    const TDBGridColumns& columns = grid_->Columns();
    EXPECT_EQ(columns.State(), TDBGridColumnsState::csCustomized);
    ASSERT_EQ(columns.Count(), 4);
    QStringList names, titles;
    for (int i = 0; i < columns.Count(); ++i) {
        names << columns[i]->FieldName();
        titles << columns[i]->Title()->Caption();
        // Each column must be bound to the same field object that Field() returns for its
        // FieldName, and every declared column starts visible.
        EXPECT_EQ(columns[i]->Field(), Field(qPrintable(columns[i]->FieldName())));
        EXPECT_TRUE(columns[i]->Visible());
    }
    EXPECT_EQ(names, QStringList({"Data", "Hora", "Obs", "ativado"}));
    // No title is declared, so each caption falls back to its field name.
    EXPECT_EQ(titles, names);

    const int digit = DigitWidth(*grid_->Font());
    // Column 0's width comes from the resource itself. It must be exactly 82 and be reported as
    // stored, so no font change may recompute it.
    EXPECT_EQ(columns[0]->Width(), 82);
    EXPECT_TRUE(columns[0]->WidthStored());
    // Obs: 50 characters; Hora and ativado: 5, but never narrower than their titles.
    EXPECT_EQ(columns[2]->Width(), 50 * digit + 4);
    // Example: with a 7-pixel digit, 5 characters give 5 * 7 + 4 = 39. A title wider than 39 in
    // the title font wins instead.
    EXPECT_EQ(columns[1]->Width(),
              std::max(5 * digit + 4, TitleWidth(*grid_->TitleFont(), "Hora")));
    EXPECT_EQ(columns[3]->Width(),
              std::max(5 * digit + 4, TitleWidth(*grid_->TitleFont(), "ativado")));
    // The cells lie side by side after the indicator, one line apart.
    EXPECT_EQ(grid_->CellRect(0, 0).left(), 12);
    // The indicator takes the first 12 pixels, so column 1 starts at 12 + 82 for column 0, plus
    // one pixel of grid line, which is 95.
    EXPECT_EQ(grid_->CellRect(1, 0).left(), 12 + 82 + 1);
    // QRect::right() is left + width - 1, so + 2 skips one line pixel between the cells.
    EXPECT_EQ(grid_->CellRect(2, 0).left(), grid_->CellRect(1, 0).right() + 2);

    // A larger font widens the columns that follow their fields, not the declared one.
    grid_->Font()->SetHeight(-16);
    EXPECT_EQ(columns[0]->Width(), 82);
    EXPECT_EQ(columns[2]->Width(), 50 * DigitWidth(*grid_->Font()) + 4);
    EXPECT_GT(DigitWidth(*grid_->Font()), digit);
}

TEST_F(DBGridResourceTest, WithoutColumnsOnePerFieldWhileTheListIsOpen) {
    AddRow(QStringLiteral("38541.4375, '10:30', 'Dentista', 1"));
    // An empty column text gives csDefault, one column per dataset field, including the key field
    // Cod_evento.
    Show(QString());
    const TDBGridColumns& columns = grid_->Columns();
    EXPECT_EQ(columns.State(), TDBGridColumnsState::csDefault);
    QStringList titles;
    for (int i = 0; i < columns.Count(); ++i)
        titles << columns[i]->Title()->Caption();
    EXPECT_EQ(titles, QStringList({"Cod_evento", "Data", "Hora", "Obs", "ativado"}));
    const int digit = DigitWidth(*grid_->Font());
    // 10 and 18 are the character counts the grid derives for the first two fields, each with the
    // same 4-pixel padding.
    EXPECT_EQ(columns[0]->Width(), 10 * digit + 4);
    EXPECT_EQ(columns[1]->Width(), 18 * digit + 4);
    // Cells in Rows() are separated by '|', so section 0 is the key cell of the only row.
    EXPECT_EQ(Rows().section(QLatin1Char('|'), 0, 0).toInt(), 1);
    // The number is the database's: Tab passes it by, and it takes no typing.
    EXPECT_EQ(grid_->SelectedIndex(), 0);
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab);
    // Four Tabs from column 0 reach the last of the five columns, 4.
    EXPECT_EQ(Cell(), QStringLiteral("0,4"));
    Key(Qt::Key_Tab);
    // The fifth Tab passes the end, appends a row and lands on column 1, because the key column is
    // skipped.
    EXPECT_EQ(Cell(), QStringLiteral("1,1")) << "the new row's first cell that takes typing";
    Key(Qt::Key_Home);
    EXPECT_EQ(grid_->SelectedIndex(), 0);
    BoxAnswerer answerer;
    // Typing into the key column must still start an insert. It must not modify the dataset, and
    // it must not raise any box.
    Type(QStringLiteral("7"));
    EXPECT_EQ(State(), QStringLiteral("insert"));
    EXPECT_FALSE(DataSet().Modified());
    EXPECT_TRUE(answerer.Seen().empty());

    DataSet().Close();
    // Default columns exist only while the dataset is open. Closing empties them and reopening
    // rebuilds all five.
    EXPECT_EQ(columns.Count(), 0);
    DataSet().Open();
    EXPECT_EQ(columns.Count(), 5);
}

TEST_F(DBGridResourceTest, OptionsAsStoredOrTheWindowsDefaults) {
    ShowForm(GridBlock(QString()));
    auto* grid = Get<TDBGrid>("DBGrid1");
    // With no Options line, all of dgDefaultOptions applies, and the checks below pick out the
    // flags later tests switch off.
    EXPECT_EQ(grid->Options(), dgDefaultOptions);
    EXPECT_TRUE(grid->Options() & dgEditing);
    EXPECT_TRUE(grid->Options() & dgConfirmDelete);
    EXPECT_TRUE(grid->Options() & dgCancelOnExit);
    EXPECT_TRUE(grid->Ctl3D());
    // Ctl3D on gives the frame a sunken shadow.
    EXPECT_EQ(static_cast<QFrame*>(grid->Widget())->frameShadow(), QFrame::Sunken);
    delete form_;

    ShowForm(
        GridBlock(QStringLiteral("    Ctl3D = False\n"
                                 "    ReadOnly = True\n"
                                 "    Options = [dgTitles, dgIndicator, dgColLines]")));
    grid = Get<TDBGrid>("DBGrid1");
    // A stored set replaces the defaults outright, so only the three listed flags remain.
    EXPECT_EQ(grid->Options(), dgTitles | dgIndicator | dgColLines);
    EXPECT_FALSE(grid->Ctl3D());
    EXPECT_TRUE(grid->ReadOnly());
    // Ctl3D off swaps the sunken frame for a flat box one pixel wide.
    EXPECT_EQ(static_cast<QFrame*>(grid->Widget())->frameShape(), QFrame::Box);
    EXPECT_EQ(static_cast<QFrame*>(grid->Widget())->lineWidth(), 1);
    // Without Tab between cells, Tab is the form's.
    EXPECT_FALSE(grid->WantsKey(Qt::Key_Tab));
}

TEST_F(DBGridResourceTest, OptionsShapeTheGrid) {
    AddRows(2);
    // This Options line lacks titles, the indicator, delete confirmation, cancel-on-exit and tabs.
    // Each check below shows one of these gaps.
    Show(kGridColumns + QStringLiteral("\n    Options = [dgEditing, dgColLines, dgRowLines]"));
    // No titles, no indicator: the first cell in the corner.
    EXPECT_EQ(grid_->CellRect(0, 0).topLeft(), QPoint(0, 0));
    // CellRect takes the column first. Row -1 is the title row and column -1 is the indicator, and
    // both must be empty here.
    EXPECT_TRUE(grid_->CellRect(0, -1).isEmpty());
    EXPECT_TRUE(grid_->CellRect(-1, 0).isEmpty());
    // No confirmation: Ctrl+Delete deletes at once.
    BoxAnswerer answerer;
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(answerer.Seen().empty());
    EXPECT_EQ(DataSet().RecordCount(), 1);
    // No cancelling on leaving: the untouched new row stays.
    Key(Qt::Key_Down);
    EXPECT_EQ(State(), QStringLiteral("insert"));
    // No Tab between cells: Tab leaves the grid, for the first control of the window.
    Key(Qt::Key_Tab);
    EXPECT_TRUE(hora_->Focused());
    // Focus goes to hora_ while the new row is still in insert state.
    EXPECT_EQ(State(), QStringLiteral("insert"));
}

TEST_F(DBGridResourceTest, WithoutEditingOrReadOnlyTheGridOnlyMoves) {
    // The same script runs once with ReadOnly and once with an Options set lacking dgEditing. Both
    // must refuse all editing in the same way.
    for (const QString& lines :
         {QStringLiteral("    ReadOnly = True"),
          QStringLiteral(
              "    Options = [dgTitles, dgIndicator, dgColLines, dgRowLines, dgTabs]")}) {
        SCOPED_TRACE(lines.toStdString());
        // The table is emptied each pass so AddRows(2) always yields exactly two rows.
        db_.Exec(QStringLiteral("DELETE FROM agenda_pessoal"));
        AddRows(2);
        Show(kGridColumns + QLatin1Char('\n') + lines);
        Key(Qt::Key_Right);
        Key(Qt::Key_Right);
        // Typing, F2 and Insert must each fail to open the editor or add a row.
        Type(QStringLiteral("x"));
        Key(Qt::Key_F2);
        EXPECT_FALSE(EditorShown());
        Key(Qt::Key_Insert);
        Key(Qt::Key_Down);
        Key(Qt::Key_Down);
        EXPECT_EQ(Cell(), QStringLiteral("1,2")) << "no new row at the end";
        Key(Qt::Key_Tab);
        Key(Qt::Key_Tab);
        // From column 2, one Tab reaches the last column. The next passes the end and, with no row
        // to append, wraps to column 0 of the same row.
        EXPECT_EQ(Cell(), QStringLiteral("1,0")) << "round to the last row's first cell";
        EXPECT_EQ(State(), QStringLiteral("browse"));
        EXPECT_EQ(DataSet().RowCount(), 2);
        DoubleClickCell(2, 0);
        EXPECT_FALSE(EditorShown());
        // Down, Down at the end, Tab past the end, the click: moves only.
        EXPECT_EQ(form_->events, QStringList(4, QStringLiteral("scroll:browse")));
        // The form is freed here so the next pass's Show builds a fresh one.
        delete form_;
    }
    // Read-only deletes nothing either.
    Show(kGridColumns + QStringLiteral("\n    ReadOnly = True"));
    // An empty result means Ctrl+Delete did not even ask for confirmation, and both rows remain.
    EXPECT_TRUE(CtrlDelete("OK").empty());
    EXPECT_EQ(DataSet().RowCount(), 2);
}

TEST_F(DBGridResourceTest, AClosedListTakesNoKeysAndKeepsTheFocus) {
    Show();
    DataSet().Close();
    // A closed list shows a single blank row of four empty cells.
    EXPECT_EQ(Rows(), QStringLiteral("|||"));
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Insert, Qt::Key_F2, Qt::Key_X, Qt::Key_Tab})
        Key(key);
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(grid_->Focused());
    EXPECT_FALSE(EditorShown());
    // None of the keys may open the dataset, start a row or move the focus, and no dataset event
    // may fire.
    EXPECT_EQ(State(), QStringLiteral("inactive"));
    EXPECT_EQ(grid_->Indicator(0), TRowIndicator::None);
    EXPECT_TRUE(form_->events.isEmpty());
}

TEST_F(DBGridResourceTest, TheTitlesTakeTheParentsFontAndKeepTheirOwnOtherwise) {
    ShowForm(GridBlock(kGridColumns));
    auto* grid = Get<TDBGrid>("DBGrid1");
    EXPECT_EQ(grid->TitleFont()->Name(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(grid->TitleFont()->Height(), -11);
    const int titleHeight = grid->CellRect(0, -1).height();
    const int rowHeight = grid->CellRect(0, 0).height();
    // A bigger, bold title font must raise only the title row. Data rows keep their height.
    grid->TitleFont()->SetHeight(-20);
    grid->TitleFont()->SetStyle(fsBold);
    EXPECT_GT(grid->CellRect(0, -1).height(), titleHeight);
    EXPECT_EQ(grid->CellRect(0, 0).height(), rowHeight);
    // The window's font reaches the grid and its titles.
    form_->Font()->SetHeight(-15);
    EXPECT_EQ(grid->Font()->Height(), -15);
    EXPECT_EQ(grid->TitleFont()->Height(), -15);
    EXPECT_GT(grid->CellRect(0, 0).height(), rowHeight);
    // The grid's own font does not.
    grid->Font()->SetHeight(-9);
    // The grid's own font change stops at the grid. The titles keep the form's -15.
    EXPECT_EQ(grid->TitleFont()->Height(), -15);
    delete form_;

    ShowForm(QStringLiteral(R"(  object DBGrid1: TDBGrid
    DataSource = dsAgenda
    Font.Height = -15
    Font.Name = 'Arial'
  end)"));
    grid = Get<TDBGrid>("DBGrid1");
    // A Font set on the grid in the resource does not pass to the titles, which keep their default
    // name and height.
    EXPECT_EQ(grid->TitleFont()->Height(), -11);
    EXPECT_EQ(grid->TitleFont()->Name(), QStringLiteral("MS Sans Serif"));
}

TEST_F(DBGridResourceTest, WhatTheResourceMayNotHoldIsRefused) {
    const struct {
        const char* what;
        QString lines;
        const char* error;
    } cases[] = {
        {"an option the grid does not have",
         QStringLiteral("    Options = [dgEditing, dgRowSelect]"), "Options"},
        {"an unknown grid property", QStringLiteral("    OnTitleClick = FormKeyPress"),
         "Property OnTitleClick does not exist in TDBGrid"},
        {"an unknown column property",
         QStringLiteral(
             "    Columns = <\n      item\n        PickList.Strings = ('a')\n      end>"),
         "Property PickList.Strings does not exist in TColumn"},
        {"columns that are no list", QStringLiteral("    Columns = 3"), "Invalid property value"},
        {"a data source that is no data source", QStringLiteral("    DataSource = ADOagenda"),
         "Invalid property value"},
    };
    // Every case must throw EReadError while the form is read, with the expected fragment in its
    // message. A form that builds without error is a failure.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            TDbCtrlsForm form(Application, db_.Path(), GridBlock(c.lines));
            ADD_FAILURE() << "read without an error";
        } catch (const EReadError& error) {
            EXPECT_TRUE(error.Message().contains(QString::fromLatin1(c.error)))
                << error.Message().toStdString();
        }
    }
}

}  // namespace
