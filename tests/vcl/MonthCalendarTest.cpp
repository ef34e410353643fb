// The month calendar: its resource, its look at the consultation window's size and font,
// clicks at the places of days, arrows and the today line, and keys that move the
// selection without a click.
#include "BoxAnswerer.h"
#include "VclFixture.h"
#include "rtl/DateTime.h"
#include "vcl/Calendar.h"
#include "vcl/Forms.h"
#include "vcl/MonthView.h"

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QTest>
#include <ostream>

// googletest prints a QColor in a failed expectation through this overload, as its name such as
// #ff0000, instead of as raw bytes.
inline void PrintTo(const QColor& color, std::ostream* out) {
    *out << color.name().toStdString();
}

// A failed QDate comparison shows the date as ISO text, so 8 July 2005 prints as 2005-07-08.
inline void PrintTo(const QDate& date, std::ostream* out) {
    *out << date.toString(Qt::ISODate).toStdString();
}

namespace {

// The %1 line is where a test adds its own calendar settings through QString::arg; with no extra
// it becomes a blank line. BackColor is stored as 10930928, which is 0xA6CAF0. The reading test
// expects that value, and the painting test finds red 240, green 202, blue 166 around the month,
// so the low byte holds red.
const char kForm[] = R"(object frm_Calendario: TCalendarForm
  Left = 100
  Top = 100
  BorderStyle = bsSingle
  Caption = 'Calendario'
  ClientHeight = 240
  ClientWidth = 300
  Color = clBlack
  object btSair: TBitBtn
    Left = 200
    Top = 10
    Width = 80
    Height = 30
    Caption = '&Sair'
    TabOrder = 0
  end
  object Panel2: TPanel
    Left = 12
    Top = 42
    Width = 179
    Height = 176
    BevelOuter = bvRaised
    BevelWidth = 5
    TabOrder = 1
    object MonthCalendar1: TMonthCalendar
      Left = 9
      Top = 4
      Width = 161
      Height = 165
      CalColors.BackColor = 10930928
      CalColors.TextColor = clBlack
      CalColors.TitleBackColor = clBlue
      Date = 38541.5
      %1
      TabOrder = 0
      OnClick = MonthCalendar1Click
    end
  end
end
)";

class TCalendarForm : public TForm {
public:
    // Reading errors come out of this constructor as EReadError, as ReadsItsResource checks with
    // its wrong settings.
    TCalendarForm(TComponent* owner, const QString& extra) : TForm(owner) {
        // The handler must be published before LoadFromText, because reading binds OnClick =
        // MonthCalendar1Click by that name.
        PublishHandler(QStringLiteral("MonthCalendar1Click"), this,
                       &TCalendarForm::MonthCalendar1Click);
        LoadFromText(QString::fromUtf8(kForm).arg(extra));
        // Looked up only after loading, since the calendar exists only once the text has been
        // read.
        MonthCalendar1 = Published<TMonthCalendar>(QStringLiteral("MonthCalendar1"));
    }
    QString ClassName() const override { return QStringLiteral("TCalendarForm"); }
    // Records the calendar's date at the moment OnClick runs, so each entry is the selection the
    // click produced, not the one before it.
    void MonthCalendar1Click(TObject*) { clicks << DateTimeToQDate(MonthCalendar1->Date()); }

    TMonthCalendar* MonthCalendar1;
    // The selected day at each OnClick.
    QList<QDate> clicks;
};

class MonthCalendarTest : public VclTest {
protected:
    void SetUp() override {
        // The clock is fixed after the base set-up, so every test sees the same today. The added
        // 0.5 is half a day past midnight, a time of day the calendar drops.
        VclTest::SetUp();
        // Today is 8 July 2005.
        SetClock([] { return EncodeDate(2005, 7, 8) + 0.5; });
    }
    void TearDown() override {
        VclTest::TearDown();
        SetClock({});
    }
    // Shows a fresh form owned by Application and waits until it is the active window, so clicks
    // and keys reach it. Then it keeps the calendar's view, which the tests click, grab and query
    // for places.
    void Show(const QString& extra = QString()) {
        form_ = new TCalendarForm(Application, extra);
        form_->Show();
        ASSERT_TRUE(WaitUntil([this] { return form_->Active(); }));
        view_ = form_->MonthCalendar1->View();
    }
    // Clicks the left button at the centre of a part's rectangle, the same point whose part the
    // click test checks with PartAt.
    void Click(const QRect& place) { QTest::mouseClick(view_, Qt::LeftButton, {}, place.center()); }
    // grab renders the view as it is now, so a picture taken after SetDate shows the new
    // selection.
    QImage Picture() const { return view_->grab().toImage(); }

