/*
 * Drives the consultation form in ConsultationWindow tests the way a user does, through
 * synthesized keys and clicks, and reads its state back. CalendarKey and ClickDay work the month
 * calendar through its own keys until the wanted day is on screen. ClickGrid, ClickInPanel and
 * FocusGrid turn grid coordinates into clicks on the deepest widget there. Listed reads the list
 * from the dataset, except the current row, which comes from its controls because they may hold
 * text not yet handed over.
 */
#include "ConsultationFixture.h"

#include "ScrollBarDriver.h"
#include "db/DataSet.h"
#include "dbctrls/DateEditText.h"
#include "vcl/MonthView.h"

#include <QApplication>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>

void ConsultationWindow::SetUp() {
    WindowTest::SetUp();
    form_ = frm_AgendaPessoalConsulta;
}

Tfrm_AgendaPessoalConsulta* ConsultationWindow::Show() {
    return ShowConsultation();
}

QDate ConsultationWindow::CalendarDay() const {
    return form_->MonthCalendar1->View()->Date();
}

void ConsultationWindow::CalendarKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // Focus is set only when missing. The ASSERT inside this void helper stops only the helper, so
    // callers such as ClickDay check HasFatalFailure themselves.
    if (!form_->MonthCalendar1->Focused()) {
        form_->MonthCalendar1->SetFocus();
        ASSERT_TRUE(WaitFocused(form_->MonthCalendar1));
    }
    QTest::keyClick(form_->MonthCalendar1->View(), key, modifiers);
}

void ConsultationWindow::ClickDay(const QDate& day) {
    TMonthView* view = form_->MonthCalendar1->View();
    // Counts months from year 0: July 2005 is 2005 × 12 + 6 = 24066. A day 14 months ahead thus
    // takes one Ctrl+Page Down (a year), then two Page Downs.
    const auto months = [](const QDate& date) { return date.year() * 12 + date.month() - 1; };
    // Loops until the day has a rectangle in the view. Every key moves the view toward the day, so
    // the distance shrinks to zero.
    while (view->DayRect(day).isEmpty()) {
        const int distance = months(day) - months(view->Date());
        const bool forward = distance > 0;
        const bool year = std::abs(distance) >= 12;
        CalendarKey(forward ? Qt::Key_PageDown : Qt::Key_PageUp,
                    year ? Qt::ControlModifier : Qt::NoModifier);
        // Without this return, a calendar that never gets the focus would keep the loop going
        // forever.
        if (HasFatalFailure()) return;
    }
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, view->DayRect(day).center());
}

void ConsultationWindow::TypeDay(const QDate& day) {
    // Ctrl+A selects the whole text, so what is typed replaces it.
    Key(Qt::Key_A, Qt::ControlModifier);
    // The digits in the edit's own layout of day, month and year.
    Type(DateEditText(QDateToDateTime(day)).remove(QRegularExpression(QStringLiteral("\\D"))));
}

void ConsultationWindow::ClickGrid(QPoint at) {
    QWidget* widget = form_->DBCtrlGrid1->Widget();
    // childAt gives null over the grid's own background. The click then goes to the grid widget,
    // with the point mapped into the target's coordinates.
    QWidget* target = widget->childAt(at);
    if (!target) target = widget;
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(widget, at));
}

void ConsultationWindow::ClickInPanel(int index, TControl* control, QPoint inControl) {
    // The point is the panel's top-left plus the control's offset inside the panel plus the offset
    // inside the control.
    ClickGrid(form_->DBCtrlGrid1->PanelRect(index).topLeft() + control->BoundsRect().topLeft() +
              inControl);
}

void ConsultationWindow::FocusGrid() {
    TDBCtrlGrid* grid = form_->DBCtrlGrid1;
    // Right of the edits, below them and right of the check box: the panel itself.
    ClickGrid(grid->PanelRect(grid->PanelIndex()).topLeft() + QPoint(410, 55));
    ASSERT_TRUE(WaitFocused(grid));
}

void ConsultationWindow::ClickScrollBar(QStyle::SubControl part) {
    ASSERT_TRUE(ClickScrollBarPart(form_->DBCtrlGrid1->ScrollBar(), part));
}

void ConsultationWindow::DragThumbTo(int row) {
    ASSERT_TRUE(DragScrollBarThumb(form_->DBCtrlGrid1->ScrollBar(), row))
        << "the thumb at the row's place";
}

QStringList ConsultationWindow::Listed() const {
    QStringList rows;
    const TDataSet* dataSet = form_->ADOagenda;
    if (!dataSet->Active()) return rows;
    for (int row = 0; row < dataSet->RowCount(); ++row) {
        if (row == dataSet->CurrentRow()) {
            const TMaskEditWidget* hora = form_->DBEdit1->Edit();
            // The current row is read from its controls, which may hold typed text the dataset
            // lacks yet. A mask edit without input gives an empty Hora.
            rows << (hora->HasInput() ? hora->FieldText() : QString()) + QLatin1Char('|') +
                        form_->DBEdit2->Text();
            continue;
        }
        // Every other row comes straight from the dataset.
        rows << dataSet->RowText(row, form_->ADOagendaHora) + QLatin1Char('|') +
                    dataSet->RowText(row, form_->ADOagendaObs);
    }
    return rows;
}

QStringList ConsultationWindow::ListedObs() const {
    QStringList obs;
    for (const QString& row : Listed())
        obs << row.section(QLatin1Char('|'), 1);
    return obs;
}

int ConsultationWindow::Current() const {
    return form_->ADOagenda->CurrentRow();
}

TDataSetState ConsultationWindow::State() const {
    return form_->ADOagenda->State();
}

void ConsultationWindow::CloseBox() {
    form_->Widget()->close();
}

void ConsultationWindow::Reactivate() {
    // The offscreen platform activates nothing by itself, hence the explicit call and the wait.
    form_->Widget()->activateWindow();
    ASSERT_TRUE(WaitActive(form_));
}
