// The consultation window as the program shows it, and what its tests do to it the way a
// user does: clicks on the calendar's days, on the panel grid's rows and scroll bar, the
// window manager's close box; and the list as the grid shows it.
#pragma once

#include "WindowFixture.h"

#include <QDate>
#include <QStyle>

class ConsultationWindow : public WindowTest {
protected:
    void SetUp() override;

    // "Consulta &Compromissos" from the tray menu; waits until the window is active.
    Tfrm_AgendaPessoalConsulta* Show();

    // A click on a day of the calendar. When the day's month is not shown, the calendar
    // is brought there first with its own keys (Page Up, Page Down, with Ctrl a year),
    // which reload nothing.
    void ClickDay(const QDate& day);
    // The calendar's keys: the focus goes to the calendar first (as Tab would take it).
    void CalendarKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    QDate CalendarDay() const;

    // A day typed into the date edit that has the focus, all of its text replaced.
    static void TypeDay(const QDate& day);

    // A click at a point of the panel grid (its own coordinates): the deepest widget there
    // gets it, as under a real pointer.
    void ClickGrid(QPoint at);
    // A click on a control's place in the index-th panel from the top.
    void ClickInPanel(int index, TControl* control, QPoint inControl = QPoint(4, 4));
    // A click on the current row's panel outside its controls: the focus to the grid.
    void FocusGrid();
    void ClickScrollBar(QStyle::SubControl part);
    // The thumb dragged to the place of a row (from 0) and released there.
    void DragThumbTo(int row);

    // The rows of the list as the grid shows them, each "Hora|Obs" (the current row with
    // what its controls hold), and the current row (from 0).
    QStringList Listed() const;
    // The Obs of each row of the list, as Listed shows it.
    QStringList ListedObs() const;
    int Current() const;
    TDataSetState State() const;

    // The close box of the window's title bar, as the window manager reports it.
    void CloseBox();
    // The window active again, as a window manager makes it when the user clicks it or a
    // box over it closes (the offscreen platform does neither by itself).
    void Reactivate();

    Tfrm_AgendaPessoalConsulta* form_ = nullptr;
};

// A day as the calendar shows it.
inline QDate Day(int year, int month, int day) {
    return QDate(year, month, day);
}
