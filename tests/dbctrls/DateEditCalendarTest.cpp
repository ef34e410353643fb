// The date edit's drop-down calendar: the day it shows, clicks at the places of its days
// and of the button, the keys while it is open (Enter under a form's key preview as the
// entry window has it), what closes it without taking its day, and the button's hint.
#include "DateEditForm.h"
#include "DbCtrlsFixture.h"
#include "db/Field.h"
#include "dbctrls/DBDateEdit.h"
#include "rtl/DateTimeText.h"
#include "vcl/MonthView.h"

#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

inline void PrintTo(const QDate& date, std::ostream* out) {
    *out << date.toString(Qt::ISODate).toStdString();
}

namespace {

QDate Day(int year, int month, int day) {
    return QDate(year, month, day);
}

class DateEditCalendarTest : public DateEditTest {
protected:
    void ClickButton() const {
        QTest::mouseClick(date_->Button(), Qt::LeftButton, {}, date_->Button()->rect().center());
    }
    void ClickDay(const QDate& day) const {
        ASSERT_TRUE(date_->DroppedDown());
        TMonthView* view = date_->Calendar();
        const QRect place = view->DayRect(day);
        ASSERT_FALSE(place.isEmpty());
        QTest::mouseClick(view, Qt::LeftButton, {}, place.center());
    }
    // The entry window's key preview: Enter is cleared and the focus moves on.
    void PreviewEnterAsTheEntryWindow() {
        form_->SetKeyPreview(true);
        form_->OnKeyPress = [this](TObject*, QChar& key) {
            if (key == QChar(13)) {
                key = QChar();
                form_->SelectNext();
            }
        };
    }
};

TEST_F(DateEditCalendarTest, DropsDownOnTheTextsDayOrToday) {
    const struct {
        const char* name;
        bool storedRow;
        const char* typed;  // nullptr: nothing
        QDate shown;
    } cases[] = {
        {"the field's day", true, nullptr, Day(2005, 7, 8)},
        {"an empty field: today", false, nullptr, Day(2005, 7, 20)},
        {"a day typed and not yet handed over", true, "0309", Day(2005, 9, 3)},
        {"an unreadable text: today", true, "31", Day(2005, 7, 20)},
    };
    AddRow(QStringLiteral("38541.4375, '10:30', 'Dentista', 1"));
    Show();
    DataSet().Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.storedRow) DataSet().Append();
        Enter(date_);
        date_->SelectAll();
        if (c.typed) Type(QString::fromLatin1(c.typed));
        ClickButton();
        ASSERT_TRUE(date_->DroppedDown());
        // Whatever the window system does with a new window comes through the event loop.
        QTest::qWait(50);
        EXPECT_EQ(date_->Calendar()->Date(), c.shown);
        // Below the edit, and the edit keeps the focus in the active form.
        const QWidget* window = date_->Calendar()->window();
        EXPECT_EQ(window->geometry().top(), date_->Edit()->mapToGlobal(QPoint(0, 21)).y());
        EXPECT_TRUE(date_->Focused());
        EXPECT_EQ(QApplication::activeWindow(), form_->Widget());
        Key(Qt::Key_Escape);
        EXPECT_FALSE(date_->DroppedDown());
        DataSet().Cancel();
    }
}

TEST_F(DateEditCalendarTest, AClickedDayGoesIntoTheFieldAtOnceWithItsTimeOfDay) {
    const int number = AddRow(QStringLiteral("38541.4375, '10:30', 'Dentista', 1"));
    Show();
    DataSet().Open();
    ClickButton();
    EXPECT_TRUE(date_->Focused());
    ClickDay(Day(2005, 7, 22));
    EXPECT_FALSE(date_->DroppedDown());
    EXPECT_EQ(Data(), k8July + 14 + kHalfPastTen);
    EXPECT_EQ(DataSet().State(), TDataSetState::dsEdit);
    EXPECT_EQ(date_->Text(), QStringLiteral("22/07/05"));
    EXPECT_TRUE(date_->Focused());
    // A day of the next month, after the arrow; and the today line.
    ClickButton();
    QTest::mouseClick(date_->Calendar(), Qt::LeftButton, {},
                      date_->Calendar()->ArrowRect(true).center());
    EXPECT_TRUE(date_->DroppedDown());
    ClickDay(Day(2005, 8, 30));
    EXPECT_EQ(Data(), EncodeDate(2005, 8, 30) + kHalfPastTen);
    ClickButton();
    QTest::mouseClick(date_->Calendar(), Qt::LeftButton, {},
                      date_->Calendar()->TodayRect().center());
    EXPECT_EQ(Data(), k8July + 12 + kHalfPastTen);
    DataSet().Post();
    EXPECT_EQ(Stored(number, "Data"), QStringLiteral("38553.4375"));
}

TEST_F(DateEditCalendarTest, TwoClicksOnTheButtonOfAnEmptyFieldGiveToday) {
    Show();
    DataSet().Open();
    // An empty list: the second click starts a new row.
    ClickButton();
    EXPECT_EQ(DataSet().State(), TDataSetState::dsBrowse);
    ClickButton();
    EXPECT_FALSE(date_->DroppedDown());
    EXPECT_EQ(DataSet().State(), TDataSetState::dsInsert);
    EXPECT_EQ(Data(), k8July + 12);
    DataSet().Post();
    EXPECT_EQ(Stored(Field("Cod_evento")->AsInteger(), "Data"), QStringLiteral("38553"));

    // A double click does the same.
    DataSet().Append();
    QTest::mouseClick(date_->Button(), Qt::LeftButton);
    QTest::mouseDClick(date_->Button(), Qt::LeftButton);
    QTest::mouseRelease(date_->Button(), Qt::LeftButton);
    EXPECT_FALSE(date_->DroppedDown());
    EXPECT_EQ(Data(), k8July + 12);
}

