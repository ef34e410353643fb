// Stored rows edited and deleted in the consultation window's panel grid: a changed row is
// stored through the store check before the cursor leaves it (ativado set on every store),
// Ctrl+Delete deletes at once after storing the row's changes, a refused store stops
// whatever asked for it, the thumb stores an edited row even unchanged, and the list is
// neither read nor sorted again until the next day reload.
#include "BoxAnswerer.h"
#include "ConsultationFixture.h"
#include "FileAccess.h"
#include "FileFaults.h"
#include "db/DataSet.h"
#include "vcl/Application.h"
#include "vcl/MonthView.h"

#include <QFile>
#include <QKeySequence>
#include <QPushButton>
#include <QTest>
#include <ostream>

namespace {

class ConsultationWindowEdit : public ConsultationWindow {
protected:
    // Row i gets 8 July 2005 at 10+i o'clock with hora "10+i:00", so {"a", "b", "c"} lands at
    // 10:00, 11:00 and 12:00 and the list shows them in that order. The numbers come back in the
    // same order, so rows[1] is the second row listed.
    std::vector<int> AddRows(const QStringList& obs, bool ativado = true) {
        std::vector<int> numbers;
        for (int i = 0; i < obs.size(); ++i)
            numbers.push_back(Add(At(2005, 7, 8, 10 + i, 0), QStringLiteral("%1:00").arg(10 + i),
                                  obs[i], ativado));
        return numbers;
    }
    // The Cod_evento of every UPDATE the table has seen.
    QString Updated() const {
        // Ordering by rowid keeps the updates in the order they were recorded. A test that
        // compares this with one row's number therefore expects exactly one UPDATE so far.
        return db_->Query(QStringLiteral("SELECT Cod_evento FROM stores ORDER BY rowid"));
    }
};

// Down moves from a to b, so the Ctrl+Delete takes b and the cursor lands on the row after it, c.
TEST_F(ConsultationWindowEdit, CtrlDeleteDeletesTheCurrentRowAtOnce) {
    AddRows({"a", "b", "c"});
    Show();
    FocusGrid();
    Key(Qt::Key_Down);
    BoxAnswerer answerer;
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(answerer.Seen().empty()) << "no confirmation";
    EXPECT_EQ(ListedObs(), QStringList({"a", "c"}));
    EXPECT_EQ(form_->ADOagendaObs->AsString(), QStringLiteral("c"));
    // Each stored row reads date and time, hora, obs and ativado. Only b has gone from the table,
    // not just from the list.
    EXPECT_EQ(Stored(),
              QStringList({"08/07/2005 10:00:00|10:00|a|1", "08/07/2005 12:00:00|12:00|c|1"}));
    // End goes to c. The first Ctrl+Delete takes c, the second takes a, which leaves the table and
    // list empty with the focus still on the grid.
    Key(Qt::Key_End);
    Key(Qt::Key_Delete, Qt::ControlModifier);
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(ListedObs().isEmpty());
    EXPECT_EQ(RowCount(), 0);
    EXPECT_TRUE(form_->DBCtrlGrid1->Focused());
    EXPECT_TRUE(answerer.Seen().empty());
}

TEST_F(ConsultationWindowEdit, DeleteWithoutCtrlOrInAControlDeletesNoRow) {
    AddRows({"a b"});
    Show();
    FocusGrid();
    // Plain Delete in the grid leaves the dataset browsing: no row is deleted and none goes into
    // editing.
    Key(Qt::Key_Delete);
    EXPECT_EQ(ListedObs(), QStringList{"a b"});
    EXPECT_EQ(State(), TDataSetState::dsBrowse);
    // In the row's text, Ctrl+Delete is the edit's own: the next word goes.
    ClickInPanel(0, form_->DBEdit2, QPoint(1, 9));
    // The click at x=1 puts the cursor before "a", so the edit's Ctrl+Delete removes "a " and
    // leaves "b". That change puts the row into editing.
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(form_->DBEdit2->Text(), QStringLiteral("b"));
    EXPECT_EQ(State(), TDataSetState::dsEdit);
    EXPECT_EQ(RowCount(), 1);
}

TEST_F(ConsultationWindowEdit, CtrlDeleteStoresTheRowsChangesFirst) {
    const std::vector<int> rows = AddRows({"a", "b"});
    Show();
    ClickInPanel(1, form_->DBEdit1);
    // Typing "0945" over row b's time makes it pending, and F2 gives the focus back to the grid,
    // where Ctrl+Delete is the grid's.
    Type(QStringLiteral("0945"));
    Key(Qt::Key_F2);
    ASSERT_EQ(State(), TDataSetState::dsEdit);
    BoxAnswerer answerer;
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(answerer.Seen().empty());
    // Exactly one UPDATE, on b, precedes the deletion, which is why only a is left stored.
    EXPECT_EQ(Updated(), QString::number(rows[1])) << "stored, then deleted";
    EXPECT_EQ(Stored(), QStringList{"08/07/2005 10:00:00|10:00|a|1"});
    EXPECT_EQ(ListedObs(), QStringList{"a"});
    EXPECT_EQ(State(), TDataSetState::dsBrowse);
}

// The only row is on the next day, so the day shown lists nothing and Ctrl+Delete has no row to
// act on.
TEST_F(ConsultationWindowEdit, CtrlDeleteOnAnEmptyListShowsTheErrorAndChangesNothing) {
    Add(At(2005, 7, 9, 10, 0), QStringLiteral("10:00"), QStringLiteral("amanhã"));
    Show();
    FocusGrid();
    BoxAnswerer answerer;
    Key(Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(answerer.Seen().size(), 1u);
    const SeenBox& box = answerer.Seen()[0];
    EXPECT_EQ(box.text,
              QStringLiteral("ADOagenda: Cannot perform this operation on an empty dataset."));
    EXPECT_EQ(box.caption, QStringLiteral("Pravena - Alerta"));
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.buttons, QStringList{QStringLiteral("OK")});
    EXPECT_EQ(State(), TDataSetState::dsBrowse);
    EXPECT_TRUE(form_->ADOagenda->Active());
    EXPECT_TRUE(Listed().isEmpty());
    // The row on the other day is untouched and the dataset stays open.
    EXPECT_EQ(RowCount(), 1);
    EXPECT_EQ(Stores(), 0);
}

// What asks for the store of an edited row whose time the store check refuses.
enum class Ask { CtrlDelete, Down, ClickOnAnotherRow, ThumbBetweenTheEnds, Sair };

// One refused store, named for the parameterized test name.
struct RefusedCase {
    const char* name;
    Ask ask;
    const char* hora;  // typed over the row's time
    const char* message;
    QMessageBox::Icon icon;
};

// GoogleTest prints a parameter with this overload, so a failure names the case instead of dumping
// its bytes.
void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

const char kInvalid[] = "A hora informada é inválida";

// "2500" has an hour past 23 and "1260" has 60 minutes. Both are refused by the check with no
// icon. The 24:00 case gets past the check and fails later, with a Critical box.
const RefusedCase kRefused[] = {
    {"CtrlDelete", Ask::CtrlDelete, "2500", kInvalid, QMessageBox::NoIcon},
    {"Down", Ask::Down, "1260", kInvalid, QMessageBox::NoIcon},
    {"ClickOnAnotherRow", Ask::ClickOnAnotherRow, "2500", kInvalid, QMessageBox::NoIcon},
    {"ThumbBetweenTheEnds", Ask::ThumbBetweenTheEnds, "2500", kInvalid, QMessageBox::NoIcon},
    {"Sair", Ask::Sair, "2500", kInvalid, QMessageBox::NoIcon},
    // A time that passes the check but not the conversion: the default error display.
    {"CtrlDeleteAt24", Ask::CtrlDelete, "2400", "'08/07/05 24:00' is not a valid date and time.",
     QMessageBox::Critical},
};

class ConsultationWindowRefusedStore : public ConsultationWindowEdit,
                                       public testing::WithParamInterface<RefusedCase> {};

TEST_P(ConsultationWindowRefusedStore, StopsWhatAskedForItAndLeavesTheRowPending) {
    const RefusedCase& c = GetParam();
    AddRows({"a", "b", "c", "d", "e"});
    Show();
    // The bad time goes into row 1's time control. The "!" then goes into the same row's text, so
    // the row carries two changes when the store is asked for.
    ClickInPanel(1, form_->DBEdit1);
    Type(QString::fromLatin1(c.hora));
    ClickInPanel(1, form_->DBEdit2, QPoint(300, 9));
    Type(QStringLiteral("!"));
    // Down and Ctrl+Delete act as grid keys only, so F2 first returns the focus to the grid. The
    // clicks, the thumb and Sair need no such step.
    if (c.ask == Ask::CtrlDelete || c.ask == Ask::Down) Key(Qt::Key_F2);
    BoxAnswerer answerer;
    switch (c.ask) {
        case Ask::CtrlDelete:
            Key(Qt::Key_Delete, Qt::ControlModifier);
            break;
        case Ask::Down:
            Key(Qt::Key_Down);
            break;
        case Ask::ClickOnAnotherRow:
            ClickInPanel(3, form_->DBEdit2);
            break;
        case Ask::ThumbBetweenTheEnds:
            DragThumbTo(3);
            break;
        case Ask::Sair:
            QTest::mouseClick(form_->btSair->Button(), Qt::LeftButton, Qt::NoModifier,
                              QPoint(20, 20));
            break;
    }
    // The box may come after the action returns, so the wait polls for it. The extra event pass
    // lets a second box surface before the count.
    ASSERT_TRUE(WaitUntil([&] { return !answerer.Seen().empty(); }));
    QApplication::processEvents();
    ASSERT_EQ(answerer.Seen().size(), 1u) << "the refusal alone";
    const SeenBox& box = answerer.Seen()[0];
    EXPECT_EQ(box.text, QString::fromUtf8(c.message));
    EXPECT_EQ(box.caption, QStringLiteral("Pravena - Alerta"));
    EXPECT_EQ(box.icon, c.icon);
    EXPECT_EQ(box.buttons, QStringList{QStringLiteral("OK")});

    // After the Sair case especially, the window must still be open: the refusal stops the close.
    EXPECT_TRUE(form_->Widget()->isVisible());
    EXPECT_EQ(State(), TDataSetState::dsEdit);
    EXPECT_EQ(Current(), 1) << "the cursor did not move";
    // The time control keeps the digits as typed with a colon after the hour, so "2500" shows
    // "25:00".
    EXPECT_EQ(form_->ADOagendaHora->AsString(),
              QStringLiteral("%1:%2").arg(QString::fromLatin1(c.hora).left(2),
                                          QString::fromLatin1(c.hora).mid(2)));
    EXPECT_EQ(ListedObs(), QStringList({"a", "b!", "c", "d", "e"})) << "nothing deleted";
    EXPECT_EQ(RowCount(), 5);
    EXPECT_EQ(Stores(), 0);
}

INSTANTIATE_TEST_SUITE_P(Asks, ConsultationWindowRefusedStore, testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConsultationWindowEdit, ARefusedDeletionGoesThroughOnceTheTimeIsCorrected) {
    const std::vector<int> rows = AddRows({"a", "b"});
    Show();
    ClickInPanel(1, form_->DBEdit1);
    // The same refused time as the CtrlDelete case, this time followed by a correction.
    Type(QStringLiteral("2500"));
    Key(Qt::Key_F2);
    {
        BoxAnswerer answerer;
        Key(Qt::Key_Delete, Qt::ControlModifier);
        ASSERT_EQ(answerer.Seen().size(), 1u);
    }
    // Back to the window after the box, as the window manager gives it back: no
    // activation, the row still pending with its input.
    Reactivate();
    ASSERT_EQ(RowCount(), 2);
    EXPECT_EQ(State(), TDataSetState::dsEdit);
    EXPECT_EQ(form_->DBEdit1->Text(), QStringLiteral("25:00"));
    ClickInPanel(1, form_->DBEdit1);
    // With "23:45" the check passes. The same Ctrl+Delete now stores b once and deletes it, and
    // the refused attempt left no UPDATE behind.
    Type(QStringLiteral("2345"));
    Key(Qt::Key_F2);
    BoxAnswerer answerer;
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(answerer.Seen().empty());
    EXPECT_EQ(Updated(), QString::number(rows[1]));
    EXPECT_EQ(ListedObs(), QStringList{"a"});
    EXPECT_EQ(RowCount(), 1);
}

TEST_F(ConsultationWindowEdit, EscDropsAnEditedRowsChangesInTheGridOrInAControl) {
    AddRows({"a", "b"});
    Show();
    // The first pass presses Esc from the grid after F2, the second from inside the text control.
    // Both must end browsing with the change gone.
    for (bool inGrid : {true, false}) {
        SCOPED_TRACE(inGrid ? "in the grid" : "in the control");
        ClickInPanel(0, form_->DBEdit2, QPoint(300, 9));
        Type(QStringLiteral("!"));
        if (inGrid) Key(Qt::Key_F2);
        Key(Qt::Key_Escape);
        EXPECT_EQ(State(), TDataSetState::dsBrowse);
        EXPECT_EQ(ListedObs(), QStringList({"a", "b"}));
        EXPECT_TRUE(WaitFocused(form_->DBCtrlGrid1));
    }
    // Down after the cancels must store nothing, since no row is pending.
    Key(Qt::Key_Down);
    EXPECT_EQ(Stores(), 0);
}

TEST_F(ConsultationWindowEdit, EnterOrF2InAControlGoesBackToTheGridWithTheRowPending) {
    AddRows({"a", "b"});
    Show();
    // Each pass types one more "!" into row a without any store in between, so the text ends as
    // "a!!".
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_F2}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        ClickInPanel(0, form_->DBEdit2, QPoint(300, 9));
        Type(QStringLiteral("!"));
        Key(key);
        EXPECT_TRUE(WaitFocused(form_->DBCtrlGrid1));
        EXPECT_EQ(State(), TDataSetState::dsEdit);
        EXPECT_EQ(Stores(), 0);
    }
    EXPECT_EQ(ListedObs(), QStringList({"a!!", "b"}));
}

