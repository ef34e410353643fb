// The alert window's OK, driven through its widgets: marking as read, moving on by ten
// minutes from the appointment's own time, the close box, the keys, failures that leave
// the window open, rows changed or deleted meanwhile, and the release of dismissed windows.
#include "BoxAnswerer.h"
#include "MonitorFixture.h"
#include "rtl/FormatSettings.h"
#include "vcl/Application.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// 10:30 on 8 July 2005, the due time of most appointments below.
const TDateTime k1030 = At(2005, 7, 8, 10, 30);

// The two ways of giving OK: Return sent to the focused widget, or a mouse click on the button.
enum class Press { Enter, ClickOk };

class AlertWindow : public MonitorTest {
protected:
    // The alert of a row due now.
    Tfrm_agendaPessoal_Resultado* AlertFor(TDateTime data, const QVariant& hora) {
        // AlertFor stores the row, moves the clock 12 seconds (12/86400 of a day) into the row's
        // minute, and polls once. The result is that poll's window, or null.
        number_ = Add(data, hora, QStringLiteral("Consulta no dentista"));
        SetNow(data + 12.0 / 86400);
        return PollOne();
    }
    // The user picks an item with the mouse.
    static void Choose(Tfrm_agendaPessoal_Resultado* alert, int item) {
        QRadioButton* button = alert->RadioGroup1->Button(item);
        // The click lands 8 pixels in from the left, halfway down, so it falls on the button
        // rather than past its text.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    }
    // The key goes to whichever widget has the focus at that moment, so the same key can mean OK
    // or nothing.
    static void Key(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
    static void Ok(Tfrm_agendaPessoal_Resultado* alert, Press press) {
        if (press == Press::Enter)
            Key(Qt::Key_Return);
        else
            QTest::mouseClick(alert->BitBtn1->Button(), Qt::LeftButton);
    }
    static bool Released(QPointer<QWidget> window) {
        // A QPointer becomes null once its widget is destroyed. WaitUntil polls until that happens
        // or gives up.
        return WaitUntil([&window] { return window.isNull(); });
    }

    int number_ = 0;
};

// ---- Marking as read

TEST_F(AlertWindow, FreshOkMarksAsReadAndChangesNothingElse) {
    // A row due tomorrow at the same time shows that OK touches only its own row.
    const int other = Add(k1030 + 1, QStringLiteral("10:30"), QStringLiteral("amanhã"));
    Tfrm_agendaPessoal_Resultado* alert = AlertFor(k1030, QStringLiteral("10:30"));
    ASSERT_NE(alert, nullptr);
    QPointer<QWidget> window = alert->Widget();
    EXPECT_TRUE(alert->RadioGroup1->Focused()) << "the focus starts on the choice";
    // Return with the focus still on the choice counts as OK with the first item, marking the row
    // as read.
    Key(Qt::Key_Return);

    const Appointment row = Row(number_);
    EXPECT_FALSE(row.ativado);
    EXPECT_EQ(row.data, k1030);
    EXPECT_EQ(row.hora, QVariant(QStringLiteral("10:30")));
    EXPECT_EQ(row.obs, QVariant(QStringLiteral("Consulta no dentista")));
    EXPECT_EQ(Stores(), 1);
    EXPECT_TRUE(Row(other).ativado);
    EXPECT_TRUE(Released(window));
    // The global window pointer is cleared when the window it names is released.
    EXPECT_EQ(frm_agendaPessoal_Resultado, nullptr);
    // The row is no longer active, so no poll raises it again.
    EXPECT_FALSE(Poll()) << "no later poll shows it";
    EXPECT_TRUE(Alerts().empty());
}

// ---- Moving on by ten minutes

struct PostponeCase {
    const char* what;
    TDateTime data;
    const char* hora;
    // okAt: the clock at the moment of OK.
    TDateTime okAt;  // 0: in the appointment's minute
    Press press;
    // moved: the Data expected after OK. movedHora is the Hora text written with it.
    TDateTime moved;
    const char* movedHora;
};

// Ten minutes are added to Data and Hora is rewritten from the result. For example, 23:55 on 31
// December 2005 becomes 00:05 on 1 January 2006. The last two cases show the count starts from the
// appointment's Data, not from the clock at OK (10:55) or from the Hora text (09:15).
const PostponeCase kPostponeCases[] = {
    {"ten minutes on", k1030, "10:30", 0, Press::Enter, At(2005, 7, 8, 10, 40), "10:40"},
    {"into the next year", At(2005, 12, 31, 23, 55), "23:55", 0, Press::ClickOk,
     At(2006, 1, 1, 0, 5), "00:05"},
    {"into the next month", At(2005, 7, 31, 23, 55), "23:55", 0, Press::Enter, At(2005, 8, 1, 0, 5),
     "00:05"},
    {"past 29 February", At(2008, 2, 29, 23, 50), "23:50", 0, Press::ClickOk, At(2008, 3, 1, 0, 0),
     "00:00"},
    {"a midnight appointment, shown as the date alone", At(2005, 7, 8), "00:00", 0, Press::ClickOk,
     At(2005, 7, 8, 0, 10), "00:10"},
    {"an OK pressed late counts from the appointment", k1030, "10:30", At(2005, 7, 8, 10, 55),
     Press::Enter, At(2005, 7, 8, 10, 40), "10:40"},
    {"the time text disagreeing with Data", k1030, "09:15", 0, Press::Enter, At(2005, 7, 8, 10, 40),
     "10:40"},
};

class Postpone : public AlertWindow, public testing::WithParamInterface<PostponeCase> {};

TEST_P(Postpone, MovesDataAndHoraTogether) {
    const PostponeCase& c = GetParam();
    Tfrm_agendaPessoal_Resultado* alert = AlertFor(c.data, QString::fromLatin1(c.hora));
    ASSERT_NE(alert, nullptr);
    QPointer<QWidget> window = alert->Widget();
    Choose(alert, 1);
    ASSERT_EQ(alert->RadioGroup1->ItemIndex(), 1);
    EXPECT_EQ(Stores(), 0) << "nothing is stored before OK";
    // A nonzero okAt moves the clock before OK, for example to 10:55, which must not change the
    // result.
    if (c.okAt) SetNow(c.okAt);
    Ok(alert, c.press);

    const Appointment row = Row(number_);
    // On failure this prints Data to 17 significant digits, and the stored value with its SQLite
    // type, so a rounding error in the day fraction can be seen.
    EXPECT_EQ(row.data, c.moved)
        << c.what << QString::number(row.data, 'g', 17).toStdString() << " "
        << db_->Query("SELECT printf('%.17g', Data), typeof(Data) FROM agenda_pessoal")
               .toStdString();
    EXPECT_EQ(row.hora, QVariant(QString::fromLatin1(c.movedHora))) << c.what;
    EXPECT_TRUE(row.ativado);
    EXPECT_EQ(row.obs, QVariant(QStringLiteral("Consulta no dentista")));
    EXPECT_EQ(Stores(), 1);
    EXPECT_TRUE(Released(window));

    // The poll of the new minute finds the row again.
    SetNow(c.moved + 40.0 / 86400);
    Tfrm_agendaPessoal_Resultado* again = PollOne();
    ASSERT_NE(again, nullptr) << c.what;
    EXPECT_EQ(again->lblNumero->Caption(), QString::number(number_));
    EXPECT_TRUE(again->Label4->Caption().endsWith(QStringLiteral(" às ") +
                                                  QString::fromLatin1(c.movedHora)));
}

// One test runs per case in kPostponeCases.
INSTANTIATE_TEST_SUITE_P(Cases, Postpone, testing::ValuesIn(kPostponeCases));

TEST_F(AlertWindow, PostponingTheNextAlertMovesTenMoreMinutes) {
    Tfrm_agendaPessoal_Resultado* alert = AlertFor(k1030, QStringLiteral("10:30"));
    ASSERT_NE(alert, nullptr);
    Choose(alert, 1);
    Key(Qt::Key_Return);
    // Three seconds into 10:40, the label shows the stored time, 10:40:00, and a second postpone
    // adds ten more minutes, giving 10:50 and two stores.
    SetNow(At(2005, 7, 8, 10, 40, 3));
    alert = PollOne();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->lblDataHora->Caption(), QStringLiteral("08/07/05 10:40:00"));
    EXPECT_EQ(alert->RadioGroup1->ItemIndex(), 0) << "each window starts on the first item";
    Choose(alert, 1);
    Key(Qt::Key_Return);
    EXPECT_EQ(Row(number_).data, At(2005, 7, 8, 10, 50));
    EXPECT_EQ(Row(number_).hora, QVariant(QStringLiteral("10:50")));
    EXPECT_EQ(Stores(), 2);
}

TEST_F(AlertWindow, SelectionCanChangeBeforeOk) {
    Tfrm_agendaPessoal_Resultado* alert = AlertFor(k1030, QStringLiteral("10:30"));
    ASSERT_NE(alert, nullptr);
    Choose(alert, 1);
    // Changing the choice stores nothing. Only OK stores, using the item selected last, here item
    // 0.
    Choose(alert, 0);
    EXPECT_EQ(Stores(), 0);
    Ok(alert, Press::ClickOk);
    EXPECT_FALSE(Row(number_).ativado);
    EXPECT_EQ(Row(number_).data, k1030);
}

// The label's text is read back under the settings it was written with, whatever the
// system's separators and long time format.
struct SettingsCase {
    const char* what;
    char dateSeparator;
    char timeSeparator;
    const char* longTime;
    TDateTime data;
    const char* label;
    TDateTime moved;
    const char* movedHora;
};

// With '-' and '.' the label reads "08-07-05 10.30.00", and Hora is rewritten with the time
// separator as "10.40". "h:nn:ss" shows 9:55 without a leading zero, which still reads back: 9:55
// plus ten minutes is 10:05.
const SettingsCase kSettingsCases[] = {
    {"dashes and dots", '-', '.', "hh:nn:ss", k1030, "08-07-05 10.30.00", At(2005, 7, 8, 10, 40),
     "10.40"},
    {"an hour without its leading zero", '/', ':', "h:nn:ss", At(2005, 7, 8, 9, 55),
     "08/07/05 9:55:00", At(2005, 7, 8, 10, 5), "10:05"},
};

class SystemSettings : public AlertWindow, public testing::WithParamInterface<SettingsCase> {};

TEST_P(SystemSettings, PostponeReadsTheLabelBack) {
    const SettingsCase& c = GetParam();
    FormatSettings.DateSeparator = QLatin1Char(c.dateSeparator);
    FormatSettings.TimeSeparator = QLatin1Char(c.timeSeparator);
    FormatSettings.LongTimeFormat = QString::fromLatin1(c.longTime);
    // Hora holds no time, so the new time must come from reading the label back.
    Tfrm_agendaPessoal_Resultado* alert = AlertFor(c.data, QStringLiteral("hora"));
    ASSERT_NE(alert, nullptr) << c.what;
    EXPECT_EQ(alert->lblDataHora->Caption(), QString::fromLatin1(c.label));
    Choose(alert, 1);
    Key(Qt::Key_Return);
    EXPECT_EQ(Row(number_).data, c.moved) << c.what;
    EXPECT_EQ(Row(number_).hora, QVariant(QString::fromLatin1(c.movedHora))) << c.what;
    SetNow(c.moved);
    EXPECT_NE(PollOne(), nullptr) << c.what << ": found again in its new minute";
}

INSTANTIATE_TEST_SUITE_P(Settings, SystemSettings, testing::ValuesIn(kSettingsCases));

// Each window stores ten minutes past its own label. The second window, raised after the edit to
// 10:31, gives 10:41. The first window, still showing 10:30, then gives 10:40 over it.
TEST_F(AlertWindow, TwoWindowsOfOneRowStoreFromTheirOwnLabels) {
    // The row was moved to another minute while its first alert was still open.
    Tfrm_agendaPessoal_Resultado* first = AlertFor(k1030, QStringLiteral("10:30"));
    ASSERT_NE(first, nullptr);
    Edit(number_, At(2005, 7, 8, 10, 31), QStringLiteral("10:31"), QStringLiteral("mudado"));
    SetNow(At(2005, 7, 8, 10, 31));
    Tfrm_agendaPessoal_Resultado* second = PollOne();
    ASSERT_NE(second, nullptr);
    // Counted here, so that the check at the end compares only the two OKs.
    const int stores = Stores();
    EXPECT_EQ(first->Owner(), Application);
    EXPECT_EQ(second->Owner(), Application);

    Choose(second, 1);
    Ok(second, Press::ClickOk);
    EXPECT_EQ(Row(number_).data, At(2005, 7, 8, 10, 41));
    Choose(first, 1);
    Ok(first, Press::ClickOk);
    EXPECT_EQ(Row(number_).data, At(2005, 7, 8, 10, 40)) << "the later store wins";
    EXPECT_EQ(Row(number_).hora, QVariant(QStringLiteral("10:40")));
    EXPECT_EQ(Stores(), stores + 2);
}

// ---- Closing and keys

TEST_F(AlertWindow, CloseBoxStoresNothing) {
    Tfrm_agendaPessoal_Resultado* alert = AlertFor(k1030, QStringLiteral("10:30"));
    ASSERT_NE(alert, nullptr);
    QPointer<QWidget> window = alert->Widget();
    Choose(alert, 1);
    // Closing with a choice made but no OK stores nothing. The row stays active at its time.
    window->close();  // as the title bar's close box asks
    EXPECT_TRUE(Released(window));
    EXPECT_EQ(frm_agendaPessoal_Resultado, nullptr);
    EXPECT_EQ(Stores(), 0);
    EXPECT_TRUE(Row(number_).ativado);
    EXPECT_EQ(Row(number_).data, k1030);
}

TEST_F(AlertWindow, EscDoesNothingAndEnterOnTheButtonPressesIt) {
    Tfrm_agendaPessoal_Resultado* alert = AlertFor(k1030, QStringLiteral("10:30"));
    ASSERT_NE(alert, nullptr);
    // Esc neither closes the window nor stores anything.
    Key(Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(alert->Widget()->isVisible());
    EXPECT_EQ(Stores(), 0);
    // Tab moves the focus from the choice to the button. Return there presses it with the first
    // item, marking the row as read.
    Key(Qt::Key_Tab);
    EXPECT_TRUE(alert->BitBtn1->Focused()) << "the button comes after the choice";
    Key(Qt::Key_Escape);
    EXPECT_EQ(Stores(), 0);
    Key(Qt::Key_Return);
    EXPECT_EQ(Stores(), 1);
    EXPECT_FALSE(Row(number_).ativado);
}

TEST_F(AlertWindow, DismissedWindowsAreReleasedAndNeverNamed) {
    // Two rows due at 10:30 give two windows in one poll, and the global names the newer one.
    Add(k1030, QStringLiteral("10:30"), QStringLiteral("primeiro"));
    Add(k1030, QStringLiteral("10:30"), QStringLiteral("segundo"));
    SetNow(k1030);
    EXPECT_TRUE(Poll());
    const auto alerts = Alerts();
    ASSERT_EQ(alerts.size(), 2u);
    QPointer<QWidget> older = alerts[0]->Widget();
    QPointer<QWidget> newer = alerts[1]->Widget();
    ASSERT_EQ(frm_agendaPessoal_Resultado, alerts[1]);

    // Dismissing the older window leaves the global on the newer one. Closing the newer one clears
    // it.
    QTest::mouseClick(alerts[0]->BitBtn1->Button(), Qt::LeftButton);
    EXPECT_TRUE(Released(older));
    EXPECT_EQ(frm_agendaPessoal_Resultado, alerts[1]) << "still the newest, alive";
    ASSERT_TRUE(newer);
    newer->close();
    EXPECT_TRUE(Released(newer));
    EXPECT_EQ(frm_agendaPessoal_Resultado, nullptr);
    EXPECT_TRUE(Alerts().empty());
    // The two alert windows are gone, and only the four forms named in the message remain.
    EXPECT_EQ(Application->Forms().size(), 4u)
        << "the main window, the two editing windows and the start-up alert stay";

    // The next poll names its new window.
    Add(k1030 + 1.0 / 1440, QStringLiteral("10:31"), QStringLiteral("terceiro"));
    SetNow(k1030 + 1.0 / 1440);
    Tfrm_agendaPessoal_Resultado* next = PollOne();
    EXPECT_EQ(frm_agendaPessoal_Resultado, next);
}

// ---- Failures

struct FailureCase {
    const char* what;
    int item;
};

// Item 0 marks the row as read. Item 1 moves it on ten minutes.
const FailureCase kFailureCases[] = {{"mark as read", 0}, {"postpone", 1}};

class FailingOk : public AlertWindow, public testing::WithParamInterface<FailureCase> {};

TEST_P(FailingOk, KeepsTheWindowThenStoresOnce) {
    Tfrm_agendaPessoal_Resultado* alert = AlertFor(k1030, QStringLiteral("10:30"));
    ASSERT_NE(alert, nullptr);
    QPointer<QWidget> window = alert->Widget();
    Choose(alert, GetParam().item);
    {
        // Another program holds the write lock through the OK.
        RawConnection other(db_->Path());
        // BEGIN IMMEDIATE takes SQLite's write lock on the file, so the program's store fails
        // while this block lasts. ROLLBACK frees the lock before the retry.
        other.Exec(QStringLiteral("BEGIN IMMEDIATE"));
        BoxAnswerer answerer;
        Ok(alert, Press::ClickOk);
        ASSERT_EQ(answerer.Seen().size(), 1u);
        EXPECT_EQ(answerer.Seen()[0].caption, QStringLiteral("Pravena - Alerta"));
        EXPECT_EQ(answerer.Seen()[0].icon, QMessageBox::Critical);
        EXPECT_TRUE(answerer.Seen()[0].text.contains(ProgramDatabasePath()))
            << answerer.Seen()[0].text.toStdString();
        other.Exec(QStringLiteral("ROLLBACK"));
    }
    // After the failure the window stays open with its choice kept, and the row is untouched.
    QApplication::processEvents();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(alert->RadioGroup1->ItemIndex(), GetParam().item);
    EXPECT_TRUE(alert->RadioGroup1->Button(GetParam().item)->isChecked());
    EXPECT_EQ(Stores(), 0);
    EXPECT_TRUE(Row(number_).ativado);

    // With the lock gone, a second OK shows no box and stores exactly once.
    BoxAnswerer none;
    Ok(alert, Press::ClickOk);
    EXPECT_TRUE(none.Seen().empty());
    EXPECT_EQ(Stores(), 1) << "stored once";
    const Appointment row = Row(number_);
    // Postponing leaves the row active at 10:40. Marking as read clears ativado and keeps 10:30.
    EXPECT_EQ(row.ativado, GetParam().item == 1);
    EXPECT_EQ(row.data, GetParam().item == 1 ? At(2005, 7, 8, 10, 40) : k1030);
    EXPECT_TRUE(Released(window));
}

INSTANTIATE_TEST_SUITE_P(Choices, FailingOk, testing::ValuesIn(kFailureCases));

TEST_F(AlertWindow, OkWithTheFileRemovedShowsTheErrorAndKeepsTheWindow) {
    Tfrm_agendaPessoal_Resultado* alert = AlertFor(k1030, QStringLiteral("10:30"));
    ASSERT_NE(alert, nullptr);
    Choose(alert, 1);
    const QString kept = db_->Path() + QStringLiteral(".guardado");
    // The file is moved away so the store cannot reach it, and is kept for renaming back.
    ASSERT_TRUE(QFile::rename(db_->Path(), kept));
    BoxAnswerer answerer;
    Key(Qt::Key_Return);
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].caption, QStringLiteral("Pravena - Alerta"));
    EXPECT_EQ(answerer.Seen()[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(answerer.Seen()[0].text.contains(ProgramDatabasePath()))
        << answerer.Seen()[0].text.toStdString();
    QApplication::processEvents();
    EXPECT_TRUE(alert->Widget()->isVisible());
    EXPECT_EQ(alert->RadioGroup1->ItemIndex(), 1);
    // Renamed back before Stores and Row read the file.
    ASSERT_TRUE(QFile::rename(kept, db_->Path()));
    EXPECT_EQ(Stores(), 0);
    EXPECT_EQ(Row(number_).data, k1030);
}

TEST_F(AlertWindow, OkOnADeletedRowStoresNothing) {
    const int other = Add(k1030 + 1, QStringLiteral("10:30"), QStringLiteral("amanhã"));
    Tfrm_agendaPessoal_Resultado* alert = AlertFor(k1030, QStringLiteral("10:30"));
    ASSERT_NE(alert, nullptr);
    // Deleted by another connection while the alert is open.
    db_->Exec(QStringLiteral("DELETE FROM agenda_pessoal WHERE Cod_evento = %1").arg(number_));
    // Both items are tried on the same window, since each failure leaves it open. Each must show
    // the dataset's empty-dataset error.
    for (int item : {0, 1}) {
        SCOPED_TRACE(item);
        Choose(alert, item);
        BoxAnswerer answerer;
        Ok(alert, Press::ClickOk);
        ASSERT_EQ(answerer.Seen().size(), 1u);
        EXPECT_EQ(answerer.Seen()[0].caption, QStringLiteral("Pravena - Alerta"));
        EXPECT_EQ(answerer.Seen()[0].icon, QMessageBox::Critical);
        EXPECT_EQ(answerer.Seen()[0].text,
                  QStringLiteral("adoEventoGrava: Cannot perform this operation on an empty "
                                 "dataset."));
    }
    EXPECT_EQ(Stores(), 0);
    // Only the other row is left, unchanged.
    EXPECT_EQ(RowCount(), 1);
    EXPECT_TRUE(Row(other).ativado);
    EXPECT_EQ(Row(other).data, k1030 + 1);
    EXPECT_TRUE(alert->Widget()->isVisible()) << "the user can still close it";
}

// ---- The row changed by another program after the alert was shown

TEST_F(AlertWindow, MarkingAsReadKeepsAnotherProgramsEdit) {
    Tfrm_agendaPessoal_Resultado* alert = AlertFor(k1030, QStringLiteral("10:30"));
    ASSERT_NE(alert, nullptr);
    const TDateTime edited = At(2005, 7, 9, 15, 0);
    Edit(number_, edited, QStringLiteral("15:00"), QStringLiteral("mudado"));
    // Marking as read changes only ativado, so the other program's Data, Hora and Obs stay.
    Key(Qt::Key_Return);
    const Appointment row = Row(number_);
    EXPECT_FALSE(row.ativado);
    EXPECT_EQ(row.data, edited);
    EXPECT_EQ(row.hora, QVariant(QStringLiteral("15:00")));
    EXPECT_EQ(row.obs, QVariant(QStringLiteral("mudado")));
}

TEST_F(AlertWindow, PostponingOverwritesAnotherProgramsTime) {
    Tfrm_agendaPessoal_Resultado* alert = AlertFor(k1030, QStringLiteral("10:30"));
    ASSERT_NE(alert, nullptr);
    Edit(number_, At(2005, 7, 9, 15, 0), QStringLiteral("15:00"), QStringLiteral("mudado"));
    Choose(alert, 1);
    // Postponing writes the shown time plus ten minutes over the other program's 15:00 on 9 July,
    // and keeps its Obs.
    Key(Qt::Key_Return);
    const Appointment row = Row(number_);
    EXPECT_TRUE(row.ativado);
    EXPECT_EQ(row.data, At(2005, 7, 8, 10, 40)) << "the shown time plus ten minutes";
    EXPECT_EQ(row.hora, QVariant(QStringLiteral("10:40")));
    EXPECT_EQ(row.obs, QVariant(QStringLiteral("mudado")));
}

}  // namespace
