// The data-aware date edit: a date field's day as a masked text (DateEditText.h) with a
// button at its right end that drops down a month calendar.
//
// Only digits are typed, each into the next digit place; the date separator moves past a
// separator; any other character is refused with a beep. T puts today in, the numeric
// keypad's + and - move the date a day (from today when the text holds none); these and
// selecting all of the text work only while DirectInput is on. On leaving, the text goes
// to the field: its day with the time of day the field held (midnight when it held none);
// a text without a readable day empties the field, and the field never refuses the text.
//
// The button, or Alt+Down, drops down the calendar on the text's day (today when there is
// none). While it is open the edit keeps the focus; the arrows, Page Up and Page Down, the
// keypad's + and - and T move the calendar's day instead of the edit's; a click on a day or
// on the today line, the button again, Alt+Down or Alt+Up, and Enter (when the form's key
// preview leaves it to the edit) put the calendar's day into the field at once, with the
// field's time of day; Esc, a press outside and leaving the edit close it without taking
// its day.
#pragma once

#include "DBCtrls.h"
#include "rtl/DateTime.h"

class TDropDownCalendar;
class TMonthView;

class TDBDateEdit : public TFieldControl, public TReplicatable {
public:
    explicit TDBDateEdit(TComponent* owner);
    ~TDBDateEdit() override;
    QString ClassName() const override { return QStringLiteral("TDBDateEdit"); }

    bool Ctl3D() const;
    void SetCtl3D(bool ctl3D);
    // Typing into the edit (on by default); off, the day comes only from the calendar.
    bool DirectInput() const { return directInput_; }
    void SetDirectInput(bool directInput) { directInput_ = directInput; }

    // The text shown.
    QString Text() const;
    // Selects all of the text, only while DirectInput is on.
    void SelectAll();

    void DropDown();
    // Closes the calendar; accept puts its day into the field.
    void CloseUp(bool accept);
    bool DroppedDown() const;

    TMaskEditWidget* Edit() const { return edit_; }
    QWidget* Button() const;
    // The drop-down's month view; nullptr until it first dropped down.
    TMonthView* Calendar() const;

    bool WantsKey(int qtKey) const override;
    void PaintCopy(QPainter& painter, int row) const override;
    void ReadProperty(TReader& reader, const TDfmProperty& property) override;

protected:
    bool HandleWidgetEvent(QEvent* event) override;
    void ApplyColor() override;

private:
    class DropButton;
    bool HandleKey(QKeyEvent* event);
    void ButtonPressed();
    void PutDay(TDateTime day);
    void LayoutButton();
    void DataChange();
    void UpdateData();

    TMaskEditWidget* edit_;
    DropButton* button_;
    TDropDownCalendar* calendar_ = nullptr;
    bool directInput_ = true;
};