TEST_F(ConsultationWindowEdit, ADayPickedFromTheDropDownIsStoredWithTheRowsTime) {
    AddRows({"a", "b"});
    Show();
    TDBDateEdit* date = form_->DBDateEdit1;
    // The click 6 pixels inside the right edge opens the control's drop-down calendar.
    ClickInPanel(0, date, QPoint(date->Width() - 6, 9));
    ASSERT_TRUE(date->DroppedDown());
    TMonthView* calendar = date->Calendar();
    QTest::mouseClick(calendar, Qt::LeftButton, Qt::NoModifier,
                      calendar->DayRect(Day(2005, 7, 20)).center());
    EXPECT_FALSE(date->DroppedDown());
    EXPECT_EQ(State(), TDataSetState::dsEdit);
    EXPECT_TRUE(form_->Active()) << "the drop-down is no window of the program's";
    // Moving to row 1 is what stores row a. The date becomes 20 July while the time stays 10:00.
    ClickInPanel(1, form_->DBEdit2);
    EXPECT_EQ(Stored(),
              QStringList({"20/07/2005 10:00:00|10:00|a|1", "08/07/2005 11:00:00|11:00|b|1"}));
    // The list still shows a on this day, because it is not read again until the next day reload.
    EXPECT_EQ(ListedObs(), QStringList({"a", "b"}));
}