    TCalendarForm* form_ = nullptr;
    TMonthView* view_ = nullptr;
};

// Shorthand for QDate(year, month, day), with month and day counted from 1.
QDate Day(int year, int month, int day) {
    return QDate(year, month, day);
}

TEST_F(MonthCalendarTest, ReadsItsResource) {
    Show();
    const TMonthCalColors& colors = form_->MonthCalendar1->CalColors();
    EXPECT_EQ(colors.BackColor, 0xA6CAF0);
    EXPECT_EQ(colors.TextColor, clBlack);
    EXPECT_EQ(colors.TitleBackColor, clBlue);
    // Not stored: the defaults.
    EXPECT_EQ(colors.TitleTextColor, clWhite);
    EXPECT_EQ(colors.MonthBackColor, clWhite);
    EXPECT_EQ(colors.TrailingTextColor, clInactiveCaptionText);
    // The view holds a QDate and the component a date-time number, and both must name the same
    // day.
    EXPECT_EQ(view_->Date(), Day(2005, 7, 8));
    EXPECT_EQ(form_->MonthCalendar1->Date(), EncodeDate(2005, 7, 8));
    EXPECT_EQ(form_->MonthCalendar1->Width(), 161);

    // Each line, put in place of %1, must make reading fail. The lines give a colour the calendar
    // lacks, text for a date, a date number it rejects, and a property it doesn't have.
    for (const char* wrong : {"CalColors.FrameColor = clRed", "Date = 'hoje'", "Date = 3000000.0",
                              "ShowWeekNumbers = True"}) {
        SCOPED_TRACE(wrong);
        // The form is only a temporary, and it is expected to throw while it is being built.
        EXPECT_THROW(TCalendarForm(Application, QString::fromLatin1(wrong)), EReadError);
    }
}

TEST_F(MonthCalendarTest, StartsOnTodayAndTakesADateTimeKeepingOnlyItsDay) {
    // Made in code with no resource or owner, the calendar starts on the fixed today.
    TMonthCalendar calendar(nullptr);
    EXPECT_EQ(calendar.Date(), EncodeDate(2005, 7, 8));
    // The 0.75 part of a day is dropped, so Date() gives back the whole day. The view jumps to the
    // month holding that day and reports it as its 1st.
    calendar.SetDate(EncodeDate(1999, 12, 31) + 0.75);
    EXPECT_EQ(calendar.Date(), EncodeDate(1999, 12, 31));
    EXPECT_EQ(calendar.View()->Month(), Day(1999, 12, 1));
}

