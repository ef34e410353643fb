// New rows in the consultation window's panel grid: one into which something was typed is
// stored through the store check whichever way the user leaves or cancels it (and a step
// of the grid then leaves the cursor on it); one into which nothing was typed is dropped,
// never stored as an empty appointment.
#include "BoxAnswerer.h"
#include "ConsultationFixture.h"
#include "db/DataSet.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <ostream>

namespace {

enum class Leave {
    EscInControl,
    EscInGrid,
    CtrlDelete,
    Up,
    Down,
    TabPastLast,
    BacktabPastFirst,
    ScrollArrowDown,
    ScrollPageUp,
    ThumbBetweenTheEnds,
    ThumbAtTheTop,
    ClickOnAnotherRow,
    Insert,
    CtrlInsert,
    Sair,
};

enum class FocusOn { Grid, Hora, Obs, Ativado, Hidden };

struct Outcome {
    TDataSetState state;
    const char* currentObs;  // "": a new row
    FocusOn focus;
};

struct LeaveCase {
    const char* name;
    Leave leave;
    Outcome typed;      // after a new row into which something was typed
    Outcome untouched;  // after a new row into which nothing was typed
};

void PrintTo(const LeaveCase& c, std::ostream* out) {
    *out << c.name;
}

constexpr TDataSetState kBrowse = TDataSetState::dsBrowse;
constexpr TDataSetState kInsert = TDataSetState::dsInsert;

// The list holds a, b, c, d, e; the new row was inserted before c.
const LeaveCase kLeaves[] = {
    {"EscInControl",
     Leave::EscInControl,
     {kBrowse, "novo", FocusOn::Grid},
     {kBrowse, "c", FocusOn::Grid}},
    {"EscInGrid",
     Leave::EscInGrid,
     {kBrowse, "novo", FocusOn::Grid},
     {kBrowse, "c", FocusOn::Grid}},
    {"CtrlDelete",
     Leave::CtrlDelete,
     {kBrowse, "novo", FocusOn::Grid},
     {kBrowse, "c", FocusOn::Grid}},
    {"Up", Leave::Up, {kBrowse, "novo", FocusOn::Grid}, {kBrowse, "c", FocusOn::Grid}},
    {"Down", Leave::Down, {kBrowse, "novo", FocusOn::Grid}, {kBrowse, "c", FocusOn::Grid}},
    {"TabPastLast",
     Leave::TabPastLast,
     {kBrowse, "novo", FocusOn::Hora},
     {kBrowse, "c", FocusOn::Hora}},
    {"BacktabPastFirst",
     Leave::BacktabPastFirst,
     {kBrowse, "novo", FocusOn::Ativado},
     {kBrowse, "c", FocusOn::Ativado}},
    // The scroll bar takes no focus: it stays where it was, on the text typed last or on
    // the untouched row's first control.
    {"ScrollArrowDown",
     Leave::ScrollArrowDown,
     {kBrowse, "novo", FocusOn::Obs},
     {kBrowse, "c", FocusOn::Hora}},
    {"ScrollPageUp",
     Leave::ScrollPageUp,
     {kBrowse, "novo", FocusOn::Obs},
     {kBrowse, "c", FocusOn::Hora}},
    // The thumb goes to the row at its place: d.
    {"ThumbBetweenTheEnds",
     Leave::ThumbBetweenTheEnds,
     {kBrowse, "d", FocusOn::Obs},
     {kBrowse, "d", FocusOn::Hora}},
    {"ThumbAtTheTop",
     Leave::ThumbAtTheTop,
     {kBrowse, "a", FocusOn::Obs},
     {kBrowse, "a", FocusOn::Hora}},
    {"ClickOnAnotherRow",
     Leave::ClickOnAnotherRow,
     {kBrowse, "a", FocusOn::Obs},
     {kBrowse, "a", FocusOn::Obs}},
    {"Insert", Leave::Insert, {kInsert, "", FocusOn::Hora}, {kInsert, "", FocusOn::Hora}},
    {"CtrlInsert", Leave::CtrlInsert, {kInsert, "", FocusOn::Hora}, {kInsert, "", FocusOn::Hora}},
    {"Sair", Leave::Sair, {kBrowse, "novo", FocusOn::Hidden}, {kBrowse, "c", FocusOn::Hidden}},
};

LeaveCase Case(Leave leave) {
    for (const LeaveCase& c : kLeaves)
        if (c.leave == leave) return c;
    return {};
}

class ConsultationWindowNewRow : public ConsultationWindow,
                                 public testing::WithParamInterface<LeaveCase> {
protected:
    // The list of the shown day, the cursor on c, and a new row inserted before it: the
    // focus on its first control.
    void StartNewRow() {
        for (const char* obs : {"a", "b", "c", "d", "e"})
            Add(At(2005, 7, 8, 10 + static_cast<int>(obs[0] - 'a'), 0),
                QStringLiteral("%1:00").arg(10 + obs[0] - 'a'), QString::fromLatin1(obs));
        Show();
        FocusGrid();
        Key(Qt::Key_Down);
        Key(Qt::Key_Down);
        Key(Qt::Key_Insert);
        ASSERT_EQ(State(), TDataSetState::dsInsert);
        ASSERT_TRUE(WaitFocused(form_->DBEdit1));
        ASSERT_EQ(Current(), 2);
    }

    // Time, another day and a text, then the focus left on the text.
    void TypeRow() {
        Type(QStringLiteral("1130"));
        Key(Qt::Key_Tab);
        ASSERT_TRUE(WaitFocused(form_->DBDateEdit1));
        TypeDay(Day(2005, 7, 10));
        Key(Qt::Key_Tab);
        ASSERT_TRUE(WaitFocused(form_->DBEdit2));
        Type(QStringLiteral("novo"));
    }

    void Do(Leave leave) {
        switch (leave) {
            case Leave::EscInControl:
                Key(Qt::Key_Escape);
                break;
            case Leave::EscInGrid:
                Key(Qt::Key_F2);
                Key(Qt::Key_Escape);
                break;
            case Leave::CtrlDelete:
                Key(Qt::Key_F2);
                Key(Qt::Key_Delete, Qt::ControlModifier);
                break;
            case Leave::Up:
                Key(Qt::Key_F2);
                Key(Qt::Key_Up);
                break;
            case Leave::Down:
                Key(Qt::Key_F2);
                Key(Qt::Key_Down);
                break;
            case Leave::TabPastLast:
                while (!form_->DBCheckBox1->Focused())
                    Key(Qt::Key_Tab);
                Key(Qt::Key_Tab);
                break;
            case Leave::BacktabPastFirst:
                while (!form_->DBEdit1->Focused())
                    Key(Qt::Key_Backtab, Qt::ShiftModifier);
                Key(Qt::Key_Backtab, Qt::ShiftModifier);
                break;
            case Leave::ScrollArrowDown:
                ClickScrollBar(QStyle::SC_ScrollBarAddLine);
                break;
            case Leave::ScrollPageUp:
                ClickScrollBar(QStyle::SC_ScrollBarSubPage);
                break;
            case Leave::ThumbBetweenTheEnds:
                DragThumbTo(4);
                break;
            case Leave::ThumbAtTheTop:
                DragThumbTo(0);
                break;
            case Leave::ClickOnAnotherRow:
                ClickInPanel(0, form_->DBEdit2, QPoint(300, 9));
                break;
            case Leave::Insert:
                Key(Qt::Key_F2);
                Key(Qt::Key_Insert);
                break;
            case Leave::CtrlInsert:
                Key(Qt::Key_F2);
                Key(Qt::Key_Insert, Qt::ControlModifier);
                break;
            case Leave::Sair:
                QTest::mouseClick(form_->btSair->Button(), Qt::LeftButton, Qt::NoModifier,
                                  QPoint(20, 20));
                break;
        }
    }

    void Expect(const Outcome& outcome) {
        EXPECT_EQ(State(), outcome.state);
        const QString obs = State() == TDataSetState::dsInsert && form_->ADOagendaObs->IsNull()
                                ? QString()
                                : form_->ADOagendaObs->AsString();
        EXPECT_EQ(obs, QString::fromLatin1(outcome.currentObs));
        switch (outcome.focus) {
            case FocusOn::Grid:
                EXPECT_TRUE(WaitFocused(form_->DBCtrlGrid1));
                break;
            case FocusOn::Hora:
                EXPECT_TRUE(WaitFocused(form_->DBEdit1));
                break;
            case FocusOn::Obs:
                EXPECT_TRUE(WaitFocused(form_->DBEdit2));
                break;
            case FocusOn::Ativado:
                EXPECT_TRUE(WaitFocused(form_->DBCheckBox1));
                break;
            case FocusOn::Hidden:
                EXPECT_FALSE(form_->Widget()->isVisible());
                break;
        }
    }
};

const QStringList kStoredBefore{"08/07/2005 10:00:00|10:00|a|1", "08/07/2005 11:00:00|11:00|b|1",
                                "08/07/2005 12:00:00|12:00|c|1", "08/07/2005 13:00:00|13:00|d|1",
                                "08/07/2005 14:00:00|14:00|e|1"};

TEST_P(ConsultationWindowNewRow, ATypedNewRowIsStoredThroughTheStoreCheck) {
    const LeaveCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartNewRow());
    ASSERT_NO_FATAL_FAILURE(TypeRow());
    BoxAnswerer answerer;
    Do(c.leave);
    // Its own day and time; ativado set.
    EXPECT_EQ(Stored(), kStoredBefore + QStringList{"10/07/2005 11:30:00|11:30|novo|1"});
    Expect(c.typed);
    // Nothing deleted; the row stays listed although its day is another.
    EXPECT_TRUE(ListedObs().contains(QStringLiteral("novo")));
    EXPECT_EQ(ListedObs().size(), State() == TDataSetState::dsInsert ? 7 : 6);
    EXPECT_EQ(answerer.Seen().size(), c.leave == Leave::Sair ? 1u : 0u);
}

