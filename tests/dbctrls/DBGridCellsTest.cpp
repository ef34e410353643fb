// The grid's cells: Tab from cell to cell and row to row without leaving the grid, the
// column keys, opening the cell editor, the moments its text reaches the field, the texts
// the fields take or refuse, the Hora mask, Esc in its two steps, and what is stored.
#include "DBGridFixture.h"

namespace {

using DBGridCellsTest = DBGridTest;

// One key press and the cell expected after it; cell is Cell()'s text, row then column, and what
// only labels the trace.
struct Step {
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* cell;
};

TEST_F(DBGridCellsTest, TabGoesFromCellToCellAndRowToRowAndNeverLeavesTheGrid) {
    AddRows(2);
    Show();
    // The grid comes last in the window's tab order.
    FocusOn(obs_);
    Key(Qt::Key_Tab);
    EXPECT_TRUE(grid_->Focused());
    // The grid has four columns, 0 to 3, and two rows at the start. Tab past the last row's last
    // cell appends a third row, and Shift+Tab out of that row drops it while it is still
    // untouched.
    const Step steps[] = {
        {"to the second cell", Qt::Key_Tab, Qt::NoModifier, "0,1"},
        {"to the third", Qt::Key_Tab, Qt::NoModifier, "0,2"},
        {"to the last", Qt::Key_Tab, Qt::NoModifier, "0,3"},
        {"past the last: the next row", Qt::Key_Tab, Qt::NoModifier, "1,0"},
        {"back before the first: the previous row's last", Qt::Key_Tab, Qt::ShiftModifier, "0,3"},
        {"Backtab does the same", Qt::Key_Backtab, Qt::ShiftModifier, "0,2"},
        {"on to the last row", Qt::Key_Tab, Qt::NoModifier, "0,3"},
        {"its first cell", Qt::Key_Tab, Qt::NoModifier, "1,0"},
        {"", Qt::Key_End, Qt::NoModifier, "1,3"},
        {"past the last row's last cell: a new row", Qt::Key_Tab, Qt::NoModifier, "2,0"},
        {"", Qt::Key_End, Qt::NoModifier, "2,3"},
        {"past the untouched new row's last cell: its first", Qt::Key_Tab, Qt::NoModifier, "2,0"},
        {"before it: the new row goes", Qt::Key_Tab, Qt::ShiftModifier, "1,3"},
        {"", Qt::Key_Home, Qt::ControlModifier, "0,3"},
        {"", Qt::Key_Home, Qt::NoModifier, "0,0"},
        {"before the first row's first cell: its last", Qt::Key_Tab, Qt::ShiftModifier, "0,3"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        Key(step.key, step.modifiers);
        EXPECT_EQ(Cell(), QString::fromLatin1(step.cell));
        EXPECT_TRUE(grid_->Focused());
    }
    // Only two rows remain, because the untouched new row was not kept.
    EXPECT_EQ(DataSet().RowCount(), 2);
    // Every move to another row is announced as a scroll; the one marked insert comes from the new
    // row.
    EXPECT_EQ(form_->events,
              QStringList({"scroll:browse", "scroll:browse", "scroll:browse", "scroll:browse",
                           "scroll:browse", "scroll:insert", "scroll:browse", "scroll:browse"}));
}

TEST_F(DBGridCellsTest, ArrowsHomeAndEndChooseTheColumnWhileTheEditorIsClosed) {
    AddRows(1);
    Show();
    const Step steps[] = {
        {"Right", Qt::Key_Right, Qt::NoModifier, "0,1"},
        {"Right", Qt::Key_Right, Qt::NoModifier, "0,2"},
        {"Right", Qt::Key_Right, Qt::NoModifier, "0,3"},
        {"Right at the last column stays", Qt::Key_Right, Qt::NoModifier, "0,3"},
        {"Left", Qt::Key_Left, Qt::NoModifier, "0,2"},
        {"Home", Qt::Key_Home, Qt::NoModifier, "0,0"},
        {"Left at the first column stays", Qt::Key_Left, Qt::NoModifier, "0,0"},
        {"End", Qt::Key_End, Qt::NoModifier, "0,3"},
        {"Ctrl+Left", Qt::Key_Left, Qt::ControlModifier, "0,0"},
        {"Ctrl+Right", Qt::Key_Right, Qt::ControlModifier, "0,3"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        Key(step.key, step.modifiers);
        EXPECT_EQ(Cell(), QString::fromLatin1(step.cell));
    }
    // In the open editor they move the cursor in the text.
    Key(Qt::Key_Left);
    Key(Qt::Key_F2);
    Key(Qt::Key_F2);
    Key(Qt::Key_Home);
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    Key(Qt::Key_Left);
    // From Home, Right, Right and Left leave the cursor at 1; End puts it at 7, the length of
    // "Linha 1". The cell stays 0,2 and the row is not edited.
    EXPECT_EQ(grid_->InplaceEditor()->cursorPosition(), 1);
    Key(Qt::Key_End);
    EXPECT_EQ(grid_->InplaceEditor()->cursorPosition(), 7);
    EXPECT_EQ(Cell(), QStringLiteral("0,2"));
    EXPECT_TRUE(EditorShown());
    EXPECT_EQ(State(), QStringLiteral("browse"));
}

TEST_F(DBGridCellsTest, TheEditorOpensOnTypingF2ADoubleClickOrAClickOnTheCurrentCell) {
    AddRows(2);
    Show();
    // Two Rights reach column 2, the Obs cell of row 0.
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    EXPECT_FALSE(EditorShown());
    // A character: the editor opens with it in place of the text, and the row is edited.
    Type(QStringLiteral("x"));
    EXPECT_TRUE(EditorShown());
    EXPECT_EQ(Focus(), grid_->InplaceEditor());
    // CellRect takes the column first and then the row, the reverse of Cell()'s text.
    EXPECT_EQ(grid_->InplaceEditor()->geometry(), grid_->CellRect(2, 0));
    EXPECT_EQ(EditorText(), QStringLiteral("x"));
    EXPECT_EQ(State(), QStringLiteral("edit"));
    // The first Esc drops the typed text and closes the editor; the second takes back the row's
    // edit, and the focus returns to the grid widget.
    Key(Qt::Key_Escape);
    Key(Qt::Key_Escape);
    EXPECT_FALSE(EditorShown());
    EXPECT_EQ(Focus(), grid_->Widget());

    // F2: the whole text selected, the row not edited yet; F2 again: the cursor at the end.
    Key(Qt::Key_F2);
    EXPECT_TRUE(EditorShown());
    EXPECT_EQ(grid_->InplaceEditor()->selectedText(), QStringLiteral("Linha 1"));
    EXPECT_EQ(State(), QStringLiteral("browse"));
    Key(Qt::Key_F2);
    EXPECT_FALSE(grid_->InplaceEditor()->hasSelectedText());
    Type(QStringLiteral("!"));
    EXPECT_EQ(EditorText(), QStringLiteral("Linha 1!"));
    Key(Qt::Key_Escape);
    Key(Qt::Key_Escape);

    // A double-click on another cell makes it current and opens it.
    DoubleClickCell(1, 1);
    EXPECT_EQ(Cell(), QStringLiteral("1,1"));
    EXPECT_TRUE(EditorShown());
    EXPECT_EQ(EditorText(), QStringLiteral("02:00"));
    EXPECT_EQ(State(), QStringLiteral("browse"));
    // A click on another cell closes it; a click on the current cell opens it.
    ClickCell(3, 1);
    EXPECT_FALSE(EditorShown());
    EXPECT_EQ(Cell(), QStringLiteral("1,3"));
    ClickCell(3, 1);
    EXPECT_TRUE(EditorShown());
    EXPECT_EQ(EditorText(), QStringLiteral("True"));
    // Only the double-click moved to another row, so there is a single scroll and no store.
    EXPECT_EQ(form_->events, QStringList({"scroll:browse"}));
}

TEST_F(DBGridCellsTest, TheTextReachesTheFieldWhenTheEditorLeavesItsCellOrTheDatasetAsks) {
    const int number = AddRows(1)[0];
    const struct {
        const char* what;
        std::function<void()> leave;
        bool stored;
    } cases[] = {
        {"Tab", [] { Key(Qt::Key_Tab); }, false},
        {"Shift+Tab", [] { Key(Qt::Key_Tab, Qt::ShiftModifier); }, false},
        {"a click on another cell of the row", [this] { ClickCell(0, 0); }, false},
        {"a click on a title", [this] { ClickCell(0, -1); }, false},
        {"the grid losing the focus", [this] { FocusOn(hora_); }, false},
        {"Down", [] { Key(Qt::Key_Down); }, true},
        {"a store asked from elsewhere", [this] { DataSet().Post(); }, true},
        {"a new row asked from elsewhere", [this] { DataSet().Append(); }, true},
    };
    Show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case resets Obs in the file and reopens the list, so a text stored by an earlier
        // case does not carry over.
        DataSet().Close();
        db_.Exec(QStringLiteral("UPDATE agenda_pessoal SET Obs = 'Linha 1'"));
        DataSet().Open();
        FocusGrid();
        // Home, Right and Right reach the Obs column; two F2 presses leave the cursor at the end,
        // so " geral" is appended.
        Key(Qt::Key_Home);
        Key(Qt::Key_Right);
        Key(Qt::Key_Right);
        Key(Qt::Key_F2);
        Key(Qt::Key_F2);
        Type(QStringLiteral(" geral"));
        EXPECT_EQ(Field("Obs")->AsString(), QStringLiteral("Linha 1")) << "not yet";
        c.leave();
        // Leaving the cell within the row hands the text to the field and keeps the row in edit;
        // moving to another row, or a store or append asked of the dataset, also stores it.
        if (c.stored) {
            EXPECT_EQ(Stored(number, "Obs"), QStringLiteral("Linha 1 geral"));
        } else {
            EXPECT_EQ(Field("Obs")->AsString(), QStringLiteral("Linha 1 geral"));
            EXPECT_EQ(State(), QStringLiteral("edit"));
            EXPECT_EQ(Stored(number, "Obs"), QStringLiteral("Linha 1"));
        }
    }
}

// Types a text into the current cell over its text (empty: erases it) and hands it over by
// going back a cell; the boxes shown.
std::vector<SeenBox> EnterInCell(const QString& text) {
    // Collects the message boxes shown while it exists; Seen returns them.
    BoxAnswerer answerer;
    // F2 opens the editor with the cell's text selected, so the typed text, or Delete, replaces
    // all of it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    if (text.isEmpty())
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    else
        QTest::keyClicks(QApplication::focusWidget(), text);
    // Going back a cell hands the text over; when the text is taken, the current cell ends one
    // column to the left.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    return answerer.Seen();
}

TEST_F(DBGridCellsTest, AnAtivadoCellTakesAnyBeginningOfTrueOrFalse) {
    const struct {
        const char* text;
        const char* value;  // the field's text afterwards; nullptr: refused
    } cases[] = {
        {"t", "True"},    {"F", "False"}, {"tr", "True"},   {"FALSE", "False"}, {"fA", "False"},
        {"TRUE", "True"}, {"", ""},       {"sim", nullptr}, {"truer", nullptr},
    };
    AddRow(QStringLiteral("45000, '10:00', 'Linha', 1"));
    Show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // End puts the current cell on ativado, column 3; a good text then leaves the current cell
        // on column 2.
        Key(Qt::Key_End);
        const std::vector<SeenBox> seen = EnterInCell(QString::fromLatin1(c.text));
        if (c.value) {
            EXPECT_TRUE(seen.empty());
            EXPECT_EQ(Field("ativado")->AsString(), QString::fromLatin1(c.value));
            // An empty text sets the field to null, whose text is empty.
            EXPECT_EQ(Field("ativado")->IsNull(), !*c.value);
            EXPECT_EQ(Cell(), QStringLiteral("0,2"));
        } else {
            ASSERT_EQ(seen.size(), 1u);
            // No full stop after the closing quote (the error display's rule).
            EXPECT_EQ(seen[0].text,
                      QStringLiteral("'%1' is not a valid boolean value for field 'ativado'")
                          .arg(QString::fromLatin1(c.text)));
            EXPECT_EQ(seen[0].icon, QMessageBox::Critical);
            Reactivate();
            // The editor stays on the cell with the text.
            EXPECT_EQ(Cell(), QStringLiteral("0,3"));
            EXPECT_TRUE(EditorShown());
            EXPECT_EQ(Focus(), grid_->InplaceEditor());
            EXPECT_EQ(EditorText(), QString::fromLatin1(c.text));
            // This Esc drops the refused text and closes the editor; the Esc below takes back the
            // row's edit, so every case starts from browse.
            Key(Qt::Key_Escape);
        }
        Key(Qt::Key_Escape);
        EXPECT_EQ(State(), QStringLiteral("browse"));
    }
    // Every change was taken back, so the file still holds 1.
    EXPECT_EQ(db_.Query(QStringLiteral("SELECT ativado FROM agenda_pessoal")), QStringLiteral("1"));
}

TEST_F(DBGridCellsTest, ADataCellTakesADateAndTimeAndRefusesOtherText) {
    const struct {
        const char* text;
        const char* shown;  // nullptr: refused
    } cases[] = {
        {"25/12/24", "25/12/24"},
        {"25/12/2024 10:30", "25/12/24 10:30:00"},
        {"1/2/3", "01/02/03"},
        {"  7/8/05  ", "07/08/05"},
        {"", ""},
        {"31/02/24", nullptr},
        {"amanhã", nullptr},
        {"25/12/24 25:00", nullptr},
    };
    AddRow(QStringLiteral("45000, '10:00', 'Linha', 1"));
    Show();
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        // Home puts the current cell on Data, column 0; F2 and Delete empty the editor before the
        // text is typed.
        Key(Qt::Key_Home);
        BoxAnswerer answerer;
        Key(Qt::Key_F2);
        Key(Qt::Key_Delete);
        Type(text);
        Key(Qt::Key_Tab);
        if (c.shown) {
            EXPECT_TRUE(answerer.Seen().empty());
            // A date with a time is shown with seconds, a date alone without a time; surrounding
            // spaces are dropped and short parts are padded, so "1/2/3" shows as 01/02/03.
            EXPECT_EQ(grid_->CellText(0, 0), QString::fromLatin1(c.shown));
            EXPECT_EQ(Cell(), QStringLiteral("0,1"));
        } else {
            ASSERT_EQ(answerer.Seen().size(), 1u);
            // Unlike the boolean message, this one ends with a full stop.
            EXPECT_EQ(answerer.Seen()[0].text,
                      QStringLiteral("'%1' is not a valid date and time.").arg(text));
            Reactivate();
            EXPECT_EQ(Cell(), QStringLiteral("0,0"));
            EXPECT_TRUE(EditorShown());
            EXPECT_EQ(EditorText(), text);
            Key(Qt::Key_Escape);
        }
        Key(Qt::Key_Escape);
    }
}

