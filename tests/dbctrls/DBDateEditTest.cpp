// The date edit typed into: what it shows, the keys it takes and refuses, what reaches the
// field on leaving and the file on a store, the year digits of the system's format, Esc
// and DirectInput, and its copies on other rows.
#include "DateEditForm.h"
#include "DbCtrlsFixture.h"
#include "db/Field.h"
#include "dbctrls/DBDateEdit.h"
#include "rtl/DateTimeText.h"
#include "rtl/FormatSettings.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTest>

namespace {

// Adds nothing to DateEditTest; the tests use its date_, form_ and beeps_ and helpers such as
// Data(), Stored(), Type() and Key().
class DBDateEditTest : public DateEditTest {};

// Each case sets the system's short date format and the program's format and separator, then opens
// the list. In the first case the system's "mm/dd/yy" gives only the two year digits, while the
// day-month order and '/' come from the program, so the row's 8 July shows as "08/07/05".
TEST_F(DBDateEditTest, ShowsTheDayInTheProgramsOrderWithTheSystemsYearDigits) {
    const struct {
        const char* system;
        const char* program;
        char separator;
        const char* shown;
    } cases[] = {
        {"mm/dd/yy", "dd/mm/yy", '/', "08/07/05"},
        {"dd/mm/yyyy", "dd/mm/yy", '/', "08/07/2005"},
        {"dd/mm/yyyy", "mm/dd/yy", '-', "07-08-2005"},
    };
    // The second row has no Data, so after Next the edit shows the format with blanks in place of
    // the digits.
    AddRow(QStringLiteral("38541.4375, '10:30', 'Dentista', 1"));
    AddRow(QStringLiteral("NULL, '11:00', NULL, 1"));
    Show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        LocaleFormatSettings.ShortDateFormat = QString::fromLatin1(c.system);
        FormatSettings.ShortDateFormat = QString::fromLatin1(c.program);
        FormatSettings.DateSeparator = QLatin1Char(c.separator);
        // The list is opened here and closed at the end of each case, so every case starts on the
        // first row with its own formats in force.
        DataSet().Open();
        EXPECT_EQ(date_->Text(), QString::fromLatin1(c.shown));
        DataSet().Next();
        // Without a day the separators stay.
        const QString empty = QString::fromLatin1(c.shown).replace(
            QRegularExpression(QStringLiteral("[0-9]")), QStringLiteral(" "));
        // For "08/07/2005" each digit turns into a space, giving "  /  /    ", so the width of the
        // year follows the system's digits here too.
        EXPECT_EQ(date_->Text(), empty);
        DataSet().Close();
    }
}

