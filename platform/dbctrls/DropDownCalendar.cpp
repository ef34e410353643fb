/*
 * A frameless tool-tip window holding a TMonthView, which DropDown places below its owner widget
 * and CloseUp hides. While it is shown, an application-wide event filter watches mouse presses.
 * DropDown installs the filter once, CloseUp or the destructor removes it, and filtering_ records
 * whether it is in place. A press outside both the calendar and its owner closes it and reports
 * OnOutsidePress. A click on a day or on the today line reports OnPick.
 */
#include "DropDownCalendar.h"

#include "vcl/MonthView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>

TDropDownCalendar::TDropDownCalendar(QWidget* owner)
    // A tool tip's kind of window is shown without being activated on every platform.
    : QFrame(owner, Qt::ToolTip | Qt::FramelessWindowHint), owner_(owner), view_(new TMonthView) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(view_);
    view_->setFocusPolicy(Qt::NoFocus);
    view_->OnClick = [this](TMonthView::Part part) {
        if ((part == TMonthView::Part::Day || part == TMonthView::Part::TodayLine) && OnPick)
            OnPick();
    };
}

TDropDownCalendar::~TDropDownCalendar() {
    if (filtering_) qApp->removeEventFilter(this);
}

void TDropDownCalendar::DropDown(const QDate& date) {
    view_->setFont(owner_->font());
    view_->SetDate(date);
    const QSize size = sizeHint();
    const QPoint below = owner_->mapToGlobal(QPoint(0, owner_->height()));
    QPoint at = below;
    if (const QScreen* screen = owner_->screen()) {
        const QRect area = screen->availableGeometry();
        // When there is no room below on the screen, the calendar opens above the owner. x is kept
        // inside the screen's available area, at its left edge when the calendar is wider than the
        // area.
        if (at.y() + size.height() > area.bottom() + 1)
            at.setY(owner_->mapToGlobal(QPoint(0, 0)).y() - size.height());
        at.setX(std::clamp(at.x(), area.left(),
                           std::max(area.left(), area.right() + 1 - size.width())));
    }
    resize(size);
    move(at);
    show();
    if (!filtering_) {
        qApp->installEventFilter(this);
        filtering_ = true;
    }
}

void TDropDownCalendar::CloseUp() {
    if (filtering_) {
        qApp->removeEventFilter(this);
        filtering_ = false;
    }
    hide();
}

bool TDropDownCalendar::eventFilter(QObject* watched, QEvent* event) {
    const bool press =
        event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    // The filter never consumes a press; it only closes the calendar, so the widget outside still
    // gets its click.
    if (!press || !watched->isWidgetType() || !isVisible()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget == this || isAncestorOf(widget) || widget == owner_ || owner_->isAncestorOf(widget))
        return false;
    CloseUp();
    if (OnOutsidePress) OnOutsidePress();
    return false;
}
