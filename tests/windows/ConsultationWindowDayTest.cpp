// The day the consultation window lists: what each activation puts in place (the date
// settings, the calendar on today, the long date, the list), the day reload on every click
// of the calendar and only then, both bounds of a day included, the two-digit-year window
// the bounds pass through, and an empty day.
#include "BoxAnswerer.h"
#include "ConsultationFixture.h"
#include "db/DataSet.h"
#include "rtl/FormatSettings.h"
#include "vcl/MonthView.h"

#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>

namespace {

TEST_F(ConsultationWindow, ActivationSetsTheDateSettingsTheCalendarTheLongDateAndTheList) {
    // Settings other than the program's, and a day other than the calendar's stored one.
    FormatSettings.ShortDateFormat = QStringLiteral("yyyy-mm-dd");
    FormatSettings.DateSeparator = QLatin1Char('-');
    SetNow(At(2006, 3, 1, 9, 0));
    Add(At(2006, 3, 1, 10, 0), QStringLiteral("10:05"), QStringLiteral("d"));
    Add(At(2006, 3, 1, 9, 30), QStringLiteral("09:30"), QStringLiteral("a"));
    Add(At(2006, 3, 2, 8, 0), QStringLiteral("08:00"), QStringLiteral("amanhã"));
    Add(At(2006, 3, 1, 10, 0), QStringLiteral("10:00"), QStringLiteral("c"));
    Add(At(2006, 2, 28, 23, 0), QStringLiteral("23:00"), QStringLiteral("ontem"));
    BoxAnswerer answerer;
    Show();
    EXPECT_EQ(FormatSettings.ShortDateFormat, QStringLiteral("dd/mm/yy"));
    EXPECT_EQ(FormatSettings.DateSeparator, QLatin1Char('/'));
    // The rest stays the system's (and the main window's).
    EXPECT_EQ(FormatSettings.TimeSeparator, QLatin1Char(':'));
    EXPECT_EQ(FormatSettings.LongTimeFormat, QStringLiteral("hh:nn:ss"));
    EXPECT_EQ(FormatSettings.ShortTimeFormat, QStringLiteral("hh:mm"));
    EXPECT_EQ(CalendarDay(), Day(2006, 3, 1));
    EXPECT_EQ(form_->MonthCalendar1->View()->Month(), Day(2006, 3, 1));
    EXPECT_EQ(form_->Label7->Caption(), QStringLiteral("Quarta-feira, 1 de Março de 2006"));
    // By Data, then by the text of hora.
    EXPECT_EQ(Listed(), QStringList({"09:30|a", "10:00|c", "10:05|d"}));
    EXPECT_EQ(Current(), 0) << "from the first row";
    EXPECT_EQ(form_->DBCtrlGrid1->TopRow(), 0);
    EXPECT_TRUE(answerer.Seen().empty());
}

struct DayCase {
    QDate day;
    QStringList listed;
};

struct SeparatorCase {
    const char* name;
    QChar timeSeparator;
};

class ConsultationWindowDayBounds : public ConsultationWindow,
                                    public testing::WithParamInterface<SeparatorCase> {};

TEST_P(ConsultationWindowDayBounds, ARowAtMidnightIsListedOnItsDayAndTheDayBefore) {
    // The bounds stay midnight whatever the system's time separator.
    FormatSettings.TimeSeparator = GetParam().timeSeparator;
    Add(At(2005, 7, 7, 23, 59, 59), QVariant(), QStringLiteral("7 23:59:59"));
    Add(At(2005, 7, 8), QVariant(), QStringLiteral("8 meia-noite"));
    Add(At(2005, 7, 8, 12, 0), QVariant(), QStringLiteral("8 meio-dia"));
    Add(At(2005, 7, 9), QVariant(), QStringLiteral("9 meia-noite"));
    Add(At(2005, 7, 9, 0, 0, 1), QVariant(), QStringLiteral("9 00:00:01"));
    Add(At(2005, 7, 10, 0, 0, 1), QVariant(), QStringLiteral("10 00:00:01"));
    Show();
    const DayCase cases[] = {
        {Day(2005, 7, 7), {"7 23:59:59", "8 meia-noite"}},
        {Day(2005, 7, 8), {"8 meia-noite", "8 meio-dia", "9 meia-noite"}},
        {Day(2005, 7, 9), {"9 meia-noite", "9 00:00:01"}},
        {Day(2005, 7, 10), {"10 00:00:01"}},
        {Day(2005, 7, 6), {}},
    };
    for (const DayCase& c : cases) {
        SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString());
        ClickDay(c.day);
        EXPECT_EQ(ListedObs(), c.listed);
    }
}