// Each case keys into the edit over a full selection and then leaves with Tab; data is the field's
// value afterwards. The T cases show k8July + 12 standing for today, so "090705" gives k8July + 1,
// and a stored row keeps its kHalfPastTen.
TEST_F(DBDateEditTest, KeysIntoTheFieldOnLeaving) {
    const struct {
        const char* name;
        bool storedRow;  // the row of 8 July, 10:30; else a new row
        std::function<void()> keys;
        QVariant data;
        // Counts refused keys: in "0x9-07a05+" these are x, -, a and +, which makes four beeps.
        int beeps;
    } cases[] = {
        {"six digits", false, [] { Type(QStringLiteral("090705")); }, k8July + 1, 0},
        {"the time of day stays", true, [] { Type(QStringLiteral("090705")); },
         k8July + 1 + kHalfPastTen, 0},
        {"the separator moves past a separator", false, [] { Type(QStringLiteral("9/7/05")); },
         k8July + 1, 0},
        {"separators typed after full groups", false, [] { Type(QStringLiteral("09/07/05")); },
         k8July + 1, 0},
        {"letters and signs are refused with a beep", true,
         [] { Type(QStringLiteral("0x9-07a05+")); }, k8July + 1 + kHalfPastTen, 4},
        {"a seventh digit has no place", false, [] { Type(QStringLiteral("0907051")); }, k8July + 1,
         1},
        {"no year: the current one", false, [] { Type(QStringLiteral("0907")); }, k8July + 1, 0},
        {"a day that does not exist empties the field", true,
         [] { Type(QStringLiteral("310205")); }, QVariant(), 0},
        {"half a date empties the field", true, [] { Type(QStringLiteral("09")); }, QVariant(), 0},
        {"erased empties the field", true, [] { Key(Qt::Key_Delete); }, QVariant(), 0},
        {"T puts today in", false, [] { Type(QStringLiteral("T")); }, k8July + 12, 0},
        {"t puts today in, keeping the time", true, [] { Type(QStringLiteral("t")); },
         k8July + 12 + kHalfPastTen, 0},
        {"keypad + from an empty field: today and one", false,
         [] { Key(Qt::Key_Plus, Qt::KeypadModifier); }, k8July + 13, 0},
        {"keypad - twice from the field's day", true,
         [] {
             Key(Qt::Key_Minus, Qt::KeypadModifier);
             Key(Qt::Key_Minus, Qt::KeypadModifier);
         },
         k8July - 2 + kHalfPastTen, 0},
        {"keypad + from an unreadable text: today and one", true,
         [] {
             Type(QStringLiteral("31"));
             Key(Qt::Key_Plus, Qt::KeypadModifier);
         },
         k8July + 13 + kHalfPastTen, 0},
        {"the main keyboard's + is refused", true, [] { Key(Qt::Key_Plus); }, k8July + kHalfPastTen,
         1},
    };
    const int number = AddRow(QStringLiteral("38541.4375, '10:30', 'Dentista', 1"));
    Show();
    DataSet().Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only cases that do not use the stored row append one, so the insert state checked below
        // comes from this append and not from the typing.
        if (!c.storedRow) DataSet().Append();
        Enter(date_);
        date_->SelectAll();
        // Reset after Enter and SelectAll, so only the case's own keys are counted.
        beeps_ = 0;
        c.keys();
        EXPECT_EQ(beeps_, c.beeps);
        // A refused key does not start editing.
        const bool refusedOnly = c.data == QVariant(k8July + kHalfPastTen);
        EXPECT_EQ(DataSet().State(), !c.storedRow  ? TDataSetState::dsInsert
                                     : refusedOnly ? TDataSetState::dsBrowse
                                                   : TDataSetState::dsEdit);
        // Tab is the leaving that hands the text to the field; until then the field keeps its old
        // value.
        Key(Qt::Key_Tab);
        EXPECT_EQ(Data(), c.data);
        // The edit shows what the field now holds.
        EXPECT_EQ(date_->Text(),
                  c.data.isNull() ? QStringLiteral("  /  /  ")
                                  : FormatDateTime(QStringLiteral("dd/mm/yy"), c.data.toDouble()));
        // Cancel drops the append or the edit, so the next case starts from the stored row again;
        // the assert checks this by the row's number and stops the loop if it fails.
        DataSet().Cancel();
        if (c.storedRow) {
            ASSERT_EQ(Field("Cod_evento")->AsInteger(), number);
        }
    }
}

// "200705" on the row holding 38541.4375 is stored as 38553.4375: twelve days later, 20 July, with
// the 10:30 fraction kept.
TEST_F(DBDateEditTest, WhatWasTypedReachesTheFile) {
    const int number = AddRow(QStringLiteral("38541.4375, '10:30', 'Dentista', 1"));
    Show();
    DataSet().Open();
    Enter(date_);
    date_->SelectAll();
    Type(QStringLiteral("200705"));
    // A store asked while the edit still has the focus takes its text too.
    DataSet().Post();
    EXPECT_EQ(Stored(number, "Data"), QStringLiteral("38553.4375"));
    date_->SelectAll();
    // With the whole text selected, Delete empties it; after Tab the field is null, and the store
    // writes null.
    Key(Qt::Key_Delete);
    Key(Qt::Key_Tab);
    DataSet().Post();
    EXPECT_EQ(Stored(number, "Data"), QStringLiteral("null"));

    // A new row of an empty day starts at midnight.
    DataSet().Append();
    Enter(date_);
    // "t" on an empty new row puts today in; there is no earlier time to keep, so the stored 38553
    // has no fraction.
    Type(QStringLiteral("t"));
    Key(Qt::Key_Tab);
    DataSet().Post();
    // The row was appended here, so its number is read from the current row after the store.
    EXPECT_EQ(Stored(Field("Cod_evento")->AsInteger(), "Data"), QStringLiteral("38553"));
}