TEST_F(ConsultationWindowEdit, UntickingAtivadoAndMovingOnStoresTheRowActiveAgain) {
    const std::vector<int> rows = AddRows({"a", "b"});
    Show();
    // The click at (58, 8) untoggles the check box and puts row a into editing.
    ClickInPanel(0, form_->DBCheckBox1, QPoint(58, 8));
    ASSERT_EQ(form_->DBCheckBox1->State(), cbUnchecked);
    ASSERT_EQ(State(), TDataSetState::dsEdit);
    ClickInPanel(1, form_->DBEdit2);
    // One UPDATE on a, yet the stored ativado is true: every store sets it.
    EXPECT_EQ(Updated(), QString::number(rows[0]));
    EXPECT_TRUE(Row(rows[0]).ativado);
    EXPECT_EQ(Current(), 1);
    // Back on it, the box shows what was stored.
    ClickInPanel(0, form_->DBEdit2);
    EXPECT_EQ(form_->DBCheckBox1->State(), cbChecked);
}

TEST_F(ConsultationWindowEdit, ARowAnAlertMarkedAsReadIsStoredActiveWhenEdited) {
    // Both rows are added with ativado false.
    const std::vector<int> rows = AddRows({"a", "b"}, false);
    Show();
    EXPECT_EQ(form_->DBCheckBox1->State(), cbUnchecked);
    ClickInPanel(0, form_->DBEdit1);
    Type(QStringLiteral("0930"));
    Key(Qt::Key_F2);
    Key(Qt::Key_Down);
    // Only a was edited, so only a comes back active, at 09:30. b keeps 0.
    EXPECT_EQ(Stored(),
              QStringList({"08/07/2005 09:30:00|09:30|a|1", "08/07/2005 11:00:00|11:00|b|0"}));
}