INSTANTIATE_TEST_SUITE_P(TimeSeparators, ConsultationWindowDayBounds,
                         testing::Values(SeparatorCase{"Colon", QLatin1Char(':')},
                                         SeparatorCase{"Dot", QLatin1Char('.')}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConsultationWindow, ADayOutsideTheTwoDigitYearWindowListsTheDayInsideIt) {
    SetNow(At(2025, 6, 1, 9, 0));
    for (int year : {1974, 1975, 2074, 2075, 2025})
        Add(At(year, 3, 15, 10, 0), QStringLiteral("10:00"), QString::number(year));
    Show();
    // The window runs from 1975 to 2074.
    const DayCase cases[] = {
        {Day(1974, 3, 15), {"2074"}}, {Day(2075, 3, 15), {"1975"}}, {Day(1975, 3, 15), {"1975"}},
        {Day(2074, 3, 15), {"2074"}}, {Day(2025, 3, 15), {"2025"}}, {Day(1925, 3, 15), {"2025"}},
    };
    for (const DayCase& c : cases) {
        SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString());
        ClickDay(c.day);
        ASSERT_EQ(CalendarDay(), c.day);
        EXPECT_EQ(ListedObs(), c.listed);
    }
}

TEST_F(ConsultationWindow, BothEndsOfTheTwoDigitYearWindowListTheirDays) {
    Show();
    // The window moves with the current year: the fixture's, this one and the next.
    const int thisYear = QDate::currentDate().year();
    for (int year : {2005, thisYear, thisYear + 1}) {
        SCOPED_TRACE(year);
        SetNow(At(year, 6, 1, 9, 0));
        const int first = year - 50, last = year + 49;
        const QString firstDay = QStringLiteral("1/1/%1").arg(first);
        const QString lastDay = QStringLiteral("31/12/%1").arg(last);
        Add(At(first, 1, 1, 10, 0), QStringLiteral("10:00"), firstDay);
        Add(At(last, 12, 31, 10, 0), QStringLiteral("10:00"), lastDay);
        // The day after the last lies on the next year's two digits, a hundred years
        // before: the upper bound must not be read back there.
        const DayCase cases[] = {
            {Day(last, 12, 31), {lastDay}},
            {Day(first, 1, 1), {firstDay}},
            // Just outside: the day with the same two year digits inside.
            {Day(first - 1, 12, 31), {lastDay}},
            {Day(last + 1, 1, 1), {firstDay}},
        };
        for (const DayCase& c : cases) {
            SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString());
            ClickDay(c.day);
            ASSERT_EQ(CalendarDay(), c.day);
            EXPECT_EQ(ListedObs(), c.listed);
        }
    }
}

TEST_F(ConsultationWindow, EveryCalendarClickReloadsAlsoOnTheDayShown) {
    Add(At(2005, 7, 8, 10, 0), QStringLiteral("10:00"), QStringLiteral("um"));
    Show();
    ASSERT_EQ(ListedObs(), QStringList{"um"});
    // Another program stores a row meanwhile; the click on the same day shows it.
    Add(At(2005, 7, 8, 9, 0), QStringLiteral("09:00"), QStringLiteral("outro programa"));
    EXPECT_EQ(ListedObs(), QStringList{"um"});
    ClickDay(Day(2005, 7, 8));
    EXPECT_EQ(ListedObs(), QStringList({"outro programa", "um"}));
    // The arrows and the today line are clicks too.
    Add(At(2005, 8, 8, 9, 0), QStringLiteral("09:00"), QStringLiteral("agosto"));
    QTest::mouseClick(form_->MonthCalendar1->View(), Qt::LeftButton, Qt::NoModifier,
                      form_->MonthCalendar1->View()->ArrowRect(true).center());
    EXPECT_EQ(CalendarDay(), Day(2005, 8, 8));
    EXPECT_EQ(ListedObs(), QStringList{"agosto"});
    QTest::mouseClick(form_->MonthCalendar1->View(), Qt::LeftButton, Qt::NoModifier,
                      form_->MonthCalendar1->View()->TodayRect().center());
    EXPECT_EQ(CalendarDay(), Day(2005, 7, 8));
    EXPECT_EQ(ListedObs(), QStringList({"outro programa", "um"}));
}