// Four-digit system years take four typed digits. Two typed digits are read through the
// two-digit-year window, whose edge the cases place between 54 and 55: 54 becomes 2054 and 55
// becomes 1955.
TEST_F(DBDateEditTest, TheSystemsYearDigitsDecideWhatIsTyped) {
    const struct {
        const char* system;
        const char* keys;
        TDateTime data;
        int beeps;
    } cases[] = {
        {"dd/mm/yyyy", "08072005", k8July, 0},
        {"dd/mm/yyyy", "08071955", EncodeDate(1955, 7, 8), 0},
        {"dd/mm/yyyy", "08/07/2005", k8July, 0},
        // Two digits of four: read within the two-digit-year window.
        {"dd/mm/yyyy", "080754", EncodeDate(2054, 7, 8), 0},
        {"dd/mm/yy", "080755", EncodeDate(1955, 7, 8), 0},
        {"dd/mm/yy", "08072005", EncodeDate(2020, 7, 8), 2},
    };
    Show();
    DataSet().Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.system) + " " + c.keys);
        LocaleFormatSettings.ShortDateFormat = QString::fromLatin1(c.system);
        // Each case appends and stores a fresh row, so rows pile up; the number read after Post is
        // always that of the row just stored.
        DataSet().Append();
        Enter(date_);
        beeps_ = 0;
        // With "dd/mm/yy", the keys 08072005 fill the year with 20, giving 2020, and the last two
        // digits find no place, hence two beeps.
        Type(QString::fromLatin1(c.keys));
        EXPECT_EQ(beeps_, c.beeps);
        Key(Qt::Key_Tab);
        EXPECT_EQ(Data(), c.data);
        DataSet().Post();
        // The stored text is read as a double so it can be compared with the TDateTime.
        EXPECT_EQ(Stored(Field("Cod_evento")->AsInteger(), "Data").toDouble(), c.data);
    }
}

TEST_F(DBDateEditTest, EscDropsWhatWasTypedSinceTheLastHandOver) {
    AddRow(QStringLiteral("38541.4375, '10:30', 'Dentista', 1"));
    Show();
    DataSet().Open();
    Enter(date_);
    date_->SelectAll();
    Type(QStringLiteral("2007"));
    // "2007" left only part of a date; Esc brings back the text last handed over, so the Tab that
    // follows hands over the same 8 July 10:30.
    Key(Qt::Key_Escape);
    EXPECT_EQ(date_->Text(), QStringLiteral("08/07/05"));
    Key(Qt::Key_Tab);
    EXPECT_EQ(Data(), k8July + kHalfPastTen);
}

TEST_F(DBDateEditTest, TheWindowLosingTheActivationHandsNothingOver) {
    AddRow(QStringLiteral("38541.4375, '10:30', 'Dentista', 1"));
    Show();
    DataSet().Open();
    Enter(date_);
    date_->SelectAll();
    Type(QStringLiteral("200705"));
    // A second window takes the activation from the form without the edit being left; the wait
    // lets the platform move the activation.
    auto* other = new TForm(Application);
    other->Show();
    ASSERT_TRUE(WaitUntil([this] { return !form_->Active(); }));
    EXPECT_EQ(Data(), k8July + kHalfPastTen) << "not handed over";
    EXPECT_EQ(date_->Text(), QStringLiteral("20/07/05"));
    other->Hide();
    form_->Show();
    // Back on the form, the edit still holds 20/07/05, never handed over, so Esc can still drop
    // it.
    ASSERT_TRUE(WaitUntil([this] { return form_->Active() && date_->Focused(); }));
    Key(Qt::Key_Escape);
    EXPECT_EQ(date_->Text(), QStringLiteral("08/07/05"));
}

