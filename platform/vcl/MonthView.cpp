/*
 * Draws and runs a one-month calendar: a title with the month, the year and two arrows, a row of
 * weekday names, six weeks of day numbers, and a line showing today. date_ is the selected day and
 * month_ the first of its month; Select keeps both in step and repaints. ComputeLayout works out
 * every rectangle again from the current size and font, so painting and hit testing always agree.
 * A left press selects the day or moves the month, keys move the selection, and a left release
 * inside the widget reports the pressed part through OnClick.
 */
#include "MonthView.h"

#include "Graphics.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {

// Select clamps every date to this range, so moves past either end stop at the first or last day.
const QDate kFirstDay(1, 1, 1);
const QDate kLastDay(9999, 12, 31);

// Space around the month, and between the month's edge and the day columns.
constexpr int kMargin = 2;
// kMargin surrounds the whole month; kPad is the space between the month's edge and the first and
// last day columns.
constexpr int kPad = 3;

QDate Today() {
    return DateTimeToQDate(::Date());
}

// Width of the widest day number from 10 to 31; the minimum cell width is based on it.
int DigitsWidth(const QFontMetrics& metrics) {
    int width = 0;
    for (int day = 10; day <= 31; ++day)
        width = std::max(width, metrics.horizontalAdvance(QString::number(day)));
    return width;
}

// Width of the widest of the seven weekday names in the given format, as the system locale spells
// them.
int WeekdayNamesWidth(const QFontMetrics& metrics, QLocale::FormatType format) {
    const QLocale locale = QLocale::system();
    int width = 0;
    for (int day = 1; day <= 7; ++day)
        width = std::max(width, metrics.horizontalAdvance(locale.standaloneDayName(day, format)));
    return width;
}

QFont Bold(QFont font) {
    font.setBold(true);
    return font;
}

// Draws a filled arrow centred in box. Example: a box 16 pixels high gives half = 4 and tip = 3,
// so the point is 3 pixels to one side of the centre and the base 3 pixels to the other, spanning
// 8 pixels. Antialiasing is turned off for this one shape and restored afterwards.
void Triangle(QPainter& painter, const QRect& box, bool pointsRight, const QColor& color) {
    const int half = std::max(2, box.height() / 4);
    const QPoint centre = box.center();
    const int tip = pointsRight ? half / 2 + 1 : -(half / 2 + 1);
    const QPoint points[3] = {QPoint(centre.x() + tip, centre.y()),
                              QPoint(centre.x() - tip, centre.y() - half),
                              QPoint(centre.x() - tip, centre.y() + half)};
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(color);
    painter.setBrush(color);
    painter.drawPolygon(points, 3);
    painter.restore();
}

}  // namespace

QDate DateTimeToQDate(TDateTime value) {
    int year, month, day;
    DecodeDate(value, year, month, day);
    return QDate(year, month, day);
}

TDateTime QDateToDateTime(const QDate& date) {
    return EncodeDate(date.year(), date.month(), date.day());
}

// Starts with colours from the current palette and with today selected.
TMonthView::TMonthView(QWidget* parent) : QWidget(parent) {
    colors_ = {ColorToQColor(clWindow),        ColorToQColor(clWindowText),
               ColorToQColor(clActiveCaption), ColorToQColor(clWhite),
               ColorToQColor(clWhite),         ColorToQColor(clInactiveCaptionText)};
    Select(Today());
}

// Invalid dates are ignored, so the selection keeps its last value.
void TMonthView::SetDate(const QDate& date) {
    if (date.isValid()) Select(date);
}

// Keeps month_ as the first of the selected date's month; painting, FirstShown and Home/End all
// depend on it.
void TMonthView::Select(const QDate& date) {
    date_ = std::clamp(date, kFirstDay, kLastDay);
    month_ = QDate(date_.year(), date_.month(), 1);
    update();
}

void TMonthView::SetColors(const TMonthViewColors& colors) {
    colors_ = colors;
    update();
}

QString TMonthView::TodayWord(QLocale::Language language) {
    // The platform's texts speak the system's language; the program's users speak
    // Portuguese, every other language gets the English word.
    return language == QLocale::Portuguese ? QStringLiteral("Hoje:") : QStringLiteral("Today:");
}

