// The month calendar control: a month view (MonthView.h) that takes the focus, whose
// selected day is read and set as a date-time value, and whose OnClick comes only from
// mouse clicks on a day, on the month arrows or on the today line; the keys that move the
// selection raise nothing.
#pragma once

#include "../rtl/DateTime.h"
#include "Controls.h"

class TMonthView;

// CalColors of a resource ("CalColors.BackColor = 10930928").
struct TMonthCalColors {
    TColor BackColor = clWindow;
    TColor TextColor = clWindowText;
    TColor TitleBackColor = clActiveCaption;
    TColor TitleTextColor = clWhite;
    TColor MonthBackColor = clWhite;
    TColor TrailingTextColor = clInactiveCaptionText;
};

class TMonthCalendar : public TWinControl {
public:
    explicit TMonthCalendar(TComponent* owner);
    QString ClassName() const override { return QStringLiteral("TMonthCalendar"); }

    // The selected day at midnight; setting a value selects its day and shows its month.
    // Today's date at first.
    TDateTime Date() const;
    void SetDate(TDateTime date);
    const TMonthCalColors& CalColors() const { return calColors_; }
    void SetCalColors(const TMonthCalColors& colors);

    TMonthView* View() const { return view_; }

    void ReadProperty(TReader& reader, const TDfmProperty& property) override;

private:
    TMonthView* view_;
    TMonthCalColors calColors_;
};
