/*
 * Implements the date edit: a masked line edit whose date button drops down a lazily created
 * calendar. The link's data changes write the field's date into the edit as text under the current
 * date mask. UpdateData reads that text back, keeps the field's time of day, and clears the field
 * when no day can be read. Keys go through HandleKey first: while the calendar is open they steer
 * it, and otherwise only digits, the separator, T and keypad plus or minus are taken. Picking a
 * day calls CloseUp(true), which puts the row into editing, writes the day and hands it over at
 * once, even when DirectInput is off.
 */
#include "DBDateEdit.h"

#include "DateEditText.h"
#include "DropDownCalendar.h"
#include "classes/PropertyReaders.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "rtl/FormatSettings.h"
#include "vcl/Application.h"
#include "vcl/MonthView.h"
#include "vcl/PaintWidget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace {

// The button's face and its calendar sheet.
void PaintDateButton(QPainter& painter, const QRect& box, bool down) {
    // save and restore keep the antialiasing, pen and fills from leaking into the caller's
    // painter, which matters for PaintCopy.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(box, ColorToQColor(clBtnFace));
    if (down)
        Frame3D(painter, box, ColorToQColor(clBtnShadow), ColorToQColor(clBtnShadow), 1);
    else
        Frame3D(painter, box, ColorToQColor(clBtnHighlight), ColorToQColor(cl3DDkShadow), 1);
    // An 11 x 9 sheet: a dark border, a red band for the month, three rows of days.
    QRect sheet(0, 0, 11, 9);
    // While pressed, the sheet is shifted one pixel down and right so the button looks sunk.
    sheet.moveCenter(box.center() + (down ? QPoint(1, 1) : QPoint()));
    painter.fillRect(sheet, Qt::white);
    painter.setPen(ColorToQColor(clBtnText));
    painter.drawRect(sheet.adjusted(0, 0, -1, -1));
    // The red band is 9 by 2 pixels, just inside the sheet's 1-pixel border.
    painter.fillRect(QRect(sheet.left() + 1, sheet.top() + 1, 9, 2), QColor(192, 0, 0));
    // Six 2-by-1 marks, at x offsets 2, 5 and 8 and y offsets 4 and 6 from the sheet's top-left
    // corner.
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            painter.fillRect(QRect(sheet.left() + 2 + column * 3, sheet.top() + 4 + row * 2, 2, 1),
                             ColorToQColor(clBtnText));
    painter.restore();
}

}  // namespace

// The button at the edit's right end. It never takes the focus; a press drops the calendar
// down or takes its day.
class TDBDateEdit::DropButton : public QWidget {
public:
    explicit DropButton(QWidget* parent) : QWidget(parent) {
        // Clicking the button never moves the focus away from the edit, which FocusOut would treat
        // as leaving.
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::ArrowCursor);
    }
    std::function<void()> OnPress;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        PaintDateButton(painter, rect(), down_);
    }
    void mousePressEvent(QMouseEvent* event) override {
        // Other mouse buttons get the default handling and do not press.
        if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
        down_ = true;
        update();
        // The action fires on press, not release, and the face is already drawn down.
        if (OnPress) OnPress();
    }
    // The second click of a double click presses again.
    void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
        // Release only redraws the face raised; it triggers nothing.
        down_ = false;
        update();
    }

private:
    bool down_ = false;
};

TDBDateEdit::TDBDateEdit(TComponent* owner)
    : TFieldControl(owner, new TMaskEditWidget),
      edit_(static_cast<TMaskEditWidget*>(Widget())),
      button_(new DropButton(edit_)) {
    SetTabStop(true);
    SetFocusable(true);
    SetBounds(0, 0, 121, 21);
    SetColor(clWindow);
    edit_->SetEditMask(DateEditMask());
    // With DirectInput off, typing is refused before the row is ever asked to go into editing.
    edit_->CanEdit = [this] { return directInput_ && BeginEdit(); };
    edit_->Edited = [this] { link_.Modified(); };
    button_->OnPress = [this] { ButtonPressed(); };
    link_.OnDataChange = [this] { DataChange(); };
    link_.OnActiveChange = [this] { DataChange(); };
    link_.OnUpdateData = [this] { UpdateData(); };
    // The initial layout; Resize and SetCtl3D lay the button out again.
    LayoutButton();
}

TDBDateEdit::~TDBDateEdit() = default;

bool TDBDateEdit::Ctl3D() const {
    return !edit_->Flat();
}

void TDBDateEdit::SetCtl3D(bool ctl3D) {
    edit_->SetFlat(!ctl3D);
    // The frame width depends on flatness, so the button's place changes with it.
    LayoutButton();
}

QString TDBDateEdit::Text() const {
    return edit_->text();
}

void TDBDateEdit::SelectAll() {
    if (directInput_) edit_->selectAll();
}

QWidget* TDBDateEdit::Button() const {
    return button_;
}

TMonthView* TDBDateEdit::Calendar() const {
    return calendar_ ? calendar_->View() : nullptr;
}

