// The panel grid's mouse: a click on another row makes it current and goes on to the
// control under the pointer there; clicks on the current row's panel; the scroll bar's
// arrows, page areas and thumb.
#include "BoxAnswerer.h"
#include "CtrlGridFixture.h"
#include "vcl/StdCtrls.h"

#include <QApplication>
#include <QScrollBar>

namespace {

TEST_F(CtrlGridTest, AClickOnAnotherRowGoesOnToTheControlUnderThePointer) {
    AddRows({"um", "dois", "tres", "quatro"});
    Show();
    // Right of the text: the cursor goes to its end, as in the edit itself.
    ClickInPanel(2, Obs(), QPoint(300, 9));
    EXPECT_EQ(Current(), 2);
    EXPECT_EQ(QApplication::focusWidget(), Obs()->Widget());
    EXPECT_EQ(Obs()->Edit()->cursorPosition(), 4);
    Type(QStringLiteral("!"));
    EXPECT_EQ(Obs()->Text(), QStringLiteral("tres!"));
    ClickInPanel(1, Hora());
    EXPECT_EQ(Current(), 1);
    EXPECT_EQ(QApplication::focusWidget(), Hora()->Widget());
    EXPECT_EQ(StoredObs(), QStringLiteral("um; dois; tres!; quatro")) << "stored on leaving";
    // A label takes no focus: the grid keeps it.
    ClickInPanel(3, Get<TLabel>("Label4"));
    EXPECT_EQ(Current(), 3);
    EXPECT_TRUE(grid_->Focused());
    EXPECT_EQ(PanelColor(Grab(), 3), QColor(240, 251, 255));
}

TEST_F(CtrlGridTest, AClickBelowAnUntouchedNewRowFindsTheRowClickedOn) {
    AddRows({"um", "dois", "tres"});
    Show();
    Key(Qt::Key_Down);
    Key(Qt::Key_Insert);
    ASSERT_EQ(RowShownIn(3, Obs()), 3);
    // The new row goes, the rows below it move up a panel: the click still lands in "tres".
    ClickInPanel(3, Obs(), QPoint(300, 9));
    EXPECT_EQ(CurrentObs(), QStringLiteral("tres"));
    EXPECT_EQ(grid_->PanelIndex(), 2);
    EXPECT_EQ(QApplication::focusWidget(), Obs()->Widget());
    Type(QStringLiteral("!"));
    EXPECT_EQ(Obs()->Text(), QStringLiteral("tres!"));
    EXPECT_EQ(StoredObs(), QStringLiteral("um; dois; tres"));
}

TEST_F(CtrlGridTest, ClicksOnTheCurrentRowsPanel) {
    AddRows({"um", "dois"});
    Show();
    ClickInPanel(0, Obs());
    EXPECT_EQ(QApplication::focusWidget(), Obs()->Widget()) << "its control takes the focus";
    Type(QStringLiteral("x"));
    ClickGrid(grid_->PanelRect(0).topLeft() + QPoint(410, 55));
    EXPECT_TRUE(grid_->Focused()) << "outside its controls: the grid";
    EXPECT_EQ(Current(), 0);
    EXPECT_EQ(DataSet().State(), TDataSetState::dsEdit) << "the row stays pending";
    EXPECT_EQ(CurrentObs(), QStringLiteral("xum"));
    // Below the last row there is no panel to click.
    FocusOn(Hora());
    ClickGrid(grid_->PanelRect(3).center());
    EXPECT_TRUE(grid_->Focused());
    EXPECT_EQ(Current(), 0);
    EXPECT_EQ(DataSet().State(), TDataSetState::dsEdit);
}

TEST_F(CtrlGridTest, AClickOnAnotherRowLeavesAControlThatRefusesItsInput) {
    AddRows({"um", "dois"});
    Show();
    FocusOn(Data());
    Key(Qt::Key_A, Qt::ControlModifier);
    Type(QStringLiteral("31/02/05"));
    BoxAnswerer answerer;
    ClickInPanel(1, Obs());
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_TRUE(answerer.Seen()[0].text.contains(QStringLiteral("is not a valid date")))
        << answerer.Seen()[0].text.toStdString();
    // Back in the window after the box, the edit has the focus again.
    form_->Widget()->activateWindow();
    EXPECT_TRUE(WaitUntil([this] { return Data()->Focused(); }));
    EXPECT_EQ(Current(), 0);
    EXPECT_EQ(Data()->Text(), QStringLiteral("31/02/05"));
    EXPECT_EQ(DataSet().State(), TDataSetState::dsEdit);
    // Esc gives the input up.
    Key(Qt::Key_Escape);
    EXPECT_EQ(DataSet().State(), TDataSetState::dsBrowse);
    EXPECT_TRUE(grid_->Focused());
}

TEST_F(CtrlGridTest, TheScrollBarsArrowsAndPageAreasMoveKeepingThePlace) {
    AddRows({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
    Show();
    Key(Qt::Key_Down);
    FocusOn(Obs());
    const struct {
        QStyle::SubControl part;
        int current;
        int top;
    } steps[] = {
        {QStyle::SC_ScrollBarAddLine, 2, 1}, {QStyle::SC_ScrollBarAddLine, 3, 2},
        {QStyle::SC_ScrollBarSubLine, 2, 1}, {QStyle::SC_ScrollBarAddPage, 6, 5},
        {QStyle::SC_ScrollBarAddPage, 9, 6}, {QStyle::SC_ScrollBarAddLine, 9, 6},
        {QStyle::SC_ScrollBarSubPage, 5, 2}, {QStyle::SC_ScrollBarSubPage, 1, 0},
        {QStyle::SC_ScrollBarSubLine, 0, 0}, {QStyle::SC_ScrollBarSubLine, 0, 0},
    };
    for (const auto& step : steps) {
        ClickScrollBar(step.part);
        EXPECT_EQ(Current(), step.current);
        EXPECT_EQ(grid_->TopRow(), step.top);
        EXPECT_EQ(grid_->ScrollBar()->value(), step.current);
    }
    EXPECT_EQ(DataSet().RowCount(), 10) << "nothing appended at the end";
    EXPECT_EQ(QApplication::focusWidget(), Obs()->Widget()) << "the focus stays";
    EXPECT_EQ(Obs()->Text(), QStringLiteral("0"));
}

TEST_F(CtrlGridTest, TheThumbReleasedPutsTheCursorOnTheRowAtItsPlace) {
    AddRows({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
    Show();
    for (const auto& [position, current] :
         std::vector<std::pair<int, int>>{{6, 6}, {2, 2}, {9, 9}, {0, 0}, {5, 5}}) {
        DragThumbTo(position);
        EXPECT_EQ(Current(), current);
        EXPECT_EQ(grid_->ScrollBar()->value(), current);
        EXPECT_EQ(Obs()->Text(), QString::number(current));
    }
    EXPECT_TRUE(grid_->Focused());
}

}  // namespace