TEST_P(ConsultationWindowNewRow, AnUntouchedNewRowIsDropped) {
    const LeaveCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartNewRow());
    BoxAnswerer answerer;
    Do(c.leave);
    EXPECT_EQ(Stored(), kStoredBefore);
    EXPECT_EQ(Stores(), 0);
    Expect(c.untouched);
    EXPECT_EQ(form_->ADOagenda->RowCount(), State() == TDataSetState::dsInsert ? 6 : 5);
    EXPECT_EQ(answerer.Seen().size(), c.leave == Leave::Sair ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Ways, ConsultationWindowNewRow, testing::ValuesIn(kLeaves),
                         [](const auto& info) { return std::string(info.param.name); });

// A typed new row whose time the store check refuses: whatever asked for the store stops,
// the row is neither ended nor deleted, "&Sair" leaves the window open.
class ConsultationWindowRefusedNewRow : public ConsultationWindowNewRow {};

TEST_P(ConsultationWindowRefusedNewRow, StaysPendingWithItsInput) {
    const LeaveCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartNewRow());
    Type(QStringLiteral("2500"));
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab);
    Type(QStringLiteral("novo"));
    BoxAnswerer answerer;
    Do(c.leave);
    ASSERT_TRUE(WaitUntil([&] { return !answerer.Seen().empty(); }));
    QApplication::processEvents();
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].text, QStringLiteral("A hora informada é inválida"));
    EXPECT_EQ(State(), TDataSetState::dsInsert);
    EXPECT_EQ(Current(), 2);
    EXPECT_EQ(Listed().value(2), QStringLiteral("25:00|novo"));
    EXPECT_EQ(form_->ADOagenda->RowCount(), 6);
    EXPECT_TRUE(form_->Widget()->isVisible());
    EXPECT_EQ(Stored(), kStoredBefore);
}