TEST_F(ConsultationWindowEdit, AStoredRowStaysWhereItWasUntilTheNextReload) {
    const std::vector<int> rows = AddRows({"a", "b", "c"});
    Show();
    // a moves after b, b to another day.
    ClickInPanel(0, form_->DBEdit1);
    Type(QStringLiteral("1130"));
    ClickInPanel(1, form_->DBDateEdit1);
    TypeDay(Day(2005, 7, 12));
    ClickInPanel(2, form_->DBEdit2);
    EXPECT_EQ(Stored(),
              QStringList({"08/07/2005 11:30:00|11:30|a|1", "12/07/2005 11:00:00|11:00|b|1",
                           "08/07/2005 12:00:00|12:00|c|1"}));
    // The list keeps its order and keeps b until a calendar click reloads the day.
    EXPECT_EQ(ListedObs(), QStringList({"a", "b", "c"}));
    ClickDay(Day(2005, 7, 8));
    EXPECT_EQ(ListedObs(), QStringList({"a", "c"}));
    ClickDay(Day(2005, 7, 12));
    EXPECT_EQ(ListedObs(), QStringList{"b"});
}

// How the cursor leaves a row put into editing and left unchanged.
enum class Away { Down, ScrollArrowDown, ThumbAtTheBottom, ThumbBetweenTheEnds };