// A row left pending the way the user leaves it.
enum class Pending { EditedRow, TypedNewRow, UntouchedNewRow };

struct CalendarClickCase {
    const char* name;
    Pending pending;
    QDate clicked;
};

class ConsultationWindowCalendarClick : public ConsultationWindow,
                                        public testing::WithParamInterface<CalendarClickCase> {};

TEST_P(ConsultationWindowCalendarClick, DropsThePendingRowWithoutAWordAndReloads) {
    const CalendarClickCase& c = GetParam();
    const int um = Add(At(2005, 7, 8, 10, 0), QStringLiteral("10:00"), QStringLiteral("um"));
    Add(At(2005, 7, 9, 10, 0), QStringLiteral("10:00"), QStringLiteral("dia 9"));
    Show();
    switch (c.pending) {
        case Pending::EditedRow:
            ClickInPanel(0, form_->DBEdit2, QPoint(300, 9));
            Type(QStringLiteral(" mudado"));
            ASSERT_EQ(State(), TDataSetState::dsEdit);
            break;
        case Pending::TypedNewRow:
            FocusGrid();
            Key(Qt::Key_Insert);
            Type(QStringLiteral("1130"));
            Key(Qt::Key_Tab);
            Key(Qt::Key_Tab);
            Type(QStringLiteral("novo"));
            ASSERT_EQ(State(), TDataSetState::dsInsert);
            break;
        case Pending::UntouchedNewRow:
            FocusGrid();
            Key(Qt::Key_Insert);
            ASSERT_EQ(State(), TDataSetState::dsInsert);
            break;
    }
    BoxAnswerer answerer;
    ClickDay(c.clicked);
    EXPECT_TRUE(answerer.Seen().empty());
    EXPECT_EQ(State(), TDataSetState::dsBrowse);
    EXPECT_EQ(ListedObs(), QStringList{c.clicked.day() == 8 ? "um" : "dia 9"});
    EXPECT_EQ(RowCount(), 2) << "nothing stored";
    EXPECT_EQ(Stores(), 0);
    EXPECT_EQ(Row(um).obs.toString(), QStringLiteral("um"));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ConsultationWindowCalendarClick,
    testing::Values(CalendarClickCase{"EditedRowSameDay", Pending::EditedRow, Day(2005, 7, 8)},
                    CalendarClickCase{"EditedRowOtherDay", Pending::EditedRow, Day(2005, 7, 9)},
                    CalendarClickCase{"TypedNewRowSameDay", Pending::TypedNewRow, Day(2005, 7, 8)},
                    CalendarClickCase{"TypedNewRowOtherDay", Pending::TypedNewRow, Day(2005, 7, 9)},
                    CalendarClickCase{"UntouchedNewRowSameDay", Pending::UntouchedNewRow,
                                      Day(2005, 7, 8)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConsultationWindow, TheCalendarsKeysReloadNothing) {
    Add(At(2005, 7, 8, 10, 0), QStringLiteral("10:00"), QStringLiteral("um"));
    Add(At(2005, 7, 9, 10, 0), QStringLiteral("10:00"), QStringLiteral("dia 9"));
    Add(At(2005, 8, 9, 10, 0), QStringLiteral("10:00"), QStringLiteral("agosto"));
    Show();
    // A change typed into the row, then back to the grid and on to the calendar.
    ClickInPanel(0, form_->DBEdit2, QPoint(300, 9));
    Type(QStringLiteral("!"));
    Key(Qt::Key_F2);
    ASSERT_TRUE(WaitFocused(form_->DBCtrlGrid1));
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(WaitFocused(form_->MonthCalendar1));
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_PageDown, Qt::Key_Left, Qt::Key_Home, Qt::Key_Down})
        Key(key);
    EXPECT_EQ(CalendarDay(), Day(2005, 8, 8));
    EXPECT_EQ(ListedObs(), QStringList{"um!"}) << "still the day before the keys";
    EXPECT_EQ(State(), TDataSetState::dsEdit) << "and the row still pending";
    ClickDay(Day(2005, 8, 9));
    EXPECT_EQ(ListedObs(), QStringList{"agosto"});
    EXPECT_EQ(Stores(), 0);
}

