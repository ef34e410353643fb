// What becomes of a pending row when the panel grid moves, inserts, cancels or deletes,
// with BeforeScroll storing the pending row as the consultation window's does: for each
// event of the grid, an edited row (changed or not) and a new row (typed into, untouched
// in the middle of the list, untouched at its end). Then the same events when the store
// is refused or the database fails: nothing moves, nothing is deleted, the input stays.
#include "BoxAnswerer.h"
#include "CtrlGridFixture.h"
#include "DbTestSupport.h"
#include "db/Field.h"

#include <QApplication>

namespace {

enum class Pending { EditChanged, EditUnchanged, NewTyped, NewUntouched, NewUntouchedAtEnd };
enum class Event {
    Down,
    Up,
    Home,
    End,
    TabPastLast,
    BacktabPastFirst,
    Click,
    ScrollArrowDown,
    ScrollPageUp,
    ThumbBetween,
    ThumbTop,
    Insert,
    CtrlInsert,
    Esc,
    EscInAControl,
    CtrlDelete,
};

const char* const kPendingNames[] = {"EditChanged", "EditUnchanged", "NewTyped", "NewUntouched",
                                     "NewUntouchedAtEnd"};

// Where the focus is when the event comes.
enum class Where { Grid, FirstControl, LastControl, AsLeft };

// The stored rows, in the order they were stored.
constexpr const char* T0 = "um; dois; tres; quatro";
constexpr const char* kEdited = "um; dois+; tres; quatro";
constexpr const char* kNew = "um; dois; tres; quatro; novo";
constexpr const char* kDeleted = "um; tres; quatro";

struct Outcome {
    const char* stored;
    int row;              // the current row afterwards
    const char* current;  // its Obs ("null" for a new row)
    TDataSetState state;
    int posts;  // stores asked for (BeforePost)
};

struct EventCase {
    Event event;
    const char* name;
    Where where;
    // Where the focus goes: a control's name, "grid", or "" where it stays as it was.
    const char* focus;
    Outcome outcomes[5];  // by Pending
};

constexpr auto B = TDataSetState::dsBrowse;
constexpr auto I = TDataSetState::dsInsert;

// The rows before: um, dois, tres, quatro; "dois" current. An edited row gets "+" typed
// at the end of its Obs; a new row is inserted before "dois" (appended after "quatro" for
// the one at the end), and "novo" is typed into the one typed into.
const EventCase kEvents[] = {
    {Event::Down,
     "Down",
     Where::Grid,
     "grid",
     {{kEdited, 2, "tres", B, 1},
      {T0, 2, "tres", B, 0},
      {kNew, 1, "novo", B, 1},
      {T0, 1, "dois", B, 0},
      {T0, 4, "null", I, 0}}},
    {Event::Up,
     "Up",
     Where::Grid,
     "grid",
     {{kEdited, 0, "um", B, 1},
      {T0, 0, "um", B, 0},
      {kNew, 1, "novo", B, 1},
      {T0, 1, "dois", B, 0},
      {T0, 1, "dois", B, 0}}},
    {Event::Home,
     "Home",
     Where::Grid,
     "grid",
     {{kEdited, 0, "um", B, 1},
      {T0, 0, "um", B, 0},
      {kNew, 1, "novo", B, 1},
      {T0, 0, "um", B, 0},
      {T0, 0, "um", B, 0}}},
    {Event::End,
     "End",
     Where::Grid,
     "grid",
     {{kEdited, 3, "quatro", B, 1},
      {T0, 3, "quatro", B, 0},
      {kNew, 1, "novo", B, 1},
      {T0, 3, "quatro", B, 0},
      {T0, 3, "quatro", B, 0}}},
    {Event::TabPastLast,
     "TabPastTheLastControl",
     Where::LastControl,
     "DBEdit1",
     {{kEdited, 2, "tres", B, 1},
      {T0, 2, "tres", B, 0},
      {kNew, 1, "novo", B, 1},
      {T0, 1, "dois", B, 0},
      {T0, 4, "null", I, 0}}},
    {Event::BacktabPastFirst,
     "ShiftTabPastTheFirstControl",
     Where::FirstControl,
     "DBEdit2",
     {{kEdited, 0, "um", B, 1},
      {T0, 0, "um", B, 0},
      {kNew, 1, "novo", B, 1},
      {T0, 1, "dois", B, 0},
      {T0, 1, "dois", B, 0}}},
    {Event::Click,
     "ClickOnTheTopPanel",
     Where::AsLeft,
     "DBEdit2",
     {{kEdited, 0, "um", B, 1},
      {T0, 0, "um", B, 0},
      {kNew, 0, "um", B, 1},
      {T0, 0, "um", B, 0},
      // The list scrolled to show the new row: "dois" is in the top panel.
      {T0, 1, "dois", B, 0}}},
    {Event::ScrollArrowDown,
     "ScrollBarArrowDown",
     Where::AsLeft,
     "",
     {{kEdited, 2, "tres", B, 1},
      {T0, 2, "tres", B, 0},
      {kNew, 1, "novo", B, 1},
      {T0, 1, "dois", B, 0},
      {T0, 4, "null", I, 0}}},
    {Event::ScrollPageUp,
     "ScrollBarPageUp",
     Where::AsLeft,
     "",
     {{kEdited, 0, "um", B, 1},
      {T0, 0, "um", B, 0},
      {kNew, 1, "novo", B, 1},
      {T0, 1, "dois", B, 0},
      {T0, 1, "dois", B, 0}}},
    {Event::ThumbBetween,
     "ThumbReleasedOnTheThirdRow",
     Where::AsLeft,
     "",
     // By its number: stored changed or not; a row dropped above moves the third up.
     {{kEdited, 2, "tres", B, 1},
      {T0, 2, "tres", B, 1},
      {kNew, 2, "dois", B, 1},
      {T0, 1, "dois", B, 0},
      {T0, 2, "tres", B, 0}}},
    {Event::ThumbTop,
     "ThumbReleasedAtTheTop",
     Where::AsLeft,
     "",
     {{kEdited, 0, "um", B, 1},
      {T0, 0, "um", B, 0},
      {kNew, 0, "um", B, 1},
      {T0, 0, "um", B, 0},
      {T0, 0, "um", B, 0}}},
    {Event::Insert,
     "Insert",
     Where::Grid,
     "DBEdit1",
     {{kEdited, 1, "null", I, 1},
      {T0, 1, "null", I, 0},
      {kNew, 1, "null", I, 1},
      {T0, 1, "null", I, 0},
      {T0, 1, "null", I, 0}}},
    {Event::CtrlInsert,
     "CtrlInsert",
     Where::Grid,
     "DBEdit1",
     {{kEdited, 4, "null", I, 1},
      {T0, 4, "null", I, 0},
      {kNew, 5, "null", I, 1},
      {T0, 4, "null", I, 0},
      {T0, 4, "null", I, 0}}},
    {Event::Esc,
     "Esc",
     Where::Grid,
     "grid",
     {{T0, 1, "dois", B, 0},
      {T0, 1, "dois", B, 0},
      {kNew, 1, "novo", B, 1},
      {T0, 1, "dois", B, 0},
      {T0, 1, "dois", B, 0}}},
    {Event::EscInAControl,
     "EscInAControl",
     Where::LastControl,
     "grid",
     {{T0, 1, "dois", B, 0},
      {T0, 1, "dois", B, 0},
      {kNew, 1, "novo", B, 1},
      {T0, 1, "dois", B, 0},
      {T0, 1, "dois", B, 0}}},
    {Event::CtrlDelete,
     "CtrlDelete",
     Where::Grid,
     "grid",
     // Changes stored, then the row deleted; a new row is stored or dropped, not deleted.
     {{kDeleted, 1, "tres", B, 1},
      {kDeleted, 1, "tres", B, 1},
      {kNew, 1, "novo", B, 1},
      {T0, 1, "dois", B, 0},
      {T0, 1, "dois", B, 0}}},
};

class PendingRowTest : public CtrlGridTest {
protected:
    // The four rows, "dois" current, the row made pending the user's way.
    void Prepare(Pending pending) {
        AddRows({"um", "dois", "tres", "quatro"});
        Show();
        Key(Qt::Key_Down);
        switch (pending) {
            case Pending::EditChanged:
                FocusOn(Obs());
                Key(Qt::Key_End);
                Type(QStringLiteral("+"));
                break;
            case Pending::EditUnchanged:
                DataSet().Edit();
                break;
            case Pending::NewTyped:
                Key(Qt::Key_Insert);
                FocusOn(Obs());
                Type(QStringLiteral("novo"));
                break;
            case Pending::NewUntouched:
                Key(Qt::Key_Insert);
                break;
            case Pending::NewUntouchedAtEnd:
                Key(Qt::Key_Insert, Qt::ControlModifier);
                break;
        }
        form_->events.clear();
    }