TEST_F(DBGridCellsTest, TheHoraCellTypesThroughTheMask) {
    const struct {
        const char* name;
        const char* keys;
        const char* shownWhileTyping;
        const char* field;
        int refused;
    } cases[] = {
        {"four digits", "1030", "10:30", "10:30", 0},
        {"with its separator", "10:30", "10:30", "10:30", 0},
        {"the hour only", "9", "9_:__", "9 :  ", 0},
        {"the separator moves past itself", "9:3", "9_:3_", "9 :3 ", 0},
        {"letters and signs are refused", "1a-0x30", "10:30", "10:30", 3},
        {"a fifth digit has no place", "10309", "10:30", "10:30", 1},
    };
    AddRow(QStringLiteral("45000, '08:15', 'Linha', 1"));
    Show();
    int refused = 0;
    grid_->InplaceEditor()->Refused = [&refused] { ++refused; };
    // Right moves to Hora; F2 shows its text 08:15, and Esc closes the editor untouched before the
    // cases start.
    Key(Qt::Key_Right);
    Key(Qt::Key_F2);
    EXPECT_EQ(EditorText(), QStringLiteral("08:15"));
    Key(Qt::Key_Escape);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        refused = 0;
        // The first key opens the editor on an empty mask; while typing, the empty places show
        // '_', which the field receives as spaces.
        Type(QString::fromLatin1(c.keys));
        EXPECT_EQ(EditorText(), QString::fromLatin1(c.shownWhileTyping));
        EXPECT_EQ(refused, c.refused);
        Key(Qt::Key_Tab);
        EXPECT_EQ(Field("Hora")->AsString(), QString::fromLatin1(c.field));
        EXPECT_EQ(grid_->CellText(1, 0), QString::fromLatin1(c.field));
        // Tab already closed the editor, so this Esc takes back the row's change and returns Hora
        // to 08:15; Left then goes back from column 2 to Hora.
        Key(Qt::Key_Escape);
        EXPECT_EQ(Field("Hora")->AsString(), QStringLiteral("08:15"));
        Key(Qt::Key_Left);
    }
}