TEST_F(ConsultationWindow, AnEmptyDayShowsOneEmptyPanelThatTakesANewRow) {
    Add(At(2005, 7, 9, 10, 0), QStringLiteral("10:00"), QStringLiteral("amanhã"));
    Show();
    TDBCtrlGrid* grid = form_->DBCtrlGrid1;
    EXPECT_EQ(form_->ADOagenda->RecordCount(), 0);
    EXPECT_TRUE(grid->Panel()->Widget()->isVisible());
    EXPECT_EQ(grid->Panel()->BoundsRect(), grid->PanelRect(0));
    EXPECT_EQ(form_->DBEdit2->Text(), QString());
    EXPECT_FALSE(form_->DBDateEdit1->Text().contains(QRegularExpression(QStringLiteral("\\d"))));
    EXPECT_EQ(grid->ScrollBar()->maximum(), 0);

    // Typing into it starts a new row.
    ClickInPanel(0, form_->DBEdit2);
    Type(QStringLiteral("Novo"));
    EXPECT_EQ(State(), TDataSetState::dsInsert);
    EXPECT_EQ(Listed(), QStringList{"|Novo"});
    EXPECT_EQ(RowCount(), 1) << "nothing stored yet";
    EXPECT_EQ(form_->DBCheckBox1->State(), cbGrayed) << "no column has a value";

    // So does a click on the check box.
    ClickDay(Day(2005, 7, 10));
    ClickInPanel(0, form_->DBCheckBox1, QPoint(58, 8));
    EXPECT_EQ(State(), TDataSetState::dsInsert);
    EXPECT_EQ(form_->DBCheckBox1->State(), cbChecked);

    // Down in the grid on an empty day appends one; again, nothing more.
    ClickDay(Day(2005, 7, 10));
    ASSERT_EQ(State(), TDataSetState::dsBrowse);
    FocusGrid();
    Key(Qt::Key_Down);
    EXPECT_EQ(State(), TDataSetState::dsInsert);
    EXPECT_TRUE(grid->Focused()) << "the focus stays on the grid";
    EXPECT_TRUE(form_->ADOagendaData->IsNull()) << "not the calendar's day";
    Key(Qt::Key_Down);
    Key(Qt::Key_Right);
    EXPECT_EQ(form_->ADOagenda->RowCount(), 1);
    EXPECT_EQ(State(), TDataSetState::dsInsert);
    EXPECT_EQ(RowCount(), 1);
    EXPECT_EQ(Stores(), 0);
}

TEST_F(ConsultationWindow, TheLongDateIsTheLastActivations) {
    Add(At(2005, 7, 9, 10, 0), QStringLiteral("10:00"), QStringLiteral("dia 9"));
    SetNow(At(2005, 7, 8, 23, 59));
    Show();
    EXPECT_EQ(form_->Label7->Caption(), QStringLiteral("Sexta-feira, 8 de Julho de 2005"));
    // Past midnight, with the window open: a click on the calendar, a close and a showing
    // with no other window of the program in between are no activation.
    SetNow(At(2005, 7, 9, 0, 1));
    ClickDay(Day(2005, 7, 9));
    EXPECT_EQ(ListedObs(), QStringList{"dia 9"});
    ClickDay(Day(2005, 7, 7));
    EXPECT_EQ(form_->Label7->Caption(), QStringLiteral("Sexta-feira, 8 de Julho de 2005"));
    {
        BoxAnswerer answerer;
        CloseBox();
    }
    Show();
    EXPECT_EQ(form_->Label7->Caption(), QStringLiteral("Sexta-feira, 8 de Julho de 2005"));
    EXPECT_EQ(CalendarDay(), Day(2005, 7, 7));
    EXPECT_TRUE(ListedObs().isEmpty());
    // The entry window in between: the return is an activation.
    ShowEntry();
    Show();
    EXPECT_EQ(form_->Label7->Caption(), QStringLiteral("Sábado, 9 de Julho de 2005"));
    EXPECT_EQ(CalendarDay(), Day(2005, 7, 9));
    EXPECT_EQ(ListedObs(), QStringList{"dia 9"});
}

}  // namespace