TEST_F(MonthCalendarTest, FitsItsSizeWithTheWindowsFont) {
    Show();
    const QRect all = view_->rect();
    // The view fills exactly the Width and Height stored in the resource.
    EXPECT_EQ(all.size(), QSize(161, 165));
    // The window's MS Sans Serif of 11 pixels.
    EXPECT_EQ(QFontInfo(view_->font()).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(view_->font().pixelSize(), 11);
    // Every part of the month lies inside, with the background showing around it.
    const QDate first = view_->Month().addDays(
        -(view_->Month().dayOfWeek() - QLocale::system().firstDayOfWeek() + 7) % 7);
    // The grid has six rows of seven cells, starting at the locale's first weekday on or before
    // the 1st. July 2005 begins on a Friday (dayOfWeek 5). With Monday first, -(5 - 1 + 7) % 7 is
    // -4, so the grid starts on 27 June. With Sunday first, -(5 - 7 + 7) % 7 is -5, so it starts
    // on 26 June.
    for (int i = 0; i < 42; ++i) {
        const QRect day = view_->DayRect(first.addDays(i));
        ASSERT_FALSE(day.isEmpty()) << i;
        // Two pixels are kept clear on every side, where the background colour shows.
        EXPECT_TRUE(all.adjusted(2, 2, -2, -2).contains(day)) << i;
        // Each cell is at least as wide as "30" in the view's font, so two-digit days are not cut
        // off.
        EXPECT_GE(day.width(), QFontMetrics(view_->font()).horizontalAdvance(QStringLiteral("30")));
    }
    EXPECT_TRUE(all.adjusted(2, 2, -2, -2).contains(view_->TitleRect()));
    EXPECT_TRUE(all.adjusted(2, 2, -2, -2).contains(view_->TodayRect()));
    // The longest today line the locales give, beside the mark's box, fits the days' width.
    QFont bold = view_->font();
    bold.setBold(true);
    // days runs from the left of the first column to the right of the seventh. The bold today
    // text, plus one cell's width for the mark and 4 pixels of gap, must stay under it.
    const int days = view_->DayRect(first.addDays(6)).right() - view_->DayRect(first).left();
    EXPECT_LT(QFontMetrics(bold).horizontalAdvance(QStringLiteral("Today: 08/07/2005")) +
                  view_->DayRect(first).width() + 4,
              days);
    // ArrowRect(false) is the left arrow and ArrowRect(true) the right one, and they must not
    // overlap.
    EXPECT_LT(view_->ArrowRect(false).right(), view_->ArrowRect(true).left());
    // The first column is the locale's first day of the week; the 1st lies in the first row.
    EXPECT_EQ(first.dayOfWeek(), QLocale::system().firstDayOfWeek());
    // The 1st shares the top row with the grid's first cell, so no leading row lies wholly in the
    // month before.
    EXPECT_EQ(view_->DayRect(Day(2005, 7, 1)).top(), view_->DayRect(first).top());
}

TEST_F(MonthCalendarTest, PaintsTheColoursOfItsResource) {
    Show();
    const QImage picture = Picture();
    auto at = [&](QPoint point) { return picture.pixelColor(point); };
    // Point (0, 0) is outside the month, where BackColor shows.
    EXPECT_EQ(at(QPoint(0, 0)), QColor(240, 202, 166)) << "around the month";
    // The sample is 30 pixels in and 1 down from the title's corner, where TitleBackColor blue is
    // expected.
    EXPECT_EQ(at(view_->TitleRect().topLeft() + QPoint(30, 1)), QColor(0, 0, 255)) << "title";
    // The 20th is neither today nor selected here, so its corner shows MonthBackColor, white by
    // default.
    EXPECT_EQ(at(view_->DayRect(Day(2005, 7, 20)).topLeft() + QPoint(2, 1)), QColor(Qt::white))
        << "behind the days";
    const QRect today = view_->DayRect(Day(2005, 7, 8));
    // Today's mark is checked on the left edge of today's cell at mid-height, where it must be
    // red.
    EXPECT_EQ(at(QPoint(today.left(), today.center().y())), QColor(255, 0, 0)) << "today's mark";
    // After the 20th is selected, the same corner pixel must turn from white to blue. That is why
    // the picture is grabbed again after SetDate.
    view_->SetDate(Day(2005, 7, 20));
    EXPECT_EQ(Picture().pixelColor(view_->DayRect(Day(2005, 7, 20)).topLeft() + QPoint(2, 1)),
              QColor(0, 0, 255))
        << "the selected day";
}

// How many pixels of a cell are nearer to one pen than to the other, for each.
struct Ink {
    int first = 0;
    int second = 0;
};

// Each pixel is compared by the sum of its red, green and blue differences, from 0 to 765. It
// counts for a pen only when it is closer than 200 to that pen and nearer to it than to the other,
// and ties count for neither. White is 510 from both lime and blue, and a grey of 128 is 383 from
// both, so the background and even blends are left out.
Ink InkIn(const QImage& picture, const QRect& cell, QColor first, QColor second) {
    auto distance = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
               std::abs(a.blue() - b.blue());
    };
    Ink ink;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            const int a = distance(pixel, first), b = distance(pixel, second);
            if (a < 200 && a < b) ++ink.first;
            if (b < 200 && b < a) ++ink.second;
        }
    return ink;
}

TEST_F(MonthCalendarTest, TrailingDaysInTheirOwnColour) {
    // Pens far apart from each other and from the white behind the days.
    Show(
        QStringLiteral("CalColors.TrailingTextColor = clLime\n"
                       "      CalColors.TextColor = clBlue"));
    // Showing June puts the first days of July in the grid's last row, as trailing days.
    view_->SetDate(Day(2005, 6, 15));
    const QImage picture = Picture();
    const QColor lime(0, 255, 0), blue(0, 0, 255);
    // July's first days after June's last week, and a day of June.
    const Ink july = InkIn(picture, view_->DayRect(Day(2005, 7, 2)), lime, blue);
    // June 2005 ends on Thursday the 30th, so Saturday 2 July lies in the last row whether Monday
    // or Sunday starts the week. It must be drawn only in TrailingTextColor.
    EXPECT_GT(july.first, 3);
    EXPECT_EQ(july.second, 0);
    const Ink june = InkIn(picture, view_->DayRect(Day(2005, 6, 20)), lime, blue);
    EXPECT_EQ(june.first, 0);
    EXPECT_GT(june.second, 3);
}

