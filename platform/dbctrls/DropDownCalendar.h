// The month calendar that a date edit drops down: a window of its own below (or, without
// room there, above) the edit that never takes the activation or the keyboard focus, so
// the edit keeps both and the form's key handling goes on as before. A mouse press
// anywhere outside it and outside its owner widget closes it.
#pragma once

#include <QDate>
#include <QFrame>
#include <functional>

class TMonthView;

class TDropDownCalendar : public QFrame {
public:
    // owner: the widget below which it drops down and whose presses do not close it; it
    // is also the parent, so the calendar goes with it.
    explicit TDropDownCalendar(QWidget* owner);
    ~TDropDownCalendar() override;

    TMonthView* View() const { return view_; }
    // Shows the day's month below the owner, the day selected.
    void DropDown(const QDate& date);
    // Hides it; nothing is reported.
    void CloseUp();

    // A click on a day or on the today line: the day is picked.
    std::function<void()> OnPick;
    // A mouse press outside; the calendar has closed.
    std::function<void()> OnOutsidePress;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* owner_;
    TMonthView* view_;
    bool filtering_ = false;
};
