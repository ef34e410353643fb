// The entry window's date field: a date typed with its separators, what an empty or
// unreadable date gives the stored row, and its drop-down calendar: a picked day keeps the row's
// time of day, Enter while it is open moves on without its day, and two clicks on its button put
// today in.
#include "EntryWindowFixture.h"
#include "vcl/MonthView.h"

#include <QTest>

namespace {

class EntryDate : public EntryWindow {
protected:
    void ClickButton() const {
        QWidget* button = form_->DBDateEdit1->Button();
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }
    // The date field's text without the mask's blanks ("/  /" when empty).
    QString DateText() const { return form_->DBDateEdit1->Text().trimmed(); }
};

// A date the field cannot read leaves Data empty; the store check then keeps the time
// alone, on day 0.
struct UnreadableCase {
    const char* name;
    const char* typed;
};

void PrintTo(const UnreadableCase& c, std::ostream* out) {
    *out << c.name;
}

class EntryUnreadableDate : public EntryDate, public testing::WithParamInterface<UnreadableCase> {};

TEST_P(EntryUnreadableDate, LeavesDataEmptyAndTheTimeGoesToDayZero) {
    Show();
    Type(QString::fromUtf8(GetParam().typed));
    Key(Qt::Key_Return);
    EXPECT_EQ(FocusedControl(), form_->DBEdit1) << "the field never refuses its text";
    EXPECT_EQ(DateText(), QStringLiteral("/  /"));
    EXPECT_TRUE(form_->ADOagendaData->IsNull());
    Type(QStringLiteral("1030"));
    Key(Qt::Key_Return);
    Type(QStringLiteral("x"));
    Key(Qt::Key_Return);
    Key(Qt::Key_Return);  // Novo
    EXPECT_EQ(Stored(), QStringList({"30/12/1899 10:30:00|10:30|x|1"}));
}

INSTANTIATE_TEST_SUITE_P(Dates, EntryUnreadableDate,
                         testing::Values(UnreadableCase{"Nothing", ""},
                                         UnreadableCase{"February31", "310205"},
                                         UnreadableCase{"Month13", "011305"},
                                         UnreadableCase{"DayOnly", "08"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EntryDate, ADateAndATimeTypedWithTheirSeparatorsAreStoredAsTyped) {
    Show();
    Type(QStringLiteral("08/07/05"));
    Key(Qt::Key_Return);
    Type(QStringLiteral("10:30"));
    Key(Qt::Key_Return);
    Type(QStringLiteral("x"));
    Key(Qt::Key_Return);
    Key(Qt::Key_Return);  // Novo
    EXPECT_EQ(Stored(), QStringList({"08/07/2005 10:30:00|10:30|x|1"}));
}

TEST_F(EntryDate, APickedDayKeepsTheTimeOfDayDataHeld) {
    Show();
    TypeAppointment(QStringLiteral("080705"), QStringLiteral("1030"), QStringLiteral("x"));
    Key(Qt::Key_Tab);
    Key(Qt::Key_Return);  // Gravar: the stored row stays current, at 10:30
    for (int i = 0; i < 4; ++i)
        Key(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(FocusedControl(), form_->DBDateEdit1);

    ClickButton();
    ASSERT_TRUE(form_->DBDateEdit1->DroppedDown());
    TMonthView* calendar = form_->DBDateEdit1->Calendar();
    EXPECT_EQ(calendar->Date(), QDate(2005, 7, 8)) << "the field's day";
    QTest::mouseClick(calendar, Qt::LeftButton, {}, calendar->DayRect(QDate(2005, 7, 22)).center());
    EXPECT_FALSE(form_->DBDateEdit1->DroppedDown());
    EXPECT_EQ(DateText(), QStringLiteral("22/07/05"));
    EXPECT_EQ(Grid(), QStringList{QStringLiteral("22/07/05 10:30:00|10:30|x|True")});
    EXPECT_EQ(form_->ADOagenda->State(), TDataSetState::dsEdit);
    Alt(Qt::Key_G);
    EXPECT_EQ(Stored(), QStringList({"22/07/2005 10:30:00|10:30|x|1"}));
}

TEST_F(EntryDate, EnterWithTheCalendarOpenMovesOnWithoutItsDay) {
    Show();
    Type(QStringLiteral("080705"));
    Key(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(form_->DBDateEdit1->DroppedDown());
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    EXPECT_EQ(form_->DBDateEdit1->Calendar()->Date(), QDate(2005, 7, 10));
    Key(Qt::Key_Return);
    EXPECT_EQ(FocusedControl(), form_->DBEdit1);
    EXPECT_FALSE(form_->DBDateEdit1->DroppedDown());
    EXPECT_EQ(DateText(), QStringLiteral("08/07/05"));
    EXPECT_EQ(Grid(), QStringList{QStringLiteral("08/07/05|||")});
}

// The hint's promise: two clicks on the button put today's date into an empty field.
struct TwoClicksCase {
    const char* name;
    bool doubleClick;
};

void PrintTo(const TwoClicksCase& c, std::ostream* out) {
    *out << c.name;
}

class EntryTwoClicks : public EntryDate, public testing::WithParamInterface<TwoClicksCase> {};

TEST_P(EntryTwoClicks, PutTodayIntoAnEmptyField) {
    SetNow(At(2006, 8, 15, 14, 20));
    Show();
    QWidget* button = form_->DBDateEdit1->Button();
    if (GetParam().doubleClick) {
        // As Qt delivers one: a click, then the second press as a double-click, then its
        // release.
        const QPoint centre = button->rect().center();
        ClickButton();
        QTest::mouseDClick(button, Qt::LeftButton, {}, centre);
        QTest::mouseRelease(button, Qt::LeftButton, {}, centre);
    } else {
        ClickButton();
        ClickButton();
    }
    EXPECT_FALSE(form_->DBDateEdit1->DroppedDown());
    EXPECT_EQ(FocusedControl(), form_->DBDateEdit1);
    EXPECT_EQ(DateText(), QStringLiteral("15/08/06"));
    EXPECT_EQ(Grid(), QStringList{QStringLiteral("15/08/06|||")}) << "today at midnight";
    Key(Qt::Key_Return);
    Type(QStringLiteral("1600"));
    Alt(Qt::Key_G);
    EXPECT_EQ(Stored(), QStringList({"15/08/2006 16:00:00|16:00|null|1"}));
}

INSTANTIATE_TEST_SUITE_P(Clicks, EntryTwoClicks,
                         testing::Values(TwoClicksCase{"TwoClicks", false},
                                         TwoClicksCase{"DoubleClick", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