struct UnchangedCase {
    const char* name;
    Away away;
    bool stored;
    const char* currentObs;
};

void PrintTo(const UnchangedCase& c, std::ostream* out) {
    *out << c.name;
}

class ConsultationWindowUnchangedRow : public ConsultationWindowEdit,
                                       public testing::WithParamInterface<UnchangedCase> {};

TEST_P(ConsultationWindowUnchangedRow, OnlyTheThumbBetweenTheEndsStoresIt) {
    const UnchangedCase& c = GetParam();
    // Marked as read by an alert: a store would make it active again.
    const int a = Add(At(2005, 7, 8, 9, 0), QStringLiteral("09:00"), QStringLiteral("a"), false);
    AddRows({"b", "c", "d", "e", "f"});
    Show();
    // Backspace at the start of the text: the row goes into editing, nothing changes.
    ClickInPanel(0, form_->DBEdit2, QPoint(1, 9));
    ASSERT_EQ(form_->DBEdit2->Edit()->cursorPosition(), 0);
    Key(Qt::Key_Backspace);
    ASSERT_EQ(State(), TDataSetState::dsEdit);
    ASSERT_EQ(form_->DBEdit2->Text(), QStringLiteral("a"));
    switch (c.away) {
        case Away::Down:
            Key(Qt::Key_F2);
            Key(Qt::Key_Down);
            break;
        case Away::ScrollArrowDown:
            ClickScrollBar(QStyle::SC_ScrollBarAddLine);
            break;
        case Away::ThumbAtTheBottom:
            // Thumb position 5 is the last row, f, and position 3 lands on d. Of the four moves,
            // only the middle position stores the unchanged row.
            DragThumbTo(5);
            break;
        case Away::ThumbBetweenTheEnds:
            DragThumbTo(3);
            break;
    }
    EXPECT_EQ(State(), TDataSetState::dsBrowse);
    EXPECT_EQ(form_->ADOagendaObs->AsString(), QString::fromLatin1(c.currentObs));
    EXPECT_EQ(Stores(), c.stored ? 1 : 0);
    // A store would set ativado on a, so the flag tells whether a store happened.
    EXPECT_EQ(Row(a).ativado, c.stored);
    EXPECT_EQ(Row(a).obs.toString(), QStringLiteral("a"));
}

