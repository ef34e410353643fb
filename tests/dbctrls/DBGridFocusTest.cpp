// The grid among the window's controls: leaving it drops an untouched new row and hands
// over the editor's text; Enter and Esc go through the window's key preview first, as in
// the entry window; clicks make their cell current; title separators resize columns.
#include "DBGridFixture.h"

namespace {

using DBGridFocusTest = DBGridTest;

TEST_F(DBGridFocusTest, LeavingTheGridDropsAnUntouchedNewRow) {
    AddRows(2);
    Show();
    Key(Qt::Key_End, Qt::ControlModifier);
    Key(Qt::Key_Down);
    ASSERT_EQ(State(), QStringLiteral("insert"));
    form_->events.clear();
    FocusOn(obs_);
    EXPECT_EQ(State(), QStringLiteral("browse"));
    EXPECT_EQ(DataSet().RowCount(), 2);
    EXPECT_EQ(form_->events, QStringList({"scroll:insert"}));
    // The entry fields now show the current stored row, and typing edits it.
    EXPECT_EQ(obs_->Text(), QStringLiteral("Linha 2"));
    Key(Qt::Key_End);
    Type(QStringLiteral(" e mais"));
    EXPECT_EQ(State(), QStringLiteral("edit"));
    Key(Qt::Key_Tab);
    DataSet().Post();
    EXPECT_EQ(db_.Query(QStringLiteral("SELECT Obs FROM agenda_pessoal WHERE Cod_evento = 2")),
              QStringLiteral("Linha 2 e mais"));

    // A new row with input stays, its text handed over.
    FocusGrid();
    Key(Qt::Key_Down);
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    Type(QStringLiteral("Nova"));
    FocusOn(hora_);
    EXPECT_EQ(State(), QStringLiteral("insert"));
    EXPECT_EQ(Field("Obs")->AsString(), QStringLiteral("Nova"));
    EXPECT_FALSE(EditorShown());
    EXPECT_EQ(DataSet().RowCount(), 3);
}

TEST_F(DBGridFocusTest, AnEmptyListStartsANewRowFromTheEntryFieldsAfterward) {
    Show();
    Key(Qt::Key_Down);
    ASSERT_EQ(State(), QStringLiteral("insert"));
    FocusOn(obs_);
    EXPECT_EQ(State(), QStringLiteral("browse"));
    EXPECT_EQ(DataSet().RowCount(), 0);
    Type(QStringLiteral("Primeira"));
    EXPECT_EQ(State(), QStringLiteral("insert"));
    EXPECT_EQ(Rows(), QStringLiteral("|||"));
    Key(Qt::Key_Tab);
    EXPECT_EQ(Rows(), QStringLiteral("||Primeira|"));
}

TEST_F(DBGridFocusTest, AMessageBoxOrAnotherWindowTakingTheFocusIsNoLeaving) {
    AddRows(1);
    Show();
    Key(Qt::Key_Down);
    ASSERT_EQ(State(), QStringLiteral("insert"));
    EXPECT_EQ(CtrlDelete("Cancel").size(), 1u);
    EXPECT_EQ(State(), QStringLiteral("insert"));
    EXPECT_TRUE(grid_->Focused());

    TForm other(Application);
    other.Show();
    ASSERT_TRUE(WaitUntil([&other] { return other.Active(); }));
    EXPECT_EQ(State(), QStringLiteral("insert"));
    other.Hide();
    Reactivate();
    EXPECT_TRUE(grid_->Focused());
    EXPECT_EQ(DataSet().RowCount(), 2);
}

TEST_F(DBGridFocusTest, ATextItsFieldRefusesKeepsTheFocusOnItsCell) {
    AddRows(1);
    Show();
    Key(Qt::Key_End);
    Type(QStringLiteral("sim"));
    {
        BoxAnswerer answerer;
        obs_->SetFocus();
        ASSERT_EQ(answerer.Seen().size(), 1u);
        EXPECT_EQ(answerer.Seen()[0].text,
                  QStringLiteral("'sim' is not a valid boolean value for field 'ativado'"));
    }
    Reactivate();
    EXPECT_EQ(Focus(), grid_->InplaceEditor());
    EXPECT_TRUE(EditorShown());
    EXPECT_EQ(EditorText(), QStringLiteral("sim"));
    EXPECT_EQ(Cell(), QStringLiteral("0,3"));
    // Corrected, the grid lets go.
    Key(Qt::Key_A, Qt::ControlModifier);
    Type(QStringLiteral("t"));
    FocusOn(obs_);
    EXPECT_EQ(Field("ativado")->AsString(), QStringLiteral("True"));
}

const QString kKeyPreview = QStringLiteral("  KeyPreview = True\n  OnKeyPress = FormKeyPress");

TEST_F(DBGridFocusTest, EnterIsTheWindowsKeyPreviewsAndTheGridTakesNone) {
    AddRows(2);
    Show(kGridColumns, kKeyPreview);
    // As the entry window: Enter is cleared and the focus moves on.
    int enters = 0;
    form_->keyPress = [this, &enters](QChar& key) {
        if (key != QChar(13)) return;
        ++enters;
        key = QChar();
        form_->SelectNext();
    };
    Key(Qt::Key_Down);
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    Type(QStringLiteral("Outra"));
    form_->events.clear();
    Key(Qt::Key_Return);
    EXPECT_EQ(enters, 1);
    EXPECT_TRUE(hora_->Focused()) << "after the grid, round to the first control";
    EXPECT_EQ(Cell(), QStringLiteral("1,2"));
    EXPECT_EQ(State(), QStringLiteral("edit"));
    EXPECT_EQ(Field("Obs")->AsString(), QStringLiteral("Outra"));
    EXPECT_TRUE(form_->events.isEmpty()) << "no move, no store";
    EXPECT_EQ(hora_->Text(), QStringLiteral("02:00"));

    // From the grid without its editor, and with an untouched new row, which goes.
    DataSet().Post();
    FocusGrid();
    Key(Qt::Key_Down);
    ASSERT_EQ(State(), QStringLiteral("insert"));
    Key(Qt::Key_Enter);
    EXPECT_EQ(enters, 2);
    EXPECT_TRUE(hora_->Focused());
    EXPECT_EQ(DataSet().RowCount(), 2);

    // Without the key preview Enter does nothing in the grid.
    form_->keyPress = nullptr;
    FocusGrid();
    Type(QStringLiteral("x"));
    Key(Qt::Key_Return);
    EXPECT_TRUE(grid_->Focused());
    EXPECT_TRUE(EditorShown());
    EXPECT_EQ(EditorText(), QStringLiteral("x"));
    EXPECT_EQ(Cell(), QStringLiteral("1,2"));
}

TEST_F(DBGridFocusTest, EscReachesTheGridBeforeTheKeyPreviewClosesTheWindow) {
    AddRows(1);
    Show(kGridColumns, kKeyPreview);
    // As the entry window: Esc closes it. The grid acts on the key going down, before the
    // preview sees the character: the cell's text goes first, then the window.
    QStringList seenByPreview;
    form_->keyPress = [this, &seenByPreview](QChar& key) {
        if (key != QChar(27)) return;
        seenByPreview << EditorText() + QLatin1Char('|') + State();
        form_->Close();
    };
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    Type(QStringLiteral("Outra"));
    Key(Qt::Key_Escape);
    EXPECT_EQ(seenByPreview, QStringList({"Linha 1|edit"})) << "the text went, the row is edited";
    EXPECT_FALSE(form_->Widget()->isVisible());
    EXPECT_FALSE(EditorShown());
    EXPECT_EQ(grid_->CellText(2, 0), QStringLiteral("Linha 1"));
    EXPECT_EQ(State(), QStringLiteral("edit"));

    // Shown again as it was left; the next Esc closes it and takes the row's change back.
    // Meanwhile the desktop had the focus (the offscreen platform needs telling).
    QWidget desktop;
    desktop.show();
    desktop.activateWindow();
    ASSERT_TRUE(WaitUntil([&desktop] { return desktop.isActiveWindow(); }));
    form_->Show();
    ASSERT_TRUE(WaitUntil([this] { return form_->Active() && grid_->Focused(); }));
    Key(Qt::Key_Escape);
    EXPECT_EQ(seenByPreview, QStringList({"Linha 1|edit", "Linha 1|browse"}))
        << "the row's change went before the window";
    EXPECT_FALSE(form_->Widget()->isVisible());
    EXPECT_EQ(State(), QStringLiteral("browse"));
}

TEST_F(DBGridFocusTest, AClickMakesItsCellCurrentSettlingThePendingRow) {
    AddRows(4);
    Show();
    ClickCell(2, 2);
    EXPECT_EQ(Cell(), QStringLiteral("2,2"));
    EXPECT_FALSE(EditorShown());
    Type(QStringLiteral("x"));
    form_->events.clear();
    ClickCell(1, 0);
    EXPECT_EQ(Cell(), QStringLiteral("0,1"));
    EXPECT_EQ(form_->events, QStringList({"post:edit", "scroll:browse"}));
    EXPECT_EQ(db_.Query(QStringLiteral("SELECT Obs FROM agenda_pessoal WHERE Cod_evento = 3")),
              QStringLiteral("x"));
    // The indicator chooses the row only; a title, and the empty room below the rows,
    // nothing.
    ClickCell(-1, 3);
    EXPECT_EQ(Cell(), QStringLiteral("3,1"));
    const QString rows = Rows();
    form_->events.clear();
    ClickCell(2, -1);
    ClickCell(-1, -1);
    QTest::mouseClick(grid_->Viewport(), Qt::LeftButton, {},
                      grid_->CellRect(2, 3).center() + QPoint(0, 40));
    EXPECT_EQ(Cell(), QStringLiteral("3,1"));
    EXPECT_EQ(Rows(), rows) << "no sorting";
    EXPECT_TRUE(form_->events.isEmpty());

    // From an untouched new row in the middle the click lands on the row clicked, which
    // moves up when the new row goes...
    Key(Qt::Key_Home, Qt::ControlModifier);
    Key(Qt::Key_Down);
    Key(Qt::Key_Insert);
    ClickCell(2, 3);
    EXPECT_EQ(Cell(), QStringLiteral("2,2"));
    EXPECT_EQ(grid_->CellText(1, 2), QStringLiteral("03:00"));
    // ...and stays in place when it is stored.
    Key(Qt::Key_Up);
    Key(Qt::Key_Insert);
    Type(QStringLiteral("Nova"));
    ClickCell(2, 3);
    EXPECT_EQ(Cell(), QStringLiteral("3,2"));
    EXPECT_EQ(grid_->CellText(1, 3), QStringLiteral("03:00"));
    EXPECT_EQ(grid_->CellText(2, 1), QStringLiteral("Nova"));
    EXPECT_EQ(db_.Query(QStringLiteral("SELECT count(*) FROM agenda_pessoal")),
              QStringLiteral("5"));
}

TEST_F(DBGridFocusTest, ClickingIntoTheGridFromAnotherControlMakesTheCellCurrent) {
    AddRows(2);
    Show();
    FocusOn(obs_);
    ClickCell(3, 1);
    EXPECT_TRUE(grid_->Focused());
    EXPECT_EQ(Cell(), QStringLiteral("1,3"));
    EXPECT_EQ(obs_->Text(), QStringLiteral("Linha 2"));
}

TEST_F(DBGridFocusTest, DraggingATitleSeparatorResizesItsColumn) {
    AddRows(1);
    Show();
    const int hora = grid_->CellRect(1, 0).left();
    const int y = grid_->CellRect(0, -1).center().y();
    const int separator = grid_->TitleSeparatorX(0);
    ASSERT_EQ(separator, grid_->CellRect(0, -1).right() + 1);
    QTest::mousePress(grid_->Viewport(), Qt::LeftButton, {}, QPoint(separator, y));
    QTest::mouseMove(grid_->Viewport(), QPoint(separator + 20, y));
    QTest::mouseMove(grid_->Viewport(), QPoint(separator + 30, y));
    QTest::mouseRelease(grid_->Viewport(), Qt::LeftButton, {}, QPoint(separator + 30, y));
    EXPECT_EQ(grid_->Columns()[0]->Width(), 82 + 30);
    EXPECT_EQ(grid_->CellRect(1, 0).left(), hora + 30);
    EXPECT_EQ(Cell(), QStringLiteral("0,0"));
    // Narrower than anything: the narrowest a column gets.
    const int hora2 = grid_->TitleSeparatorX(1);
    QTest::mousePress(grid_->Viewport(), Qt::LeftButton, {}, QPoint(hora2 + 1, y));
    QTest::mouseMove(grid_->Viewport(), QPoint(hora2 - 200, y));
    QTest::mouseRelease(grid_->Viewport(), Qt::LeftButton, {}, QPoint(hora2 - 200, y));
    EXPECT_EQ(grid_->Columns()[1]->Width(), 2);
    EXPECT_TRUE(grid_->Columns()[1]->WidthStored());
    EXPECT_TRUE(form_->events.isEmpty());

    // Without column resizing the separator is part of a title.
    grid_->SetOptions(grid_->Options() & ~dgColumnResize);
    const int data = grid_->TitleSeparatorX(0);
    QTest::mousePress(grid_->Viewport(), Qt::LeftButton, {}, QPoint(data, y));
    QTest::mouseMove(grid_->Viewport(), QPoint(data + 30, y));
    QTest::mouseRelease(grid_->Viewport(), Qt::LeftButton, {}, QPoint(data + 30, y));
    EXPECT_EQ(grid_->Columns()[0]->Width(), 112);
}

}  // namespace
