// A month painted on a widget: a title bar with the month, the year and an arrow at each
// end, the weekday names, six weeks of days (the neighbouring months' trailing days
// included), the current day marked and a today line at the foot. Names, the first day of
// the week and the today line's date follow the system's locale; the current day is the
// runtime clock's (Date()). The month calendar control and the date edits' drop-down both
// show one.
#pragma once

#include "../rtl/DateTime.h"

#include <QDate>
#include <QLocale>
#include <QWidget>
#include <functional>

struct TMonthViewColors {
    QColor Back;          // around the month
    QColor Text;          // the day numbers
    QColor TitleBack;     // title bar, weekday names, the selected day
    QColor TitleText;     // title, arrows, the selected day's number
    QColor MonthBack;     // behind the days
    QColor TrailingText;  // days of the neighbouring months
};

// The day of a date-time value, and a day as a date-time value at midnight.
QDate DateTimeToQDate(TDateTime value);
TDateTime QDateToDateTime(const QDate& date);

class TMonthView : public QWidget {
public:
    enum class Part { None, Day, PreviousMonth, NextMonth, TodayLine };

    explicit TMonthView(QWidget* parent = nullptr);

    // The selected day; setting it shows its month. Kept within the years 1 to 9999.
    QDate Date() const { return date_; }
    void SetDate(const QDate& date);
    // The first day of the month shown.
    QDate Month() const { return month_; }
    const TMonthViewColors& Colors() const { return colors_; }
    void SetColors(const TMonthViewColors& colors);

    // Where the parts lie in the widget. DayRect is empty for a day not among the six weeks
    // shown.
    QRect DayRect(const QDate& day) const;
    QRect ArrowRect(bool next) const;
    QRect TodayRect() const;
    QRect TitleRect() const;
    Part PartAt(const QPoint& point, QDate* day = nullptr) const;

    // The keys that move the selection: Left and Right one day, Up and Down one week, Page
    // Up and Page Down one month, with Ctrl one year, Home and End the month's first and
    // last day. False for any other key.
    bool MoveByKey(int key, Qt::KeyboardModifiers modifiers);

    // A left click on a day (which it selects, showing a trailing day's month), an arrow
    // (which shows the month before or after, the selection moving along) or the today
    // line (which selects today): the view acts on the press and reports on the release.
    std::function<void(Part)> OnClick;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The word the today line puts before the date, and the title's pattern of month (%1)
    // and year (%2), by the language of the system.
    static QString TodayWord(QLocale::Language language);
    static QString TitlePattern(QLocale::Language language);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    struct Layout {
        QRect month;  // everything on the month background, title included
        QRect title;
        QRect header;  // the weekday names
        QRect days;    // six weeks
        QRect today;   // the today line
        int cellWidth = 0;
        int rowHeight = 0;
        bool shortNames = true;  // abbreviated weekday names fit, else the narrow ones
    };
    Layout ComputeLayout(QSize size) const;
    QDate FirstShown() const;
    QString TodayText() const;
    void Press(const QPoint& point);
    void Select(const QDate& date);

    QDate date_;
    QDate month_;
    TMonthViewColors colors_;
    Part pressed_ = Part::None;
};