INSTANTIATE_TEST_SUITE_P(
    Moves, ConsultationWindowUnchangedRow,
    testing::Values(UnchangedCase{"Down", Away::Down, false, "b"},
                    UnchangedCase{"ScrollArrowDown", Away::ScrollArrowDown, false, "b"},
                    UnchangedCase{"ThumbAtTheBottom", Away::ThumbAtTheBottom, false, "f"},
                    UnchangedCase{"ThumbBetweenTheEnds", Away::ThumbBetweenTheEnds, true, "d"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConsultationWindowEdit, AChangedRowIsStoredByEveryMove) {
    const std::vector<int> rows = AddRows({"a", "b", "c", "d", "e", "f"});
    Show();
    // The moves run in order, each from wherever the previous one left the cursor. Down takes a to
    // b, Up goes back to a, End to f, Home to a, PageDown to e, PageUp to a, and TabPastLast to b.
    const struct {
        const char* name;
        std::function<void()> move;
        const char* currentObs;
    } moves[] = {
        {"Down",
         [this] {
             Key(Qt::Key_F2);
             Key(Qt::Key_Down);
         },
         "b"},
        {"Up",
         [this] {
             Key(Qt::Key_F2);
             Key(Qt::Key_Up);
         },
         "a"},
        {"End",
         [this] {
             Key(Qt::Key_F2);
             Key(Qt::Key_End);
         },
         "f"},
        {"Home",
         [this] {
             Key(Qt::Key_F2);
             Key(Qt::Key_Home);
         },
         "a"},
        {"PageDown",
         [this] {
             Key(Qt::Key_F2);
             Key(Qt::Key_PageDown);
         },
         "e"},
        {"PageUp",
         [this] {
             Key(Qt::Key_F2);
             Key(Qt::Key_PageUp);
         },
         "a"},
        {"TabPastLast",
         [this] {
             // Two tabs from the text control go past the row's last control onto the next row.
             Key(Qt::Key_Tab);
             Key(Qt::Key_Tab);
         },
         "b"},
        {"ScrollPageDown", [this] { ClickScrollBar(QStyle::SC_ScrollBarAddPage); }, "f"},
        {"ThumbBetweenTheEnds", [this] { DragThumbTo(2); }, "c"},
        {"ClickOnAnotherRow", [this] { ClickInPanel(3, form_->DBEdit1); }, "f"},
    };
    int stores = 0;
    for (const auto& m : moves) {
        SCOPED_TRACE(m.name);
        // The focus on the current row's text; a change typed at its end.
        FocusGrid();
        // Return enters the current row's controls and two tabs reach the text control, wherever
        // the cursor now is.
        Key(Qt::Key_Return);
        Key(Qt::Key_Tab);
        Key(Qt::Key_Tab);
        ASSERT_TRUE(WaitFocused(form_->DBEdit2));
        const QString before = form_->DBEdit2->Text();
        Key(Qt::Key_End);
        Type(QStringLiteral("+"));
        m.move();
        // Each move adds exactly one store.
        EXPECT_EQ(Stores(), ++stores);
        EXPECT_EQ(State(), TDataSetState::dsBrowse);
        // The row's letter, with the changes stored on it so far.
        EXPECT_EQ(form_->ADOagendaObs->AsString().left(1), QString::fromLatin1(m.currentObs));
        EXPECT_TRUE(ListedObs().contains(before + QLatin1Char('+')));
    }
}

// The file fails under an edited row: the store that Down asks for shows the provider's
// message while the fault lasts, and once the file is mended the same Down stores the row
// as typed, without another activation.
class ConsultationFileMended : public ConsultationWindowEdit,
                               public testing::WithParamInterface<FileFault> {
protected:
    // The mode is restored before the base teardown so that a fault which changed the file's mode
    // does not outlive the test.
    void TearDown() override {
        ChangeMode(db_->Path(), 0644);
        ConsultationWindowEdit::TearDown();
    }
    WithoutFileOverride noOverride_;
};

TEST_P(ConsultationFileMended, DownStoresTheEditedRow) {
    const FileFault& fault = GetParam();
    // The test goes on only when this member reports itself active.
    ASSERT_TRUE(noOverride_.Active());
    AddRows({"a", "b"});
    // The copy gives the fault's cause and mend steps the file as it was with both rows.
    const QString backup = db_->Folder() + QStringLiteral("/backup.mdb");
    ASSERT_TRUE(QFile::copy(db_->Path(), backup));
    // Some faults are in place before the window opens, others come after it has read the day.
    if (fault.beforeOpen) {
        ASSERT_TRUE(fault.cause(db_->Path(), backup));
    }
    Show();
    if (!fault.beforeOpen) {
        ASSERT_TRUE(fault.cause(db_->Path(), backup));
    }
    ClickInPanel(0, form_->DBEdit2, QPoint(300, 9));
    Type(QStringLiteral("!"));
    Key(Qt::Key_F2);
    // Two attempts show the refusal repeats while the fault lasts, with the row pending and the
    // cursor on row 0 each time.
    for (int attempt = 0; attempt < 2; ++attempt) {
        {
            BoxAnswerer answerer;
            Key(Qt::Key_Down);
            ASSERT_EQ(answerer.Seen().size(), 1u);
            EXPECT_EQ(answerer.Seen()[0].text,
                      QString::fromUtf8(fault.refused).arg(ProgramDatabasePath()));
            EXPECT_EQ(answerer.Seen()[0].icon, QMessageBox::Critical);
        }
        Reactivate();
        EXPECT_EQ(State(), TDataSetState::dsEdit);
        EXPECT_EQ(Current(), 0) << "the cursor did not move";
        EXPECT_EQ(ListedObs(), QStringList({"a!", "b"}));
    }

    // Once the file is mended, the same Down with no further activation stores "a!" and moves on
    // to b.
    ASSERT_TRUE(fault.mend(db_->Path(), backup));
    FocusGrid();
    BoxAnswerer none;
    Key(Qt::Key_Down);
    EXPECT_TRUE(none.Seen().empty());
    EXPECT_EQ(Current(), 1);
    EXPECT_EQ(Stored(),
              QStringList({"08/07/2005 10:00:00|10:00|a!|1", "08/07/2005 11:00:00|11:00|b|1"}));
}

INSTANTIATE_TEST_SUITE_P(Files, ConsultationFileMended, testing::ValuesIn(kFileFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// Another program changes the row being edited: the store finds the row changed and is
// refused, the other program's change stays, and the row stays pending as typed.
TEST_F(ConsultationWindowEdit, ARowAnotherProgramChangedMeanwhileIsNotOverwritten) {
    const std::vector<int> rows = AddRows({"a", "b"});
    Show();
    ClickInPanel(0, form_->DBEdit2, QPoint(300, 9));
    Type(QStringLiteral("!"));
    Key(Qt::Key_F2);
    // Another program moves row a to 16:45 while "a!" is pending in the window.
    Edit(rows[0], At(2005, 7, 8, 16, 45), QStringLiteral("16:45"), QStringLiteral("a"));
    {
        BoxAnswerer answerer;
        Key(Qt::Key_Down);
        ASSERT_EQ(answerer.Seen().size(), 1u);
        EXPECT_EQ(answerer.Seen()[0].text,
                  QStringLiteral("Row cannot be located for updating. Some values may have been "
                                 "changed since it was last read."));
        EXPECT_EQ(answerer.Seen()[0].icon, QMessageBox::Critical);
    }
    // After the box, the row stays pending as typed and the cursor has not moved.
    Reactivate();
    EXPECT_EQ(State(), TDataSetState::dsEdit);
    EXPECT_EQ(Current(), 0);
    EXPECT_EQ(ListedObs(), QStringList({"a!", "b"}));
    // The table keeps the other program's 16:45 for a. The window's "a!" was never written.
    EXPECT_EQ(Stored(),
              QStringList({"08/07/2005 16:45:00|16:45|a|1", "08/07/2005 11:00:00|11:00|b|1"}));
}

}  // namespace