bool TDBDateEdit::DroppedDown() const {
    return calendar_ && calendar_->isVisible();
}

void TDBDateEdit::DropDown() {
    if (DroppedDown()) return;
    if (!calendar_) {
        // Created once on first drop-down and parented to the edit; a pick closes it and accepts.
        calendar_ = new TDropDownCalendar(edit_);
        calendar_->OnPick = [this] { CloseUp(true); };
    }
    TDateTime day;
    // A text without a readable day opens the calendar on today.
    if (!ReadDateEditText(edit_->FieldText(), day)) day = ::Date();
    calendar_->DropDown(DateTimeToQDate(day));
}

void TDBDateEdit::CloseUp(bool accept) {
    if (!DroppedDown()) return;
    // The day is read before CloseUp, while the view is still open.
    const QDate picked = calendar_->View()->Date();
    calendar_->CloseUp();
    // Cancelling only closes; the edit's text and the field stay untouched.
    if (!accept) return;
    // Uses BeginEdit directly rather than the widget's CanEdit, so a picked day is taken even with
    // DirectInput off; a row that cannot be edited gets Refuse instead.
    if (!BeginEdit()) {
        edit_->Refuse();
        return;
    }
    PutDay(QDateToDateTime(picked));
    // The picked day is handed over at once rather than waiting for the focus to leave.
    Deliver([this] { link_.UpdateRecord(); });
}

void TDBDateEdit::ButtonPressed() {
    if (!Focused()) {
        if (!CanFocus()) return;
        SetFocus();
        // An OnEnter or OnExit handler may have sent the focus elsewhere.
        if (!Focused()) return;
    }
    if (DroppedDown())
        CloseUp(true);
    else
        DropDown();
}

// Writes the text, then marks the link modified so UpdateRecord later writes it back.
void TDBDateEdit::PutDay(TDateTime day) {
    edit_->SetFieldText(DateEditText(day));
    link_.Modified();
}

void TDBDateEdit::LayoutButton() {
    const int frame =
        edit_->Flat() ? 1
                      : edit_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit_);
    // Example: a flat edit 21 high has a 1-pixel frame, giving a button 19 high and 17 wide at x =
    // 121 − 1 − 17 = 103; the max keeps a very short edit from giving a negative height.
    const int height = std::max(0, edit_->height() - 2 * frame);
    const int width = std::min(height, 17);
    button_->setGeometry(edit_->width() - frame - width, frame, width, height);
    const QMargins text = edit_->Flat() ? QMargins(2, 1, 2, 1) : QMargins();
    // The right text margin reserves the button's width so typed text never runs under it; a flat
    // edit adds 2/1 pixel padding.
    edit_->setTextMargins(text + QMargins(0, 0, width, 0));
}

bool TDBDateEdit::WantsKey(int qtKey) const {
    // While the calendar is open Enter takes its day and Esc closes it.
    return DroppedDown() &&
           (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter || qtKey == Qt::Key_Escape);
}

bool TDBDateEdit::HandleKey(QKeyEvent* event) {
    const int key = event->key();
    // The keypad flag is kept apart so that Alt with keypad arrows still matches, while plus and
    // minus steps can still require the keypad.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    // Alt+Up or Alt+Down with the calendar open closes it accepting; closed, only Down opens it,
    // and Alt+Up is still consumed.
    if (modifiers == Qt::AltModifier && (key == Qt::Key_Down || key == Qt::Key_Up)) {
        if (DroppedDown())
            CloseUp(true);
        else if (key == Qt::Key_Down)
            DropDown();
        return true;
    }
    if (DroppedDown()) {
        if (modifiers == Qt::NoModifier && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            CloseUp(true);
            return true;
        }
        if (modifiers == Qt::NoModifier && key == Qt::Key_Escape) {
            CloseUp(false);
            return true;
        }
        TMonthView* view = calendar_->View();
        // The view gets the unstripped modifiers.
        if (view->MoveByKey(key, event->modifiers())) return true;
        // The keys that change the edit's day change the calendar's instead.
        if (keypad && modifiers == Qt::NoModifier &&
            (key == Qt::Key_Plus || key == Qt::Key_Minus)) {
            view->SetDate(view->Date().addDays(key == Qt::Key_Plus ? 1 : -1));
            return true;
        }
        // Matched on the typed text, so both t and T go to today.
        if (event->text() == QStringLiteral("t") || event->text() == QStringLiteral("T")) {
            view->SetDate(DateTimeToQDate(::Date()));
            return true;
        }
    }
    // Reached only with the calendar closed, since an open one already took Esc.
    if (modifiers == Qt::NoModifier && key == Qt::Key_Escape) {
        // Back to the field's day: what was typed since the last hand-over is gone.
        link_.Reset();
        SelectAll();
        return true;
    }
    const QString text = event->text();
    const bool step =
        keypad && modifiers == Qt::NoModifier && (key == Qt::Key_Plus || key == Qt::Key_Minus);
    // Printable characters typed without Ctrl or Alt.
    const bool typed = !text.isEmpty() && text.at(0).isPrint() &&
                       !(modifiers & (Qt::ControlModifier | Qt::AltModifier));
    // Any other key, such as the arrows or Backspace, is left to the widget's normal handling.
    if (!step && !typed) return false;
    const QChar c = text.isEmpty() ? QChar() : text.at(0);
    // Today is the default, which is what T puts in.
    TDateTime day = ::Date();
    if (step) {
        TDateTime shown;
        // A step starts from the shown day, or from today when the text has none; a shown 10th
        // with keypad plus becomes the 11th.
        if (ReadDateEditText(edit_->FieldText(), shown)) day = shown;
        day += key == Qt::Key_Plus ? 1 : -1;
    } else if (c != u'T' && c != u't') {
        // Digits and the date separator go to the mask; nothing else is taken.
        if ((c >= u'0' && c <= u'9') || c == FormatSettings.DateSeparator) return false;
        edit_->Refuse();
        return true;
    }
    // CanEdit includes the DirectInput check, so T and the steps are refused when it is off.
    if (!edit_->CanEdit()) {
        edit_->Refuse();
        return true;
    }
    PutDay(day);
    return true;
}