// %1 takes the month name and %2 the year.
QString TMonthView::TitlePattern(QLocale::Language language) {
    return language == QLocale::Portuguese ? QStringLiteral("%1 de %2") : QStringLiteral("%1 %2");
}

QString TMonthView::TodayText() const {
    const QLocale locale = QLocale::system();
    return TodayWord(locale.language()) + QLatin1Char(' ') +
           locale.toString(Today(), QLocale::ShortFormat);
}

// Steps back to the locale's first weekday on or before the first of the month. Example: week
// starting Monday (1), month starting Wednesday (3): (3 - 1 + 7) % 7 = 2 days back. A month that
// starts on that weekday begins the first row with day 1.
QDate TMonthView::FirstShown() const {
    const int firstDay = QLocale::system().firstDayOfWeek();
    return month_.addDays(-((month_.dayOfWeek() - firstDay + 7) % 7));
}

// Called again for each paint and each hit test; nothing is cached.
TMonthView::Layout TMonthView::ComputeLayout(QSize size) const {
    const QFontMetrics metrics(font());
    const QFontMetrics bold(Bold(font()));
    const int line = metrics.height();
    Layout layout;
    // The columns share the width; the rows share what the title and the today line leave,
    // within bounds that keep the days legible and together.
    layout.cellWidth =
        std::max((size.width() - 2 * kMargin - 2 * kPad) / 7, DigitsWidth(metrics) + 4);
    // Short weekday names are used only if the widest one plus 2 fits a cell; otherwise the narrow
    // names are drawn.
    layout.shortNames = WeekdayNamesWidth(metrics, QLocale::ShortFormat) + 2 <= layout.cellWidth;
    const int titleHeight = bold.height() + 8;
    const int todayHeight = bold.height() + 5;
    layout.rowHeight = std::clamp((size.height() - 2 * kMargin - titleHeight - todayHeight - 3) / 7,
                                  line + 1, line + 6);
    const int width = 7 * layout.cellWidth + 2 * kPad;
    const int height = titleHeight + 7 * layout.rowHeight + 3 + todayHeight;
    // The month block is centred; a widget smaller than the block cuts it off by the same amount
    // on both sides.
    layout.month = QRect((size.width() - width) / 2, (size.height() - height) / 2, width, height);
    layout.title = QRect(layout.month.topLeft(), QSize(width, titleHeight));
    const int left = layout.month.left() + kPad;
    layout.header = QRect(left, layout.title.bottom() + 1, 7 * layout.cellWidth, layout.rowHeight);
    // The days start 4 pixels below the header, leaving room for the line drawn at header.bottom()
    // + 2. This gap is the 3 extra pixels counted in the height.
    layout.days =
        QRect(left, layout.header.bottom() + 4, 7 * layout.cellWidth, 6 * layout.rowHeight);
    layout.today = QRect(left, layout.days.bottom() + 1, 7 * layout.cellWidth, todayHeight);
    return layout;
}

// Uses wider cells than the minimum in ComputeLayout and narrow weekday names. The row height of
// one line plus 3 lies inside the range ComputeLayout allows.
QSize TMonthView::sizeHint() const {
    const QFontMetrics metrics(font());
    const QFontMetrics bold(Bold(font()));
    const int cell =
        std::max(DigitsWidth(metrics) + 8, WeekdayNamesWidth(metrics, QLocale::NarrowFormat) + 4);
    const int row = metrics.height() + 3;
    return QSize(7 * cell + 2 * kPad + 2 * kMargin,
                 2 * kMargin + bold.height() + 8 + 7 * row + 3 + bold.height() + 5);
}

QRect TMonthView::TitleRect() const {
    return ComputeLayout(size()).title;
}

// A square 4 pixels smaller than the title's height, set 2 pixels in from the top and from the
// title's left end (previous) or right end (next).
QRect TMonthView::ArrowRect(bool next) const {
    const QRect title = TitleRect();
    const int side = title.height() - 4;
    const int left = next ? title.right() - 1 - side : title.left() + 2;
    return QRect(left, title.top() + 2, side, side);
}