    void Place(Where where) {
        switch (where) {
            case Where::Grid:
                // Back to the grid the user's way.
                if (grid_->EditMode()) Key(Qt::Key_F2);
                ASSERT_TRUE(grid_->Focused());
                break;
            case Where::FirstControl:
                FocusOn(Hora());
                break;
            case Where::LastControl:
                FocusOn(Obs());
                break;
            case Where::AsLeft:
                break;
        }
    }

    void Act(Event event) {
        switch (event) {
            case Event::Down:
                Key(Qt::Key_Down);
                break;
            case Event::Up:
                Key(Qt::Key_Up);
                break;
            case Event::Home:
                Key(Qt::Key_Home);
                break;
            case Event::End:
                Key(Qt::Key_End);
                break;
            case Event::TabPastLast:
                Key(Qt::Key_Tab);
                break;
            case Event::BacktabPastFirst:
                Key(Qt::Key_Tab, Qt::ShiftModifier);
                break;
            case Event::Click:
                ClickInPanel(0, Obs());
                break;
            case Event::ScrollArrowDown:
                ClickScrollBar(QStyle::SC_ScrollBarAddLine);
                break;
            case Event::ScrollPageUp:
                ClickScrollBar(QStyle::SC_ScrollBarSubPage);
                break;
            case Event::ThumbBetween:
                DragThumbTo(2);
                break;
            case Event::ThumbTop:
                DragThumbTo(0);
                break;
            case Event::Insert:
                Key(Qt::Key_Insert);
                break;
            case Event::CtrlInsert:
                Key(Qt::Key_Insert, Qt::ControlModifier);
                break;
            case Event::Esc:
            case Event::EscInAControl:
                Key(Qt::Key_Escape);
                break;
            case Event::CtrlDelete:
                Key(Qt::Key_Delete, Qt::ControlModifier);
                break;
        }
    }

