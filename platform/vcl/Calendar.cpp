/*
 * Wraps a TMonthView in a focusable window control. The date is converted between TDateTime and
 * QDate on each read and write. The colour set is stored and pushed to the view as QColors
 * whenever it changes. ReadProperty accepts single CalColors.* members and a checked Date.
 */
#include "Calendar.h"

#include "../classes/PropertyReaders.h"
#include "Application.h"
#include "MonthView.h"

// The cast is valid because the widget handed to TWinControl is the TMonthView created here.
TMonthCalendar::TMonthCalendar(TComponent* owner)
    : TWinControl(owner, new TMonthView), view_(static_cast<TMonthView*>(Widget())) {
    // The view reports its clicks itself: only those on a day, an arrow or the today line.
    clickOnMouseUp_ = false;
    // The clicked part is ignored; every click the view reports becomes one Click through Deliver.
    view_->OnClick = [this](TMonthView::Part) { Deliver([this] { Click(); }); };
    SetTabStop(true);
    SetFocusable(true);
    SetBounds(0, 0, 191, 154);
    // Pushes the default colours to the view, which has not received them until now.
    SetCalColors(calColors_);
}

TDateTime TMonthCalendar::Date() const {
    return QDateToDateTime(view_->Date());
}

void TMonthCalendar::SetDate(TDateTime date) {
    view_->SetDate(DateTimeToQDate(date));
}

void TMonthCalendar::SetCalColors(const TMonthCalColors& colors) {
    calColors_ = colors;
    view_->SetColors({ColorToQColor(colors.BackColor), ColorToQColor(colors.TextColor),
                      ColorToQColor(colors.TitleBackColor), ColorToQColor(colors.TitleTextColor),
                      ColorToQColor(colors.MonthBackColor),
                      ColorToQColor(colors.TrailingTextColor)});
}

void TMonthCalendar::ReadProperty(TReader& reader, const TDfmProperty& property) {
    const QString& name = property.Name;
    if (name.startsWith(QLatin1String("CalColors."), Qt::CaseInsensitive)) {
        // The offset 10 is the length of "CalColors.", so the remainder names one colour member.
        const QString sub = name.mid(10);
        // The stored colours are copied and one member is overwritten, so the other five keep
        // their values.
        TMonthCalColors colors = calColors_;
        const std::pair<const char*, TColor*> members[] = {
            {"BackColor", &colors.BackColor},
            {"TextColor", &colors.TextColor},
            {"TitleBackColor", &colors.TitleBackColor},
            {"TitleTextColor", &colors.TitleTextColor},
            {"MonthBackColor", &colors.MonthBackColor},
            {"TrailingTextColor", &colors.TrailingTextColor}};
        const auto* target = FindName(sub, members);
        if (!target) reader.UnknownProperty(this, property);
        *target->second = ReadColor(reader, property);
        SetCalColors(colors);
    } else if (PropIs(property, "Date")) {
        const double date = ReadChecked(reader, property, [&] { return property.Value.AsFloat(); });
        // Values below -693593 or at or above 2958466 are refused before they reach
        // DateTimeToQDate.
        if (date < -693593 || date >= 2958466)
            throw reader.Error(property, QStringLiteral("Invalid property value"));
        SetDate(date);
    } else {
        TWinControl::ReadProperty(reader, property);
    }
}