// Index 0 to 41 is the day's place in the six shown weeks. A day outside them gives an empty
// rectangle.
QRect TMonthView::DayRect(const QDate& day) const {
    const qint64 index = FirstShown().daysTo(day);
    if (index < 0 || index >= 42) return {};
    const Layout layout = ComputeLayout(size());
    return QRect(layout.days.left() + static_cast<int>(index % 7) * layout.cellWidth,
                 layout.days.top() + static_cast<int>(index / 7) * layout.rowHeight,
                 layout.cellWidth, layout.rowHeight);
}

QRect TMonthView::TodayRect() const {
    const Layout layout = ComputeLayout(size());
    const QFontMetrics bold(Bold(font()));
    // The red box that stands for the current day's mark, then the text.
    const int width = layout.cellWidth + 4 + bold.horizontalAdvance(TodayText()) + 2;
    return QRect(layout.today.left(), layout.today.top(), std::min(width, layout.today.width()),
                 layout.today.height());
}

// The arrows are tested before anything else because they lie inside the title. A point in the
// title outside both arrows is None. Inside the days rectangle, column 0 to 6 and row 0 to 5 pick
// the day.
TMonthView::Part TMonthView::PartAt(const QPoint& point, QDate* day) const {
    if (ArrowRect(false).contains(point)) return Part::PreviousMonth;
    if (ArrowRect(true).contains(point)) return Part::NextMonth;
    if (TodayRect().contains(point)) return Part::TodayLine;
    const Layout layout = ComputeLayout(size());
    if (!layout.days.contains(point)) return Part::None;
    const int column = (point.x() - layout.days.left()) / layout.cellWidth;
    const int row = (point.y() - layout.days.top()) / layout.rowHeight;
    if (day) *day = FirstShown().addDays(row * 7 + column);
    return Part::Day;
}

// The keypad flag is ignored, so keypad arrows work too. Any other modifier makes the key
// unhandled, except Ctrl with PageUp or PageDown, which moves by a year. Month moves keep the day
// where it exists; Qt limits it to the new month's last day.
bool TMonthView::MoveByKey(int key, Qt::KeyboardModifiers modifiers) {
    const Qt::KeyboardModifiers plain = modifiers & ~Qt::KeypadModifier;
    const bool ctrl = plain == Qt::ControlModifier;
    if (plain != Qt::NoModifier && !(ctrl && (key == Qt::Key_PageUp || key == Qt::Key_PageDown)))
        return false;
    switch (key) {
        case Qt::Key_Left:
            Select(date_.addDays(-1));
            return true;
        case Qt::Key_Right:
            Select(date_.addDays(1));
            return true;
        case Qt::Key_Up:
            Select(date_.addDays(-7));
            return true;
        case Qt::Key_Down:
            Select(date_.addDays(7));
            return true;
        case Qt::Key_PageUp:
            Select(ctrl ? date_.addYears(-1) : date_.addMonths(-1));
            return true;
        case Qt::Key_PageDown:
            Select(ctrl ? date_.addYears(1) : date_.addMonths(1));
            return true;
        case Qt::Key_Home:
            Select(month_);
            return true;
        case Qt::Key_End:
            Select(month_.addDays(month_.daysInMonth() - 1));
            return true;
        default:
            return false;
    }
}

// The part is kept in pressed_ so the release can report it. The selection changes at the press,
// not at the release.
void TMonthView::Press(const QPoint& point) {
    QDate day;
    pressed_ = PartAt(point, &day);
    switch (pressed_) {
        case Part::Day:
            Select(day);
            break;
        case Part::PreviousMonth:
            Select(date_.addMonths(-1));
            break;
        case Part::NextMonth:
            Select(date_.addMonths(1));
            break;
        case Part::TodayLine:
            Select(Today());
            break;
        case Part::None:
            break;
    }
}

void TMonthView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    Press(event->position().toPoint());
}

void TMonthView::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second click of a double click counts as a click of its own.
    if (event->button() != Qt::LeftButton) return QWidget::mouseDoubleClickEvent(event);
    Press(event->position().toPoint());
}

// pressed_ is cleared before OnClick runs. The release must be inside the widget but not on the
// part that was pressed.
void TMonthView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    const Part part = pressed_;
    pressed_ = Part::None;
    if (part != Part::None && rect().contains(event->position().toPoint()) && OnClick)
        OnClick(part);
}

