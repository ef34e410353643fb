// Leaving the consultation window and coming back: "&Sair" stores an edited row before the
// close notice, the close box leaves a pending row pending in the hidden window, a showing
// with no other window of the program in between brings everything back as it was left,
// while a return after an alert window or the entry window is an activation that reloads
// today's list; a database file that cannot be opened, and the program's end.
#include "BoxAnswerer.h"
#include "ConsultationFixture.h"
#include "db/DataSet.h"
#include "monitor/Tolmeras.h"
#include "vcl/Application.h"

#include <QFile>
#include <QPushButton>
#include <QTest>
#include <ostream>

namespace {

// Compared exactly, leading and trailing spaces included.
const QString kNoticeText = QStringLiteral(
    "  A Rezezu Vururev continuará aberta na barra de ícones, ao lado do relógio!  ");
// The caption's 54 leading spaces are part of what must match.
const QString kNoticeCaption =
    QString(54, QLatin1Char(' ')) + QStringLiteral("..:: Informação ::..");

void ExpectNotice(const SeenBox& box) {
    EXPECT_EQ(box.text, kNoticeText);
    EXPECT_EQ(box.caption, kNoticeCaption);
    EXPECT_EQ(box.icon, QMessageBox::Warning);
    EXPECT_EQ(box.buttons, QStringList{QStringLiteral("OK")});
    // Window-modal, so the notice belongs to the consultation window and not to the whole
    // application.
    EXPECT_EQ(box.modality, Qt::WindowModal) << "owned by the window";
}

// A row left pending the way the user leaves it, the focus then on the grid.
enum class Pending { None, ChangedRow, UnchangedRow, TypedNewRow, UntouchedNewRow };

const char* Name(Pending pending) {
    // Indexed by the enum's value, so the order must match the Pending enum.
    const char* names[] = {"None", "ChangedRow", "UnchangedRow", "TypedNewRow", "UntouchedNewRow"};
    return names[static_cast<int>(pending)];
}

// gtest prints parameters through PrintTo, so failures name the case.
void PrintTo(Pending pending, std::ostream* out) {
    *out << Name(pending);
}

class ConsultationWindowLeave : public ConsultationWindow {
protected:
    // Row a of 8 July 2005, marked as read by an alert, and row b.
    void ShowRows() {
        // The final false argument gives a a last stored field of 0 (kA), while b has 1.
        a_ = Add(At(2005, 7, 8, 10, 0), QStringLiteral("10:00"), QStringLiteral("a"), false);
        b_ = Add(At(2005, 7, 8, 11, 0), QStringLiteral("11:00"), QStringLiteral("b"));
        Show();
    }

    void MakePending(Pending pending) {
        // Each case but None ends with F2, after which the focus must be on the grid. The state is
        // then dsInsert for the two new-row cases and dsEdit otherwise. None returns early and
        // stays in browse state.
        switch (pending) {
            case Pending::None:
                FocusGrid();
                return;
            case Pending::ChangedRow:
                // x = 300 puts the caret past the text's end, so "!" is appended to "a".
                ClickInPanel(0, form_->DBEdit2, QPoint(300, 9));
                Type(QStringLiteral("!"));
                break;
            case Pending::UnchangedRow:
                // Backspace with the caret at the start deletes nothing but still puts the row
                // into edit state.
                ClickInPanel(0, form_->DBEdit2, QPoint(1, 9));
                Key(Qt::Key_Backspace);
                break;
            case Pending::TypedNewRow:
                FocusGrid();
                Key(Qt::Key_Insert, Qt::ControlModifier);
                Type(QStringLiteral("1230"));
                Key(Qt::Key_Tab);
                TypeDay(Day(2005, 7, 8));
                Key(Qt::Key_Tab);
                Type(QStringLiteral("novo"));
                break;
            case Pending::UntouchedNewRow:
                FocusGrid();
                Key(Qt::Key_Insert, Qt::ControlModifier);
                break;
        }
        Key(Qt::Key_F2);
        ASSERT_TRUE(WaitFocused(form_->DBCtrlGrid1));
        ASSERT_EQ(State(), pending == Pending::TypedNewRow || pending == Pending::UntouchedNewRow
                               ? TDataSetState::dsInsert
                               : TDataSetState::dsEdit);
    }