TEST_F(DBDateEditTest, DirectInputOffTakesNoTypingAndSelectsNothing) {
    AddRow(QStringLiteral("38541.4375, '10:30', 'Dentista', 1"));
    Show();
    DataSet().Open();
    Enter(date_);
    date_->SelectAll();
    // With DirectInput on, SelectAll selects the whole text; this shows that the empty selection
    // below comes from turning it off.
    EXPECT_EQ(date_->Edit()->selectedText(), QStringLiteral("08/07/05"));
    date_->SetDirectInput(false);
    date_->Edit()->deselect();
    date_->SelectAll();
    EXPECT_FALSE(date_->Edit()->hasSelectedText());
    // Every key here is refused: three typed characters, keypad + and Delete make five beeps, and
    // the row never leaves browse.
    Type(QStringLiteral("09t"));
    Key(Qt::Key_Plus, Qt::KeypadModifier);
    Key(Qt::Key_Delete);
    EXPECT_EQ(beeps_, 5);
    EXPECT_EQ(date_->Text(), QStringLiteral("08/07/05"));
    EXPECT_EQ(DataSet().State(), TDataSetState::dsBrowse);
}

TEST_F(DBDateEditTest, AClosedListTakesNoTyping) {
    Show();
    Enter(date_);
    // With the list closed there is no field: "08t" and keypad + are four refused keys, and the
    // edit shows only the separators of its blank text.
    Type(QStringLiteral("08t"));
    Key(Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(beeps_, 4);
    EXPECT_FALSE(DataSet().Active());
    EXPECT_EQ(date_->Text().trimmed(), QStringLiteral("/  /"));
}

TEST_F(DBDateEditTest, ReadsItsResource) {
    Show();
    EXPECT_FALSE(date_->Ctl3D());
    EXPECT_TRUE(date_->DirectInput());
    EXPECT_EQ(date_->DataField(), QStringLiteral("Data"));
    EXPECT_EQ(date_->DataSource(), form_->dsAgenda);
    EXPECT_EQ(date_->Width(), 121);
    EXPECT_TRUE(date_->TabStop());
    // The button sits inside the flat frame at the right end.
    const QRect button = date_->Button()->geometry();
    // QRect::right() is the last pixel inside the rectangle, so a right edge at 119 in a 121-wide
    // edit leaves one pixel of frame at column 120.
    EXPECT_EQ(button.right(), 121 - 2);
    EXPECT_EQ(button.top(), 1);
    EXPECT_EQ(button.height(), 19);
    // A resource that gives the edit a Weekends property fails to read with EReadError.
    EXPECT_THROW(
        TDbCtrlsForm(Application, db_.Path(),
                     QStringLiteral("  object E: TDBDateEdit\n    Weekends = [Sun]\n  end")),
        EReadError);
}

TEST_F(DBDateEditTest, CopiesShowEachRowsDayWithoutTouchingTheEdit) {
    AddRow(QStringLiteral("38541.4375, '10:30', 'Dentista', 1"));
    // This row has the same day as the first but another time, so its copy must look the same; the
    // third row has no day and the fourth has the next day.
    AddRow(QStringLiteral("38541, '08:00', 'Outro', 1"));
    AddRow(QStringLiteral("NULL, '09:00', NULL, 1"));
    AddRow(QStringLiteral("38542, '09:00', NULL, 1"));
    Show();
    DataSet().Open();
    Enter(date_);
    date_->SelectAll();
    // Typing "01" puts the edit into editing with a changed text, which painting copies must leave
    // alone.
    Type(QStringLiteral("01"));
    const QString typed = date_->Text();
    // Paints the edit as it would show the given row onto an image filled with black, so any pixel
    // still black marks a part the copy did not cover.
    auto copy = [this](int row) {
        QImage image(date_->Width(), date_->Height(), QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        date_->PaintCopy(painter, row);
        return image;
    };
    // The day only: rows of one day look alike whatever their time.
    EXPECT_EQ(copy(0), copy(1));
    EXPECT_NE(copy(0), copy(2));
    EXPECT_NE(copy(0), copy(3));
    EXPECT_NE(copy(2), copy(3));
    // The copy is opaque and has the button.
    const QImage image = copy(2);
    // The pixel at (1,1) lies inside the frame, so it must be painted over the black fill.
    EXPECT_NE(image.pixelColor(1, 1), QColor(Qt::black));
    // Two pixels down at the button's horizontal centre, the button face colour shows that the
    // button was drawn.
    EXPECT_EQ(image.pixelColor(date_->Button()->geometry().center().x(), 2),
              ColorToQColor(clBtnFace));
    EXPECT_EQ(date_->Text(), typed);
    EXPECT_EQ(DataSet().State(), TDataSetState::dsEdit);
}

}  // namespace