TEST_F(MonthCalendarTest, ClicksOnADayAnArrowOrTheTodayLineSelectAndRaiseOnClick) {
    using Part = TMonthView::Part;
    // Each case selects from, clicks one place, and then expects either that selection or, when
    // selected is invalid, nothing at all.
    const struct {
        const char* name;
        QDate from;
        // Where to click, in the view as it shows the month of from.
        std::function<QRect(TMonthView*)> place;
        QDate selected;  // invalid: no click
    } cases[] = {
        {"a day of the month", Day(2005, 7, 8),
         [](TMonthView* v) { return v->DayRect(Day(2005, 7, 20)); }, Day(2005, 7, 20)},
        {"the day already selected", Day(2005, 7, 8),
         [](TMonthView* v) { return v->DayRect(Day(2005, 7, 8)); }, Day(2005, 7, 8)},
        {"a day of the next month", Day(2005, 7, 8),
         [](TMonthView* v) { return v->DayRect(Day(2005, 8, 2)); }, Day(2005, 8, 2)},
        {"a day of the month before", Day(2005, 7, 8),
         [](TMonthView* v) { return v->DayRect(Day(2005, 6, 28)); }, Day(2005, 6, 28)},
        {"the left arrow", Day(2005, 7, 8), [](TMonthView* v) { return v->ArrowRect(false); },
         Day(2005, 6, 8)},
        {"the right arrow", Day(2005, 7, 8), [](TMonthView* v) { return v->ArrowRect(true); },
         Day(2005, 8, 8)},
        {"the right arrow from a month's 31st", Day(2004, 1, 31),
         [](TMonthView* v) { return v->ArrowRect(true); }, Day(2004, 2, 29)},
        {"the left arrow into the year before", Day(2005, 1, 15),
         [](TMonthView* v) { return v->ArrowRect(false); }, Day(2004, 12, 15)},
        {"the today line", Day(2003, 3, 20), [](TMonthView* v) { return v->TodayRect(); },
         Day(2005, 7, 8)},
        {"the title between the arrows", Day(2005, 7, 8),
         [](TMonthView* v) { return QRect(v->TitleRect().center(), QSize(1, 1)); }, QDate()},
        {"the weekday names", Day(2005, 7, 8),
         [](TMonthView* v) { return v->DayRect(Day(2005, 6, 28)).translated(0, -20); }, QDate()},
        {"the background around the month", Day(2005, 7, 8),
         [](TMonthView*) { return QRect(1, 1, 1, 1); }, QDate()},
        {"beside the today line", Day(2005, 7, 8),
         [](TMonthView* v) {
             // Eight pixels in from the right edge, at the today line's height, is past the line's
             // text and belongs to no part.
             return QRect(QPoint(v->width() - 8, v->TodayRect().center().y()), QSize(1, 1));
         },
         QDate()},
    };
    Show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Selecting from also brings its month into view, so place is computed against that month.
        view_->SetDate(c.from);
        form_->clicks.clear();
        const QRect place = c.place(view_);
        // PartAt must find a part exactly when a selection is expected, so a misplaced rectangle
        // stops the case before the click.
        ASSERT_EQ(view_->PartAt(place.center()) == Part::None, !c.selected.isValid());
        Click(place);
        if (c.selected.isValid()) {
            // A hit raises OnClick once, with the new date already set. The arrows move a month
            // and keep the day where it exists. 31 January 2004 becomes 29 February because 2004
            // is a leap year with no 31 February, and January's left arrow crosses into December
            // of the year before.
            EXPECT_EQ(form_->clicks, QList<QDate>{c.selected});
            // The view then shows the month of the new selection, reported as its 1st.
            EXPECT_EQ(view_->Month(), Day(c.selected.year(), c.selected.month(), 1));
        } else {
            EXPECT_TRUE(form_->clicks.isEmpty());
            // A miss leaves the selection at from.
            EXPECT_EQ(view_->Date(), c.from);
        }
    }
    // The calendar took the focus with the first click.
    EXPECT_TRUE(form_->MonthCalendar1->Focused());
}

TEST_F(MonthCalendarTest, ADoubleClickIsTwoClicksAndTheRightButtonNone) {
    Show();
    // What the window system sends for a double click: press, release, double click, release.
    const QPoint arrow = view_->ArrowRect(true).center();
    // Qt's double-click event arrives between the first release and the second, and it counts as a
    // second click. So the right arrow moves twice, from 8 July to 8 August to 8 September, with
    // one OnClick each.
    QTest::mouseClick(view_, Qt::LeftButton, {}, arrow);
    QTest::mouseDClick(view_, Qt::LeftButton, {}, arrow);
    QTest::mouseRelease(view_, Qt::LeftButton, {}, arrow);
    EXPECT_EQ(form_->clicks, (QList<QDate>{Day(2005, 8, 8), Day(2005, 9, 8)}));
    form_->clicks.clear();
    // The right button selects nothing and raises no OnClick, so the date stays on 8 September
    // from the arrows above.
    QTest::mouseClick(view_, Qt::RightButton, {}, view_->DayRect(Day(2005, 9, 20)).center());
    EXPECT_TRUE(form_->clicks.isEmpty());
    EXPECT_EQ(view_->Date(), Day(2005, 9, 8));
}