TEST_F(DBGridCellsTest, EscDropsTheEditorsTextFirstThenTheRowsChange) {
    const int number = AddRows(1)[0];
    Show();
    // A stored row: the text, then the edit.
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    // A typed character on the Obs cell opens the editor and starts editing the stored row.
    Type(QStringLiteral("Outra"));
    Key(Qt::Key_Escape);
    EXPECT_FALSE(EditorShown());
    EXPECT_EQ(grid_->CellText(2, 0), QStringLiteral("Linha 1"));
    EXPECT_EQ(State(), QStringLiteral("edit"));
    Key(Qt::Key_Escape);
    EXPECT_EQ(State(), QStringLiteral("browse"));
    // Handed over already: Esc takes the row's change back.
    Type(QStringLiteral("Outra"));
    Key(Qt::Key_Tab);
    EXPECT_EQ(grid_->CellText(2, 0), QStringLiteral("Outra"));
    Key(Qt::Key_Escape);
    EXPECT_EQ(grid_->CellText(2, 0), QStringLiteral("Linha 1"));
    EXPECT_EQ(State(), QStringLiteral("browse"));
    // A new row: the text, then the row itself.
    Key(Qt::Key_Down);
    Key(Qt::Key_Left);
    Type(QStringLiteral("Nova"));
    Key(Qt::Key_Escape);
    EXPECT_EQ(State(), QStringLiteral("insert"));
    // Rows joins each row's cells with '|' and the rows with "; "; the new row is still all empty,
    // because "Nova" was dropped.
    EXPECT_EQ(Rows(), QStringLiteral("%1|01:00|Linha 1|True; |||").arg(grid_->CellText(0, 0)));
    form_->events.clear();
    Key(Qt::Key_Escape);
    EXPECT_EQ(State(), QStringLiteral("browse"));
    EXPECT_EQ(DataSet().RowCount(), 1);
    // Cancelling the new row is announced as one scroll, and nothing was stored: the file keeps
    // one row with its old Obs.
    EXPECT_EQ(form_->events, QStringList({"scroll:insert"}));
    EXPECT_EQ(Stored(number, "Obs"), QStringLiteral("Linha 1"));
    EXPECT_EQ(db_.Query(QStringLiteral("SELECT count(*) FROM agenda_pessoal")),
              QStringLiteral("1"));
}