INSTANTIATE_TEST_SUITE_P(Ways, ConsultationWindowRefusedNewRow,
                         testing::Values(Case(Leave::EscInControl), Case(Leave::CtrlDelete),
                                         Case(Leave::Down), Case(Leave::TabPastLast),
                                         Case(Leave::ThumbBetweenTheEnds),
                                         Case(Leave::ClickOnAnotherRow), Case(Leave::Insert),
                                         Case(Leave::Sair)),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConsultationWindow, AForwardStepOnAnUntouchedNewRowAtTheEndDoesNothing) {
    Add(At(2005, 7, 8, 10, 0), QStringLiteral("10:00"), QStringLiteral("a"));
    Show();
    FocusGrid();
    Key(Qt::Key_Insert, Qt::ControlModifier);
    ASSERT_TRUE(WaitFocused(form_->DBEdit1));
    Key(Qt::Key_F2);
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Right}) {
        Key(key);
        EXPECT_EQ(State(), TDataSetState::dsInsert);
        EXPECT_EQ(Current(), 1);
        EXPECT_TRUE(form_->DBCtrlGrid1->Focused());
    }
    // Tab past its last control goes round to its own first one.
    Key(Qt::Key_Return);
    ASSERT_TRUE(WaitFocused(form_->DBEdit1));
    for (int i = 0; i < 4; ++i)
        Key(Qt::Key_Tab);
    EXPECT_TRUE(WaitFocused(form_->DBEdit1));
    EXPECT_EQ(State(), TDataSetState::dsInsert);
    EXPECT_EQ(Current(), 1);
    EXPECT_EQ(RowCount(), 1);
}

TEST_F(ConsultationWindow, ANewRowWithoutADayTakesTheStoreChecksDay) {
    // A new row does not take the calendar's day: with only a time and a text, the store
    // check's day of an empty Data is 30 December 1999.
    Show();
    ClickInPanel(0, form_->DBEdit2);
    Type(QStringLiteral("sem dia"));
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(WaitFocused(form_->DBEdit1));
    Type(QStringLiteral("0915"));
    Key(Qt::Key_Escape);
    EXPECT_EQ(Stored(), QStringList{"30/12/1999 09:15:00|09:15|sem dia|1"});
    EXPECT_EQ(ListedObs(), QStringList{"sem dia"}) << "listed until the next reload";
    ClickDay(Day(2005, 7, 8));
    EXPECT_TRUE(ListedObs().isEmpty());
}

}  // namespace
