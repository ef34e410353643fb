// Moving between rows with the keys: every move settles the pending row as the dataset's
// moves do (stored through BeforePost if changed, dropped if not, BeforeScroll at its
// moments); Down appends at the end, but not from an untouched new row, which Up drops;
// Insert; Ctrl+Delete with its confirmation.
#include "DBGridFixture.h"

namespace {

using DBGridRowsTest = DBGridTest;

TEST_F(DBGridRowsTest, DownAppendsAtTheEndOnceAndUpDropsTheUntouchedNewRow) {
    AddRows(3);
    Show();
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    EXPECT_EQ(Cell(), QStringLiteral("2,0"));
    // Each Down between stored rows fires one BeforeScroll in browse state.
    EXPECT_EQ(form_->events, QStringList({"scroll:browse", "scroll:browse"}));
    form_->events.clear();

    Key(Qt::Key_Down);
    EXPECT_EQ(Cell(), QStringLiteral("3,0"));
    EXPECT_EQ(State(), QStringLiteral("insert"));
    // Rows are separated by "; ", so the last entry is the blank appended row.
    EXPECT_TRUE(Rows().endsWith(QStringLiteral("; |||")));
    // The move found the end, then the append.
    EXPECT_EQ(form_->events, QStringList({"scroll:browse", "scroll:browse"}));
    form_->events.clear();

    // Nothing typed into it: Down stays, Up drops it.
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    EXPECT_EQ(Cell(), QStringLiteral("3,0"));
    EXPECT_EQ(DataSet().RowCount(), 4);
    EXPECT_TRUE(form_->events.isEmpty());
    // Up cancels the untouched insert. BeforeScroll sees insert state, and the count returns to 3.
    Key(Qt::Key_Up);
    EXPECT_EQ(Cell(), QStringLiteral("2,0"));
    EXPECT_EQ(State(), QStringLiteral("browse"));
    EXPECT_EQ(DataSet().RowCount(), 3);
    EXPECT_EQ(form_->events, QStringList({"scroll:insert"}));
    Key(Qt::Key_Up);
    Key(Qt::Key_Up);
    Key(Qt::Key_Up);
    EXPECT_EQ(Cell(), QStringLiteral("0,0"));
    // The database still holds three rows, so the dropped row was never written.
    EXPECT_EQ(db_.Query(QStringLiteral("SELECT count(*) FROM agenda_pessoal")),
              QStringLiteral("3"));
}

TEST_F(DBGridRowsTest, DownFromANewRowWithInputStoresItAndAppendsTheNext) {
    Show();
    // An empty list shows one blank row; typing starts the first row.
    EXPECT_EQ(Rows(), QStringLiteral("|||"));
    // Two Rights reach column 2, and typing there turns the blank row into an insert.
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    Type(QStringLiteral("Dentista"));
    EXPECT_EQ(State(), QStringLiteral("insert"));
    Key(Qt::Key_Down);
    EXPECT_EQ(Cell(), QStringLiteral("1,2"));
    EXPECT_EQ(State(), QStringLiteral("insert"));
    EXPECT_EQ(Rows(), QStringLiteral("||Dentista|True; |||"));
    // One scroll in browse state comes before the post. Then come the two scrolls of the move to
    // the end and the append.
    EXPECT_EQ(form_->events,
              QStringList({"scroll:browse", "post:insert", "scroll:browse", "scroll:browse"}));
    // Only Obs was typed, yet ativado is stored as 1 and shows True.
    EXPECT_EQ(db_.Appointments(), QStringLiteral("1|null|null|Dentista|1"));
}

TEST_F(DBGridRowsTest, AnEditedRowIsStoredOnMovingAndAnUnchangedOneDropped) {
    const std::vector<int> rows = AddRows(2);
    Show();
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    Key(Qt::Key_F2);
    Key(Qt::Key_F2);
    Type(QStringLiteral(" geral"));
    Key(Qt::Key_Down);
    EXPECT_EQ(Stored(rows[0], "Obs"), QStringLiteral("Linha 1 geral"));
    EXPECT_EQ(form_->events, QStringList({"post:edit", "scroll:browse"}));
    form_->events.clear();
    // Typed and taken back: the row was edited but nothing was written; the move drops it.
    Type(QStringLiteral("x"));
    EXPECT_EQ(State(), QStringLiteral("edit"));
    Key(Qt::Key_Escape);
    EXPECT_EQ(State(), QStringLiteral("edit"));
    Key(Qt::Key_Up);
    EXPECT_EQ(State(), QStringLiteral("browse"));
    EXPECT_EQ(form_->events, QStringList({"scroll:browse"}));
    EXPECT_EQ(Stored(rows[1], "Obs"), QStringLiteral("Linha 2"));
}

TEST_F(DBGridRowsTest, InsertPlacesANewRowBeforeTheCurrentOne) {
    AddRows(3);
    Show();
    Key(Qt::Key_Down);
    // Insert opens the blank row at index 1 and pushes the former row 1 down.
    Key(Qt::Key_Insert);
    EXPECT_EQ(Cell(), QStringLiteral("1,0"));
    EXPECT_EQ(State(), QStringLiteral("insert"));
    EXPECT_EQ(Rows().section(QStringLiteral("; "), 1, 1), QStringLiteral("|||"));
    EXPECT_EQ(DataSet().RowCount(), 4);
    // Down from the untouched new row in the middle only drops it: the row it pushed down
    // is current again.
    Key(Qt::Key_Down);
    EXPECT_EQ(Cell(), QStringLiteral("1,0"));
    EXPECT_EQ(DataSet().RowCount(), 3);
    // CellText takes the column first: column 2 of row 1 is the pushed row's text again.
    EXPECT_EQ(grid_->CellText(2, 1), QStringLiteral("Linha 2"));
    // Up from it drops it and goes up a row.
    Key(Qt::Key_Insert);
    Key(Qt::Key_Up);
    EXPECT_EQ(Cell(), QStringLiteral("0,0"));
    EXPECT_EQ(DataSet().RowCount(), 3);
    // Trace: Down, then Insert, each scroll in browse. The Down that cancels scrolls in insert.
    // The next Insert scrolls in browse. Up cancels (insert), then moves (browse).
    EXPECT_EQ(form_->events, QStringList({"scroll:browse", "scroll:browse", "scroll:insert",
                                          "scroll:browse", "scroll:insert", "scroll:browse"}));
    // Inserted with input, the row is stored at its place.
    Key(Qt::Key_Insert);
    // End reaches column 3, and typing "f" sets that field false.
    Key(Qt::Key_End);
    Type(QStringLiteral("f"));
    Key(Qt::Key_Down);
    // The row is stored at index 0, where it was inserted, and the cursor moves to row 1 in the
    // same column.
    EXPECT_EQ(Rows().section(QStringLiteral("; "), 0, 0), QStringLiteral("|||False"));
    EXPECT_EQ(Cell(), QStringLiteral("1,3"));
    EXPECT_EQ(db_.Query(QStringLiteral("SELECT ativado FROM agenda_pessoal WHERE Data IS NULL")),
              QStringLiteral("0"));
}

TEST_F(DBGridRowsTest, PagesAndEnds) {
    AddRows(30);
    Show();
    const int page = grid_->VisibleRowCount();
    const struct {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int row;
    } cases[] = {
        {"Page Down", Qt::Key_PageDown, Qt::NoModifier, page},
        {"Page Down again", Qt::Key_PageDown, Qt::NoModifier, 2 * page},
        {"Ctrl+Page Up: the top row shown", Qt::Key_PageUp, Qt::ControlModifier, page + 1},
        {"Ctrl+Page Down: the bottom row shown", Qt::Key_PageDown, Qt::ControlModifier, 2 * page},
        {"Ctrl+Up: the top row shown", Qt::Key_Up, Qt::ControlModifier, page + 1},
        {"Ctrl+Down: the bottom row shown", Qt::Key_Down, Qt::ControlModifier, 2 * page},
        {"Page Up", Qt::Key_PageUp, Qt::NoModifier, page},
        {"Ctrl+End", Qt::Key_End, Qt::ControlModifier, 29},
        {"Page Down at the end stays", Qt::Key_PageDown, Qt::NoModifier, 29},
        {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier, 0},
        {"Page Up at the start stays", Qt::Key_PageUp, Qt::NoModifier, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Key(c.key, c.modifiers);
        EXPECT_EQ(DataSet().CurrentRow(), c.row);
        EXPECT_EQ(State(), QStringLiteral("browse"));
        // Every case must leave the current row inside the visible window [TopRow, TopRow + page).
        EXPECT_LE(grid_->TopRow(), c.row);
        EXPECT_GT(grid_->TopRow() + page, c.row);
    }
}

TEST_F(DBGridRowsTest, CtrlDeleteAsksAndDeletesOnOk) {
    const std::vector<int> rows = AddRows(3);
    Show();
    Key(Qt::Key_Down);
    const std::vector<SeenBox> seen = CtrlDelete("Cancel");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, QStringLiteral("Delete record?"));
    EXPECT_EQ(seen[0].caption, QStringLiteral("Confirm"));
    EXPECT_EQ(seen[0].icon, QMessageBox::Question);
    EXPECT_EQ(seen[0].buttons, QStringList({"OK", "Cancel"}));
    EXPECT_EQ(seen[0].defaultButton, QStringLiteral("OK"));
    EXPECT_EQ(seen[0].escapeButton, QStringLiteral("Cancel"));
    // Cancel deletes nothing, in the dataset or in the table.
    EXPECT_EQ(DataSet().RowCount(), 3);
    EXPECT_EQ(db_.Query(QStringLiteral("SELECT count(*) FROM agenda_pessoal")),
              QStringLiteral("3"));
    EXPECT_TRUE(grid_->Focused()) << "back in the grid after the box";

    // OK deletes row 1. The cursor keeps index 1, which now holds "Linha 3", and only rows[0] and
    // rows[2] remain stored.
    EXPECT_EQ(CtrlDelete("OK").size(), 1u);
    EXPECT_EQ(grid_->CellText(2, 0), QStringLiteral("Linha 1"));
    EXPECT_EQ(grid_->CellText(2, 1), QStringLiteral("Linha 3"));
    EXPECT_EQ(Cell(), QStringLiteral("1,0"));
    EXPECT_EQ(db_.Query(QStringLiteral("SELECT Cod_evento FROM agenda_pessoal ORDER BY 1")),
              QStringLiteral("%1; %2").arg(rows[0]).arg(rows[2]));
    // One scroll comes from the Down and one from the delete.
    EXPECT_EQ(form_->events, QStringList({"scroll:browse", "scroll:browse"}));
    // Delete alone deletes nothing.
    Key(Qt::Key_Delete);
    EXPECT_EQ(DataSet().RowCount(), 2);
}

TEST_F(DBGridRowsTest, CtrlDeleteOnANewRowCancelsItAndFromTheEditorToo) {
    AddRows(1);
    Show();
    Key(Qt::Key_Down);
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    Type(QStringLiteral("Reunião"));
    ASSERT_TRUE(EditorShown());
    form_->events.clear();
    // On an inserted row, Ctrl+Delete still asks, but OK only cancels the insert. One scroll fires
    // in insert state, and the database keeps its single row.
    EXPECT_EQ(CtrlDelete("OK").size(), 1u);
    EXPECT_EQ(State(), QStringLiteral("browse"));
    EXPECT_EQ(Cell(), QStringLiteral("0,2"));
    EXPECT_FALSE(EditorShown());
    EXPECT_EQ(form_->events, QStringList({"scroll:insert"}));
    EXPECT_EQ(db_.Query(QStringLiteral("SELECT count(*) FROM agenda_pessoal")),
              QStringLiteral("1"));
    // The editor's Delete deletes characters; with Ctrl it is the grid's.
    Key(Qt::Key_F2);
    Key(Qt::Key_Home);
    Key(Qt::Key_Delete);
    // With the editor open, plain Delete removes the character after the caret, here the first
    // one.
    EXPECT_EQ(EditorText(), QStringLiteral("inha 1"));
    EXPECT_EQ(CtrlDelete("OK").size(), 1u);
    EXPECT_EQ(DataSet().RowCount(), 0);
    EXPECT_EQ(db_.Query(QStringLiteral("SELECT count(*) FROM agenda_pessoal")),
              QStringLiteral("0"));
    // An empty list has nothing to delete.
    EXPECT_TRUE(CtrlDelete("OK").empty());
}

TEST_F(DBGridRowsTest, ARefusedStoreLeavesTheCursorTheRowAndTheEditorAsTheyWere) {
    AddRows(2);
    Show();
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    Type(QStringLiteral("Sem hora"));
    Key(Qt::Key_Tab);
    Type(QStringLiteral("t"));
    // Every BeforePost now aborts silently, so each request below reaches exactly one post
    // attempt.
    form_->beforePost = [] { Abort(); };
    form_->events.clear();
    const struct {
        const char* what;
        std::function<void()> request;
    } requests[] = {
        {"Down", [] { Key(Qt::Key_Down); }},
        {"Up", [] { Key(Qt::Key_Up); }},
        {"Page Up", [] { Key(Qt::Key_PageUp); }},
        {"Insert", [] { Key(Qt::Key_Insert); }},
        {"Ctrl+Page Up", [] { Key(Qt::Key_PageUp, Qt::ControlModifier); }},
        {"Tab past the last cell", [] { Key(Qt::Key_Tab); }},
        {"a click on another row", [this] { ClickCell(1, 0); }},
        {"a click on another row's indicator", [this] { ClickCell(-1, 1); }},
    };
    BoxAnswerer answerer;
    for (const auto& r : requests) {
        SCOPED_TRACE(r.what);
        r.request();
        // After the abort, no scroll may follow, and state, cell, row count, editor, focus and
        // text must all be as before.
        EXPECT_EQ(form_->events, QStringList({"post:insert"}));
        form_->events.clear();
        EXPECT_EQ(State(), QStringLiteral("insert"));
        EXPECT_EQ(Cell(), QStringLiteral("2,3"));
        EXPECT_EQ(DataSet().RowCount(), 3);
        EXPECT_TRUE(EditorShown());
        EXPECT_EQ(Focus(), grid_->InplaceEditor());
        EXPECT_EQ(EditorText(), QStringLiteral("t"));
        // The Obs typed earlier was handed to the field when Tab left the cell, while "t" is still
        // only in the editor.
        EXPECT_EQ(Field("Obs")->AsString(), QStringLiteral("Sem hora"));
        EXPECT_TRUE(Field("ativado")->AsBoolean());
    }
    EXPECT_TRUE(answerer.Seen().empty()) << "the silent abort shows nothing";
    EXPECT_EQ(db_.Query(QStringLiteral("SELECT count(*) FROM agenda_pessoal")),
              QStringLiteral("2"));
    // Accepted, the same Down stores the row and appends the next.
    form_->beforePost = nullptr;
    Key(Qt::Key_Down);
    EXPECT_EQ(
        db_.Query(QStringLiteral("SELECT Obs, ativado FROM agenda_pessoal WHERE Cod_evento = 3")),
        QStringLiteral("Sem hora|1"));
    EXPECT_EQ(Cell(), QStringLiteral("3,3"));
}

}  // namespace