TEST_F(DBGridCellsTest, RowsTypedInTheGridReachTheDatabaseFile) {
    Show();
    // In the empty list, typing in the first cell starts a new row; each Tab hands the cell's text
    // over and moves right.
    Type(QStringLiteral("25/12/2024 10:30"));
    Key(Qt::Key_Tab);
    Type(QStringLiteral("1030"));
    Key(Qt::Key_Tab);
    Type(QStringLiteral("Dentista"));
    Key(Qt::Key_Tab);
    Type(QStringLiteral("f"));
    // Nothing is stored while the row is still being typed, up to its last cell.
    EXPECT_EQ(db_.Appointments(), QString());
    // Tab past the last cell stores the row and moves to a new one; the typed 25/12/2024 10:30 is
    // stored as 45651.4375, and "f" as 0.
    Key(Qt::Key_Tab);
    EXPECT_EQ(Cell(), QStringLiteral("1,0"));
    EXPECT_EQ(db_.Appointments(), QStringLiteral("1|45651.4375|10:30|Dentista|0"));
    Type(QStringLiteral("26/12/24"));
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab);
    Type(QStringLiteral("Sem hora"));
    // Up leaves the second row and stores it with no Hora; its ativado is stored as 1 without
    // having been typed.
    Key(Qt::Key_Up);
    // Changed in place: only what was written goes.
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    Type(QStringLiteral("0915"));
    // Down leaves the first row, storing only the Hora change as an edit, and moves to row 1,
    // column 1.
    Key(Qt::Key_Down);
    EXPECT_EQ(db_.Appointments(), QStringLiteral("1|45651.4375|09:15|Dentista|0; "
                                                 "2|45652|null|Sem hora|1"));
    EXPECT_EQ(Cell(), QStringLiteral("1,1"));
    // Each store is announced with the state it was made in: insert for the two new rows, edit for
    // the change in place.
    EXPECT_EQ(form_->events,
              QStringList({"scroll:browse", "post:insert", "scroll:browse", "scroll:browse",
                           "post:insert", "scroll:browse", "post:edit", "scroll:browse"}));
}

}  // namespace