TEST_F(MonthCalendarTest, KeysMoveTheSelectionAndRaiseNoClick) {
    // Starting from 8 July 2005, Left and Right move a day and Up and Down move a week. PageUp and
    // PageDown move a month, or a year with Ctrl, and Home and End go to the month's first and
    // last days.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QDate selected;
    } cases[] = {
        {Qt::Key_Left, Qt::NoModifier, Day(2005, 7, 7)},
        {Qt::Key_Right, Qt::NoModifier, Day(2005, 7, 9)},
        {Qt::Key_Up, Qt::NoModifier, Day(2005, 7, 1)},
        {Qt::Key_Down, Qt::NoModifier, Day(2005, 7, 15)},
        {Qt::Key_PageUp, Qt::NoModifier, Day(2005, 6, 8)},
        {Qt::Key_PageDown, Qt::NoModifier, Day(2005, 8, 8)},
        {Qt::Key_PageUp, Qt::ControlModifier, Day(2004, 7, 8)},
        {Qt::Key_PageDown, Qt::ControlModifier, Day(2006, 7, 8)},
        {Qt::Key_Home, Qt::NoModifier, Day(2005, 7, 1)},
        {Qt::Key_End, Qt::NoModifier, Day(2005, 7, 31)},
        // Not the calendar's keys.
        {Qt::Key_Left, Qt::ShiftModifier, Day(2005, 7, 8)},
        {Qt::Key_A, Qt::NoModifier, Day(2005, 7, 8)},
    };
    Show();
    // Tab from the button reaches the calendar.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(form_->MonthCalendar1->Focused());
    for (const auto& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString());
        // Each key starts again from 8 July, so the cases don't add up.
        form_->MonthCalendar1->SetDate(EncodeDate(2005, 7, 8));
        QTest::keyClick(view_, c.key, c.modifiers);
        EXPECT_EQ(view_->Date(), c.selected);
    }
    // Up twice from the 8th leaves the month: the view follows.
    form_->MonthCalendar1->SetDate(EncodeDate(2005, 7, 8));
    // Two weeks up go from 8 July to 1 July, then to 24 June, which lies in the month before, so
    // the view turns to June.
    QTest::keyClick(view_, Qt::Key_Up);
    QTest::keyClick(view_, Qt::Key_Up);
    EXPECT_EQ(view_->Date(), Day(2005, 6, 24));
    EXPECT_EQ(view_->Month(), Day(2005, 6, 1));
    // Keys change the selection without OnClick, and nothing in this test clicks.
    EXPECT_TRUE(form_->clicks.isEmpty());
}

TEST_F(MonthCalendarTest, StaysWithinTheYearsOneTo9999) {
    Show();
    // From 20 December 9999 the right arrow would pass the last year, so it stops at 31 December
    // 9999 in both the view and the component.
    view_->SetDate(Day(9999, 12, 20));
    Click(view_->ArrowRect(true));
    EXPECT_EQ(view_->Date(), Day(9999, 12, 31));
    EXPECT_EQ(form_->MonthCalendar1->Date(), EncodeDate(9999, 12, 31));
    // PageUp from 5 January of year 1 stops at the first day, 1 January of year 1.
    view_->SetDate(Day(1, 1, 5));
    QTest::keyClick(view_, Qt::Key_PageUp);
    EXPECT_EQ(view_->Date(), Day(1, 1, 1));
}

// Static functions give the today line's word and the title's pattern by language. Of the
// languages here only Portuguese has its own, and German and C fall back to the English forms.
TEST(MonthViewWords, TheTodayLinesWordAndTitleByLanguage) {
    const struct {
        QLocale::Language language;
        const char* word;
        const char* title;
    } cases[] = {
        {QLocale::Portuguese, "Hoje:", "%1 de %2"},
        {QLocale::English, "Today:", "%1 %2"},
        {QLocale::German, "Today:", "%1 %2"},
        {QLocale::C, "Today:", "%1 %2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TMonthView::TodayWord(c.language), QString::fromUtf8(c.word));
        EXPECT_EQ(TMonthView::TitlePattern(c.language), QString::fromUtf8(c.title));
    }
}

}  // namespace