void TMonthView::keyPressEvent(QKeyEvent* event) {
    // Keys MoveByKey does not use go to QWidget, so they can still reach the parent.
    if (!MoveByKey(event->key(), event->modifiers())) QWidget::keyPressEvent(event);
}

// Repaints because the dotted focus frame around the selected day is drawn only while the widget
// has the focus.
void TMonthView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void TMonthView::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void TMonthView::paintEvent(QPaintEvent*) {
    const Layout layout = ComputeLayout(size());
    const QLocale locale = QLocale::system();
    const QColor todayMark(255, 0, 0);
    QPainter painter(this);
    painter.fillRect(rect(), colors_.Back);
    painter.fillRect(layout.month, colors_.MonthBack);

    // Title bar: month and year between the two arrows.
    painter.fillRect(layout.title, colors_.TitleBack);
    painter.setFont(Bold(font()));
    painter.setPen(colors_.TitleText);
    const QString title = TitlePattern(locale.language())
                              .arg(locale.standaloneMonthName(month_.month()))
                              .arg(month_.year());
    painter.drawText(layout.title, Qt::AlignCenter, title);
    Triangle(painter, ArrowRect(false), false, colors_.TitleText);
    Triangle(painter, ArrowRect(true), true, colors_.TitleText);

    // Weekday names from the locale's first day of the week, a line under them.
    painter.setFont(font());
    // Weekday names are drawn in the title's background colour.
    painter.setPen(colors_.TitleBack);
    const int firstDay = locale.firstDayOfWeek();
    const auto format = layout.shortNames ? QLocale::ShortFormat : QLocale::NarrowFormat;
    for (int column = 0; column < 7; ++column) {
        const QRect cell(layout.header.left() + column * layout.cellWidth, layout.header.top(),
                         layout.cellWidth, layout.header.height());
        // Turns the column into a weekday number from 1 to 7 counted from the locale's first day.
        // Example: first day 7 (Sunday), column 1 gives (6 + 1) % 7 + 1 = 1, Monday.
        const int weekday = (firstDay - 1 + column) % 7 + 1;
        painter.drawText(cell, Qt::AlignCenter, locale.standaloneDayName(weekday, format));
    }
    painter.setPen(colors_.Text);
    const int lineY = layout.header.bottom() + 2;
    painter.drawLine(layout.days.left(), lineY, layout.days.right(), lineY);

    // The six weeks.
    const QDate first = FirstShown();
    const QDate today = Today();
    for (int index = 0; index < 42; ++index) {
        const QDate day = first.addDays(index);
        const QRect cell(layout.days.left() + (index % 7) * layout.cellWidth,
                         layout.days.top() + (index / 7) * layout.rowHeight, layout.cellWidth,
                         layout.rowHeight);
        // Days of the previous or next month in the grid use the trailing text colour unless they
        // are the selected day.
        const bool trailing = day.month() != month_.month() || day.year() != month_.year();
        if (day == date_) {
            painter.fillRect(cell.adjusted(1, 0, -1, 0), colors_.TitleBack);
            painter.setPen(colors_.TitleText);
        } else {
            painter.setPen(trailing ? colors_.TrailingText : colors_.Text);
        }
        painter.drawText(cell, Qt::AlignCenter, QString::number(day.day()));
        // The red today frame is drawn after the number, so it also shows on the selected day.
        if (day == today) {
            painter.setPen(todayMark);
            painter.drawRect(cell.adjusted(0, 0, -1, -1));
        }
        if (day == date_ && hasFocus()) {
            painter.setPen(QPen(colors_.TitleText, 1, Qt::DotLine));
            painter.drawRect(cell.adjusted(2, 1, -3, -2));
        }
    }

    // Today line: the mark's box, then the word and the date.
    const QFontMetrics bold(Bold(font()));
    // A box one cell wide less 4 and one ascent high, centred on the today line, matching the
    // width TodayRect allows for it before the text.
    const QRect box(layout.today.left() + 2, layout.today.center().y() - bold.ascent() / 2,
                    layout.cellWidth - 4, bold.ascent());
    painter.setPen(todayMark);
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.setFont(Bold(font()));
    painter.setPen(colors_.Text);
    const QRect text(box.right() + 5, layout.today.top(), layout.today.right() - box.right() - 5,
                     layout.today.height());
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, TodayText());
}