    int Posts() const {
        return static_cast<int>(form_->events.filter(QStringLiteral("post:")).size());
    }
};

class WhatBecomesOfAPendingRow
    : public PendingRowTest,
      public testing::WithParamInterface<std::tuple<EventCase, Pending>> {};

TEST_P(WhatBecomesOfAPendingRow, WhenTheGridMoves) {
    const auto& [c, pending] = GetParam();
    const Outcome& expected = c.outcomes[static_cast<int>(pending)];
    Prepare(pending);
    Place(c.where);
    QWidget* focusBefore = QApplication::focusWidget();
    BoxAnswerer answerer;
    Act(c.event);
    EXPECT_TRUE(answerer.Seen().empty());
    EXPECT_EQ(StoredObs(), QString::fromLatin1(expected.stored));
    EXPECT_EQ(Current(), expected.row);
    EXPECT_EQ(CurrentObs(), QString::fromLatin1(expected.current));
    EXPECT_EQ(DataSet().State(), expected.state);
    EXPECT_EQ(Posts(), expected.posts) << form_->events.join(QLatin1Char(' ')).toStdString();
    // What the user sees: the live panel over the current row, showing it.
    EXPECT_EQ(Obs()->Text(),
              expected.state == I ? QString() : QString::fromLatin1(expected.current));
    EXPECT_EQ(grid_->Panel()->BoundsRect(), grid_->PanelRect(Current() - grid_->TopRow()));
    const QString focus = QString::fromLatin1(c.focus);
    QWidget* focusAfter = QApplication::focusWidget();
    if (focus.isEmpty())
        EXPECT_EQ(focusAfter, focusBefore);
    else if (focus == QLatin1String("grid"))
        EXPECT_EQ(focusAfter, grid_->Widget());
    else
        EXPECT_EQ(focusAfter, Get<TWinControl>(c.focus)->Widget());
}

std::string CaseName(const testing::TestParamInfo<std::tuple<EventCase, Pending>>& info) {
    return std::string(std::get<0>(info.param).name) + "_" +
           kPendingNames[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Events, WhatBecomesOfAPendingRow,
                         testing::Combine(testing::ValuesIn(kEvents),
                                          testing::Values(Pending::EditChanged,
                                                          Pending::EditUnchanged, Pending::NewTyped,
                                                          Pending::NewUntouched,
                                                          Pending::NewUntouchedAtEnd)),
                         CaseName);

// After a step of the grid stored a new row and left the cursor on it, the next step moves.
TEST_F(PendingRowTest, TheStepAfterStoringANewRowMoves) {
    const struct {
        const char* name;
        Where where;
        Event event;
        int row;
    } steps[] = {
        {"down", Where::Grid, Event::Down, 2},
        {"up", Where::Grid, Event::Up, 0},
        {"tab", Where::LastControl, Event::TabPastLast, 2},
        {"shift tab", Where::FirstControl, Event::BacktabPastFirst, 0},
        {"scroll arrow", Where::AsLeft, Event::ScrollArrowDown, 2},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        Prepare(Pending::NewTyped);
        Place(step.where);
        Act(step.event);
        ASSERT_EQ(CurrentObs(), QStringLiteral("novo"));
        Place(step.where);
        Act(step.event);
        EXPECT_EQ(Current(), step.row);
        EXPECT_EQ(StoredObs(), QString::fromLatin1(kNew));
        delete form_;
        form_ = nullptr;
        db_.Exec(QStringLiteral("DELETE FROM agenda_pessoal"));
    }
}

// Typing into the one empty panel of an empty list starts a new row; a step stores it.
TEST_F(PendingRowTest, AnEmptyListTakesANewRowFromItsEmptyPanel) {
    Show();
    FocusOn(Obs());
    Type(QStringLiteral("primeiro"));
    EXPECT_EQ(DataSet().State(), TDataSetState::dsInsert);
    EXPECT_EQ(DataSet().RowCount(), 1);
    Key(Qt::Key_Tab);
    EXPECT_EQ(StoredObs(), QStringLiteral("primeiro"));
    EXPECT_EQ(QApplication::focusWidget(), Hora()->Widget());
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    Key(Qt::Key_Tab);
    EXPECT_EQ(DataSet().State(), TDataSetState::dsInsert) << "the next Tab appends";
    EXPECT_EQ(Current(), 1);
}

// ---- Failures

class TheStoreRefused : public PendingRowTest,
                        public testing::WithParamInterface<std::tuple<EventCase, Pending>> {};

TEST_P(TheStoreRefused, StopsTheEvent) {
    const auto& [c, pending] = GetParam();
    Prepare(pending);
    Place(c.where);
    form_->beforePost = [] { Abort(); };
    QWidget* focusBefore = QApplication::focusWidget();
    const int row = Current();
    const TDataSetState state = DataSet().State();
    BoxAnswerer answerer;
    Act(c.event);
    EXPECT_TRUE(answerer.Seen().empty()) << "the silent abort shows nothing";
    EXPECT_EQ(StoredObs(), QString::fromLatin1(T0)) << "nothing stored, nothing deleted";
    EXPECT_EQ(Current(), row) << "no move";
    EXPECT_EQ(DataSet().State(), state) << "still pending";
    EXPECT_EQ(DataSet().RowCount(), state == I ? 5 : 4);
    const QString typed = pending == Pending::NewTyped      ? QStringLiteral("novo")
                          : pending == Pending::EditChanged ? QStringLiteral("dois+")
                                                            : QStringLiteral("dois");
    EXPECT_EQ(CurrentObs(), typed) << "the input stays";
    EXPECT_EQ(Obs()->Text(), typed);
    // (A click gives the focus to the grid before it asks for the store.)
    if (c.where != Where::Grid && c.event != Event::Click) {
        EXPECT_EQ(QApplication::focusWidget(), focusBefore);
    }
    // Once the store is let through, the same event goes through.
    form_->beforePost = nullptr;
    Place(c.where);
    Act(c.event);
    EXPECT_TRUE(StoredObs() != QString::fromLatin1(T0) || DataSet().State() != state ||
                Current() != row);
}

// The events that store a pending row.
std::vector<std::tuple<EventCase, Pending>> StoringEvents() {
    std::vector<std::tuple<EventCase, Pending>> cases;
    for (const EventCase& c : kEvents)
        for (Pending pending : {Pending::EditChanged, Pending::EditUnchanged, Pending::NewTyped})
            if (c.outcomes[static_cast<int>(pending)].posts > 0) cases.emplace_back(c, pending);
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Events, TheStoreRefused, testing::ValuesIn(StoringEvents()), CaseName);

// A database error (another program holds the file) is shown, and stops the event too.
TEST_F(PendingRowTest, ADatabaseErrorIsShownAndStopsTheMove) {
    for (Pending pending : {Pending::EditChanged, Pending::NewTyped}) {
        SCOPED_TRACE(kPendingNames[static_cast<int>(pending)]);
        Prepare(pending);
        Place(Where::Grid);
        {
            RawConnection other(db_.Path());
            other.Exec(QStringLiteral("BEGIN IMMEDIATE"));
            BoxAnswerer answerer;
            Key(Qt::Key_Down);
            ASSERT_EQ(answerer.Seen().size(), 1u);
            EXPECT_EQ(answerer.Seen()[0].icon, QMessageBox::Critical);
            EXPECT_TRUE(answerer.Seen()[0].text.contains(db_.Path()))
                << answerer.Seen()[0].text.toStdString();
            other.Exec(QStringLiteral("ROLLBACK"));
        }
        EXPECT_EQ(StoredObs(), QString::fromLatin1(T0));
        EXPECT_EQ(Current(), 1);
        EXPECT_EQ(DataSet().State(), pending == Pending::NewTyped ? I : TDataSetState::dsEdit);
        delete form_;
        form_ = nullptr;
        db_.Exec(QStringLiteral("DELETE FROM agenda_pessoal"));
    }
}

TEST_F(PendingRowTest, CtrlDeleteOnAnEmptyListShowsTheErrorAndChangesNothing) {
    Show();
    BoxAnswerer answerer;
    Key(Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].text,
              QStringLiteral("ADOagenda: Cannot perform this operation on an empty dataset."));
    EXPECT_EQ(answerer.Seen()[0].icon, QMessageBox::Critical);
    EXPECT_EQ(DataSet().State(), TDataSetState::dsBrowse);
    EXPECT_EQ(DataSet().RowCount(), 0);
    EXPECT_TRUE(form_->events.isEmpty());
}

}  // namespace