TEST_F(DateEditCalendarTest, EnterUnderTheKeyPreviewMovesOnWithoutTheCalendarsDay) {
    AddRow(QStringLiteral("38541.4375, '10:30', 'Dentista', 1"));
    Show();
    PreviewEnterAsTheEntryWindow();
    DataSet().Open();
    Enter(date_);
    Key(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(date_->DroppedDown());
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    EXPECT_EQ(date_->Calendar()->Date(), Day(2005, 7, 10));
    Key(Qt::Key_Return);
    EXPECT_FALSE(date_->DroppedDown());
    EXPECT_TRUE(Get<TDBEdit>("DBEdit1")->Focused());
    EXPECT_EQ(Data(), k8July + kHalfPastTen);
    EXPECT_EQ(DataSet().State(), TDataSetState::dsBrowse);
    // Nobody got the Enter: the time field shows the row's time, nothing typed.
    EXPECT_EQ(Get<TDBEdit>("DBEdit1")->Text(), QStringLiteral("10:30"));
}

TEST_F(DateEditCalendarTest, KeysWhileOpen) {
    const struct {
        const char* name;
        std::function<void()> keys;
        bool open;
        QVariant data;
    } cases[] = {
        {"the calendar's keys move its day",
         [] {
             Key(Qt::Key_Down);
             Key(Qt::Key_PageDown);
             Key(Qt::Key_Left);
         },
         true, QVariant()},
        {"Enter without a key preview takes the day",
         [] {
             Key(Qt::Key_Down);
             Key(Qt::Key_Return);
         },
         false, k8July + 7 + kHalfPastTen},
        {"Alt+Down again takes the day",
         [] {
             Key(Qt::Key_PageUp);
             Key(Qt::Key_Down, Qt::AltModifier);
         },
         false, EncodeDate(2005, 6, 8) + kHalfPastTen},
        {"Alt+Up takes the day",
         [] {
             Key(Qt::Key_Plus, Qt::KeypadModifier);
             Key(Qt::Key_Up, Qt::AltModifier);
         },
         false, k8July + 1 + kHalfPastTen},
        {"T takes the calendar to today", [] { Type(QStringLiteral("t")); }, true, QVariant()},
        {"Esc closes it", [] { Key(Qt::Key_Escape); }, false, QVariant()},
        {"Tab leaves and closes it", [] { Key(Qt::Key_Tab); }, false, QVariant()},
    };
    AddRow(QStringLiteral("38541.4375, '10:30', 'Dentista', 1"));
    Show();
    DataSet().Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Enter(date_);
        Key(Qt::Key_Down, Qt::AltModifier);
        ASSERT_TRUE(date_->DroppedDown());
        c.keys();
        EXPECT_EQ(date_->DroppedDown(), c.open);
        // Nothing changes the field but taking the calendar's day.
        EXPECT_EQ(Data(), c.data.isNull() ? QVariant(k8July + kHalfPastTen) : c.data);
        EXPECT_EQ(date_->Text(), FormatDateTime(QStringLiteral("dd/mm/yy"),
                                                c.data.isNull() ? k8July : c.data.toDouble()));
        if (date_->DroppedDown()) Key(Qt::Key_Escape);
        DataSet().Cancel();
    }
}

TEST_F(DateEditCalendarTest, APressOutsideClosesItWithoutTakingItsDay) {
    AddRow(QStringLiteral("38541.4375, '10:30', 'Dentista', 1"));
    Show();
    DataSet().Open();
    ClickButton();
    Key(Qt::Key_Down);
    // On the form beside the edits: the focus stays, the calendar closes.
    QTest::mouseClick(form_->Widget(), Qt::LeftButton, {}, QPoint(300, 300));
    EXPECT_FALSE(date_->DroppedDown());
    EXPECT_TRUE(date_->Focused());
    ClickButton();
    // On the other edit, which takes the focus.
    TDBEdit* hora = Get<TDBEdit>("DBEdit1");
    QTest::mouseClick(hora->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(date_->DroppedDown());
    EXPECT_TRUE(hora->Focused());
    EXPECT_EQ(Data(), k8July + kHalfPastTen);
    EXPECT_EQ(DataSet().State(), TDataSetState::dsBrowse);
    // Hiding the form closes it too.
    ClickButton();
    form_->Hide();
    EXPECT_FALSE(date_->DroppedDown());
}

TEST_F(DateEditCalendarTest, PickingForAClosedListOnlyBeeps) {
    Show();
    ClickButton();
    ClickDay(Day(2005, 7, 22));
    EXPECT_EQ(beeps_, 1);
    EXPECT_EQ(date_->Text().trimmed(), QStringLiteral("/  /"));
}

TEST_F(DateEditCalendarTest, PointingAtTheButtonShowsTheControlsHint) {
    Show();
    QToolTip::hideText();
    ASSERT_TRUE(WaitUntil([] { return !QToolTip::isVisible(); }));
    QWidget* button = date_->Button();
    QHelpEvent event(QEvent::ToolTip, QPoint(3, 3), button->mapToGlobal(QPoint(3, 3)));
    QApplication::sendEvent(button, &event);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(),
              QStringLiteral("Dê dois cliques no botão ao lado para inserir a data local..."));
}

}  // namespace