    void ClickSair() {
        // A point well inside the button, so the click hits it.
        QTest::mouseClick(form_->btSair->Button(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    }

    int a_ = 0;
    int b_ = 0;
};

// ---- "&Sair"

struct SairCase {
    Pending pending;
    // Every row in Stored's form, in the order Stored returns them.
    QStringList stored;  // every row afterwards
};

void PrintTo(const SairCase& c, std::ostream* out) {
    *out << Name(c.pending);
}

class ConsultationWindowSair : public ConsultationWindowLeave,
                               public testing::WithParamInterface<SairCase> {};

// The row must already be stored when the notice appears, with the window still visible, and the
// dataset must stay open in browse state after the window hides.
TEST_P(ConsultationWindowSair, StoresTheRowThenShowsTheNoticeAndHides) {
    const SairCase& c = GetParam();
    ShowRows();
    ASSERT_NO_FATAL_FAILURE(MakePending(c.pending));
    bool visibleDuringNotice = false;
    QStringList storedAtNotice;
    // The handler runs while the notice is up. It records visibility and the stored rows at that
    // moment, then presses OK.
    BoxAnswerer answerer([&](QMessageBox* box) {
        visibleDuringNotice = form_->Widget()->isVisible();
        storedAtNotice = Stored();
        BoxAnswerer::PressOk(box);
    });
    ClickSair();
    ASSERT_TRUE(WaitUntil([this] { return !form_->Widget()->isVisible(); }));
    ASSERT_EQ(answerer.Seen().size(), 1u);
    ExpectNotice(answerer.Seen()[0]);
    EXPECT_TRUE(visibleDuringNotice);
    EXPECT_EQ(storedAtNotice, c.stored) << "stored before the notice";
    EXPECT_EQ(Stored(), c.stored);
    EXPECT_EQ(State(), TDataSetState::dsBrowse);
    EXPECT_TRUE(form_->ADOagenda->Active()) << "open while hidden";
}

const QString kA = QStringLiteral("08/07/2005 10:00:00|10:00|a|0");
const QString kActiveA = QStringLiteral("08/07/2005 10:00:00|10:00|a|1");
const QString kB = QStringLiteral("08/07/2005 11:00:00|11:00|b|1");

// Instances are named after the Pending value.
INSTANTIATE_TEST_SUITE_P(
    Rows, ConsultationWindowSair,
    testing::Values(SairCase{Pending::None, {kA, kB}},
                    SairCase{Pending::ChangedRow, {"08/07/2005 10:00:00|10:00|a!|1", kB}},
                    // Stored all the same: the store check makes it active again.
                    SairCase{Pending::UnchangedRow, {kActiveA, kB}},
                    SairCase{Pending::TypedNewRow, {kA, kB, "08/07/2005 12:30:00|12:30|novo|1"}},
                    SairCase{Pending::UntouchedNewRow, {kA, kB}}),
    [](const auto& info) { return std::string(Name(info.param.pending)); });

// ---- The close box, and showing the window again

class ConsultationWindowCloseBox : public ConsultationWindowLeave,
                                   public testing::WithParamInterface<Pending> {};

// The close box shows the notice and hides the window, storing or dropping nothing. A showing with
// nothing in between must restore the list, calendar day, caption, state and grid focus. The row
// another program adds is stored but not listed, since no reload happens.
TEST_P(ConsultationWindowCloseBox, LeavesThePendingRowThatTheNextShowingBringsBack) {
    const Pending pending = GetParam();
    Add(At(2005, 7, 9, 10, 0), QStringLiteral("10:00"), QStringLiteral("dia 9"));
    ShowRows();
    // A day chosen and back, so that the calendar's day is the user's.
    ClickDay(Day(2005, 7, 9));
    ClickDay(Day(2005, 7, 8));
    ASSERT_NO_FATAL_FAILURE(MakePending(pending));
    const QStringList listed = Listed();
    const QStringList stored = Stored();
    {
        BoxAnswerer answerer;
        CloseBox();
        ASSERT_EQ(answerer.Seen().size(), 1u);
        ExpectNotice(answerer.Seen()[0]);
    }
    EXPECT_FALSE(form_->Widget()->isVisible());
    EXPECT_EQ(Listed(), listed);
    EXPECT_EQ(Stored(), stored) << "nothing stored or dropped";

    // Another program adds a row meanwhile: no reload, so it does not show.
    Add(At(2005, 7, 8, 9, 0), QStringLiteral("09:00"), QStringLiteral("outro programa"));
    // The clock moves to the next day. A plain showing must still keep the 8th rather than reload
    // today.
    SetNow(At(2005, 7, 9, 9, 0));
    BoxAnswerer answerer;
    Show();
    EXPECT_TRUE(answerer.Seen().empty());
    EXPECT_EQ(Listed(), listed);
    EXPECT_EQ(CalendarDay(), Day(2005, 7, 8));
    EXPECT_EQ(form_->Label7->Caption(), QStringLiteral("Sexta-feira, 8 de Julho de 2005"));
    EXPECT_EQ(State(), pending == Pending::None ? TDataSetState::dsBrowse
                       : pending == Pending::TypedNewRow || pending == Pending::UntouchedNewRow
                           ? TDataSetState::dsInsert
                           : TDataSetState::dsEdit);
    EXPECT_TRUE(WaitFocused(form_->DBCtrlGrid1));
    EXPECT_EQ(Stored(), stored + QStringList{"08/07/2005 09:00:00|09:00|outro programa|1"});
}

// UnchangedRow is left out of these instances.
INSTANTIATE_TEST_SUITE_P(Rows, ConsultationWindowCloseBox,
                         testing::Values(Pending::None, Pending::ChangedRow, Pending::TypedNewRow,
                                         Pending::UntouchedNewRow),
                         [](const auto& info) { return std::string(Name(info.param)); });

// A changed row survives the close box and the next showing, and "&Sair" then stores it.
TEST_F(ConsultationWindowLeave, APendingRowBroughtBackIsStoredBySair) {
    ShowRows();
    ASSERT_NO_FATAL_FAILURE(MakePending(Pending::ChangedRow));
    {
        BoxAnswerer answerer;
        CloseBox();
    }
    Show();
    BoxAnswerer answerer;
    ClickSair();
    ASSERT_TRUE(WaitUntil([this] { return !form_->Widget()->isVisible(); }));
    EXPECT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(Stored(), QStringList({"08/07/2005 10:00:00|10:00|a!|1", kB}));
}

// Alt+S reaches "&Sair" even with the focus inside an edit holding typed text.
TEST_F(ConsultationWindowLeave, AltSPressesSairFromWhereverTheFocusIs) {
    ShowRows();
    ClickInPanel(0, form_->DBEdit2, QPoint(300, 9));
    Type(QStringLiteral("!"));
    BoxAnswerer answerer;
    Key(Qt::Key_S, Qt::AltModifier);
    ASSERT_TRUE(WaitUntil([this] { return !form_->Widget()->isVisible(); }));
    ASSERT_EQ(answerer.Seen().size(), 1u);
    ExpectNotice(answerer.Seen()[0]);
    EXPECT_EQ(Stored(), QStringList({"08/07/2005 10:00:00|10:00|a!|1", kB}));
}

TEST_F(ConsultationWindowLeave, AReturnFromAnotherProgramIsNoActivation) {
    ShowRows();
    ClickInPanel(0, form_->DBEdit2, QPoint(300, 9));
    Type(QStringLiteral("!"));
    SetNow(At(2005, 7, 9, 9, 0));
    // Another program's window takes the focus, then the user comes back.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(WaitUntil([&] { return other.isActiveWindow(); }));
    Reactivate();
    EXPECT_EQ(State(), TDataSetState::dsEdit);
    EXPECT_TRUE(WaitFocused(form_->DBEdit2));
    EXPECT_EQ(form_->DBEdit2->Text(), QStringLiteral("a!"));
    EXPECT_EQ(CalendarDay(), Day(2005, 7, 8));
    EXPECT_EQ(form_->Label7->Caption(), QStringLiteral("Sexta-feira, 8 de Julho de 2005"));
}

TEST_F(ConsultationWindowLeave, TextTypedAndNotHandedOverGoesWithTheActivationToo) {
    // "devido" at 09:00 sorts first, so panel 1 is row a, and the "!" is typed into a.
    Add(At(2005, 7, 8, 9, 0), QStringLiteral("09:00"), QStringLiteral("devido"));
    ShowRows();
    ClickInPanel(1, form_->DBEdit2, QPoint(300, 9));
    Type(QStringLiteral("!"));
    // Five seconds past the 09:00 appointment, so PollOne finds it due and raises its alert.
    SetNow(At(2005, 7, 8, 9, 0, 5));
    ASSERT_NE(PollOne(), nullptr);
    Reactivate();
    EXPECT_EQ(State(), TDataSetState::dsBrowse);
    EXPECT_EQ(ListedObs(), QStringList({"devido", "a", "b"}));
    // The edit shows the first row now, and leaving it stores nothing.
    EXPECT_TRUE(WaitFocused(form_->DBEdit2));
    EXPECT_EQ(form_->DBEdit2->Text(), QStringLiteral("devido"));
    // F2 and two Down moves leave the row that now holds "devido". Stores() must stay 0, because
    // the dropped "!" was not carried over.
    Key(Qt::Key_F2);
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    EXPECT_EQ(Stores(), 0);
    EXPECT_EQ(Row(b_).obs.toString(), QStringLiteral("b"));
}

// What had the program's focus before the return to the window.
enum class Between { AlertWhileHidden, AlertWhileOpen, EntryWhileHidden, EntryWhileOpen };

struct ReturnCase {
    // Names the instance; between and pending form each combination below.
    const char* name;
    Between between;
    Pending pending;
};

void PrintTo(const ReturnCase& c, std::ostream* out) {
    *out << c.name;
}

class ConsultationWindowReturn : public ConsultationWindowLeave,
                                 public testing::WithParamInterface<ReturnCase> {};

TEST_P(ConsultationWindowReturn, IsAnActivationThatReloadsTodayAndDropsThePendingRow) {
    const ReturnCase& c = GetParam();
    Add(At(2005, 7, 9, 9, 30), QStringLiteral("09:30"), QStringLiteral("devido"));
    Add(At(2005, 7, 9, 10, 0), QStringLiteral("10:00"), QStringLiteral("dia 9"));
    ShowRows();
    ASSERT_NO_FATAL_FAILURE(MakePending(c.pending));
    // The hidden cases leave through the close box first, with the pending row kept.
    const bool hidden =
        c.between == Between::AlertWhileHidden || c.between == Between::EntryWhileHidden;
    if (hidden) {
        BoxAnswerer answerer;
        CloseBox();
    }
    // Past midnight; the next day's first appointment falls due.
    SetNow(At(2005, 7, 9, 9, 30, 5));
    if (c.between == Between::AlertWhileHidden || c.between == Between::AlertWhileOpen) {
        ASSERT_NE(PollOne(), nullptr) << "the alert takes the focus";
    } else {
        ShowEntry();
    }
    BoxAnswerer answerer;
    if (hidden) {
        Show();
    } else {
        // The user clicks on the window, still open behind the other.
        Reactivate();
    }
    EXPECT_EQ(CalendarDay(), Day(2005, 7, 9));
    EXPECT_EQ(form_->Label7->Caption(), QStringLiteral("Sábado, 9 de Julho de 2005"));
    // Only the 9th's rows are listed: the return reloaded today's list.
    EXPECT_EQ(ListedObs(), QStringList({"devido", "dia 9"}));
    EXPECT_EQ(State(), TDataSetState::dsBrowse);
    // The pending row is dropped with no box asking about it.
    EXPECT_TRUE(answerer.Seen().empty()) << "dropped without a word";
    EXPECT_EQ(Stored(), QStringList({"09/07/2005 09:30:00|09:30|devido|1",
                                     "09/07/2005 10:00:00|10:00|dia 9|1", kA, kB}));
}

// A chosen subset of the Between × Pending combinations, named by their name field.
INSTANTIATE_TEST_SUITE_P(
    Windows, ConsultationWindowReturn,
    testing::Values(
        ReturnCase{"AlertWhileHiddenChangedRow", Between::AlertWhileHidden, Pending::ChangedRow},
        ReturnCase{"AlertWhileHiddenTypedNewRow", Between::AlertWhileHidden, Pending::TypedNewRow},
        ReturnCase{"AlertWhileOpenChangedRow", Between::AlertWhileOpen, Pending::ChangedRow},
        ReturnCase{"AlertWhileOpenTypedNewRow", Between::AlertWhileOpen, Pending::TypedNewRow},
        ReturnCase{"EntryWhileHiddenChangedRow", Between::EntryWhileHidden, Pending::ChangedRow},
        ReturnCase{"EntryWhileOpenTypedNewRow", Between::EntryWhileOpen, Pending::TypedNewRow}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Failures and the end

TEST_F(ConsultationWindow, ADatabaseFileThatCannotBeOpenedLeavesTheListEmptyUntilAReloadWorks) {
    Add(At(2005, 7, 9, 10, 0), QStringLiteral("10:00"), QStringLiteral("dia 9"));
    SetNow(At(2005, 7, 9, 9, 0));
    const QString away = db_->Path() + QStringLiteral(".fora");
    // The database file is renamed away, so the next open fails. It is renamed back before the
    // last reload.
    ASSERT_TRUE(QFile::rename(db_->Path(), away));
    {
        BoxAnswerer answerer;
        // The tray item's click runs through Application->Deliver. The wait lasts until the error
        // box has been seen.
        Application->Deliver([] { frm_Tolmera->Abrir1->Click(); });
        ASSERT_TRUE(WaitUntil([&] { return !answerer.Seen().empty(); }));
        // Pending events are processed, so a second box would be caught before the count is
        // checked.
        QApplication::processEvents();
        ASSERT_EQ(answerer.Seen().size(), 1u);
        const SeenBox& box = answerer.Seen()[0];
        EXPECT_EQ(box.caption, QStringLiteral("Pravena - Alerta"));
        EXPECT_EQ(box.icon, QMessageBox::Critical);
        EXPECT_EQ(box.buttons, QStringList{QStringLiteral("OK")});
        EXPECT_TRUE(box.text.contains(ProgramDatabasePath())) << box.text.toStdString();
        EXPECT_TRUE(box.text.endsWith(QLatin1Char('.')));
    }
    // Set before the reload.
    EXPECT_EQ(CalendarDay(), Day(2005, 7, 9));
    EXPECT_EQ(form_->Label7->Caption(), QStringLiteral("Sábado, 9 de Julho de 2005"));
    EXPECT_FALSE(form_->ADOagenda->Active());
    EXPECT_TRUE(Listed().isEmpty());
    EXPECT_TRUE(form_->Widget()->isVisible());

    // Back in the window after the box, as the window manager gives it back: the grid and
    // its row's controls have nothing to work on.
    Reactivate();
    {
        BoxAnswerer answerer;
        FocusGrid();
        // With the dataset closed, moving, inserting, cancelling and deleting do nothing and raise
        // no box.
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Insert, Qt::Key_Escape})
            Key(key);
        Key(Qt::Key_Delete, Qt::ControlModifier);
        ClickInPanel(0, form_->DBEdit2);
        Type(QStringLiteral("x"));
        // The edit accepts no typed text while the dataset is closed.
        EXPECT_EQ(form_->DBEdit2->Text(), QString());
        QApplication::processEvents();
        EXPECT_TRUE(answerer.Seen().empty());
        EXPECT_FALSE(form_->ADOagenda->Active());
    }
    // "&Sair" closes as ever; shown again with nothing in between, the list is as it was.
    {
        BoxAnswerer answerer;
        QTest::mouseClick(form_->btSair->Button(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        ASSERT_TRUE(WaitUntil([this] { return !form_->Widget()->isVisible(); }));
        EXPECT_EQ(answerer.Seen().size(), 1u) << "the notice alone";
        // The showing after "&Sair" with nothing in between does not reload, so no error box
        // appears and the dataset stays closed.
        Show();
        EXPECT_FALSE(form_->ADOagenda->Active());
        QApplication::processEvents();
        EXPECT_EQ(answerer.Seen().size(), 1u) << "no reload, no error";
    }
    // Each reload tries again.
    {
        BoxAnswerer answerer;
        // Clicking a day reloads, and with the file still gone the error box appears again.
        ClickDay(Day(2005, 7, 9));
        ASSERT_TRUE(WaitUntil([&] { return !answerer.Seen().empty(); }));
    }
    // Reactivated after the box, since the offscreen platform does not do it.
    Reactivate();
    ASSERT_TRUE(QFile::rename(away, db_->Path()));
    BoxAnswerer answerer;
    // With the file back, the same click reloads successfully and without a box.
    ClickDay(Day(2005, 7, 9));
    EXPECT_TRUE(form_->ADOagenda->Active());
    EXPECT_EQ(ListedObs(), QStringList{"dia 9"});
    EXPECT_TRUE(answerer.Seen().empty());
}

class ConsultationWindowEnd : public ConsultationWindowLeave,
                              public testing::WithParamInterface<Pending> {};

TEST_P(ConsultationWindowEnd, TheProgramsEndStoresNothingAndShowsNoNotice) {
    ShowRows();
    ASSERT_NO_FATAL_FAILURE(MakePending(GetParam()));
    // Typed and not yet handed over: the focus still in the text.
    ClickInPanel(form_->DBCtrlGrid1->PanelIndex(), form_->DBEdit2, QPoint(300, 9));
    // "?" is typed into the current row's edit and not handed over, so the focus is still in the
    // text.
    Type(QStringLiteral("?"));
    const QStringList stored = Stored();
    // Answers the program's closing question with Yes. That question must be the only box.
    BoxAnswerer answerer([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
    frm_Tolmera->Sair1->Click();
    ASSERT_TRUE(Application->Terminated());
    // The program's ending is completed with DoneUnits once the application reports itself
    // terminated. Nothing pending or typed may be stored along the way.
    DoneUnits();
    ASSERT_EQ(answerer.Seen().size(), 1u) << "the question alone";
    EXPECT_EQ(answerer.Seen()[0].caption, QStringLiteral("ATENÇÃO"));
    EXPECT_EQ(Stored(), stored);
    EXPECT_EQ(Stores(), 0);
}

// Only the two Pending values that leave a row in edit or insert state are run.
INSTANTIATE_TEST_SUITE_P(Rows, ConsultationWindowEnd,
                         testing::Values(Pending::ChangedRow, Pending::TypedNewRow),
                         [](const auto& info) { return std::string(Name(info.param)); });

}  // namespace