bool TDBDateEdit::HandleWidgetEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
            if (HandleKey(static_cast<QKeyEvent*>(event))) return true;
            break;
        case QEvent::FocusOut:
            // Leaving always closes an open calendar without taking its day, even when the text
            // itself is kept.
            CloseUp(false);
            if ((Application && Application->Ending()) || !FocusMovedWithinForm(this)) break;
            // The text goes to the field on leaving for another control; the edit then shows
            // what the field holds (an unreadable text becomes empty).
            if (Deliver([this] { link_.UpdateRecord(); }))
                DataChange();
            else
                SetFocus();
            break;
        case QEvent::Hide:
            // A hidden edit never leaves its calendar open.
            CloseUp(false);
            break;
        case QEvent::Resize:
            LayoutButton();
            break;
        default:
            break;
    }
    return TWinControl::HandleWidgetEvent(event);
}

void TDBDateEdit::ApplyColor() {
    TWinControl::ApplyColor();
    // The edit widget's own base colour follows the control's Color.
    edit_->SetBaseColor(ColorToQColor(Color()));
}

void TDBDateEdit::DataChange() {
    const TField* field = link_.Field();
    const QVariant value = field ? field->Value() : QVariant();
    // The layout follows the process-wide settings of the moment.
    edit_->SetEditMask(DateEditMask());
    // A null value shows an empty text; any other value is read as a date-time double.
    edit_->SetFieldText(value.isNull() ? QString() : DateEditText(value.toDouble()));
}

void TDBDateEdit::UpdateData() {
    TField* field = link_.Field();
    TDateTime day;
    // A text with no readable day clears the field rather than raising an error.
    if (!ReadDateEditText(edit_->FieldText(), day)) {
        field->Clear();
        return;
    }
    const QVariant held = field->Value();
    // Keeps the field's time of day: a held value of day 45000.75 and a typed day 45010 give
    // 45010.75; a null field gives midnight.
    field->SetAsDateTime(WithTimeOf(day, held.isNull() ? 0 : held.toDouble()));
}

void TDBDateEdit::PaintCopy(QPainter& painter, int row) const {
    const TField* field = link_.Field();
    const TDataSet* dataSet = link_.DataSet();
    // Takes the value of the requested row, not the current one.
    const QVariant value = field && dataSet ? dataSet->RowValue(row, field) : QVariant();
    QString text = value.isNull() ? QString() : DateEditText(value.toDouble());
    if (const TEditMask* mask = edit_->Mask())
        text = mask->EditText(mask->TypedFromFieldText(text)).replace(mask->Blank(), u' ');
    const QRect box(0, 0, Width(), Height());
    painter.save();
    painter.fillRect(box, edit_->palette().color(QPalette::Base));
    painter.setPen(edit_->palette().color(edit_->Flat() ? QPalette::WindowText : QPalette::Mid));
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.setFont(edit_->font());
    painter.setPen(edit_->palette().color(QPalette::Text));
    // The text area stops short of the button's width, as the margins do in the live edit.
    painter.drawText(box.adjusted(3, 1, -3 - button_->width(), -1),
                     Qt::AlignLeft | Qt::AlignVCenter, text);
    // The copy always shows the button raised, at the live button's geometry.
    PaintDateButton(painter, button_->geometry(), false);
    painter.restore();
}

void TDBDateEdit::ReadProperty(TReader& reader, const TDfmProperty& property) {
    if (PropIs(property, "Ctl3D")) {
        SetCtl3D(ReadBool(reader, property));
    } else if (PropIs(property, "DirectInput")) {
        // Turning DirectInput off keeps the calendar as the only way to set the day.
        SetDirectInput(ReadBool(reader, property));
    } else if (PropIs(property, "NumGlyphs")) {
        // The button's picture is drawn here.
    } else {
        TFieldControl::ReadProperty(reader, property);
    }
}
