/*
 * Drives the program's windows for the tests. It opens the entry and consultation windows the way
 * the tray does, waits until each window is active and stays active, and passes typed text and
 * keys to the focused widget. It also reads the stored appointments and the dataset's field
 * declarations back so tests can compare them. Showing a window is always three steps in this
 * order: Application->Deliver, then WaitActive, then Settle. After these, keys reach an active
 * window.
 */
#include "WindowFixture.h"

#include "BoxAnswerer.h"
#include "Keys.h"
#include "rtl/DateTimeText.h"
#include "vcl/Application.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTest>

namespace {

// On a window system the window manager focuses a window shown a moment after it showed,
// and may take the focus away and give it back meanwhile: the window is to stay active for
// a while before keys come (Qt gives Alt and a letter only to the active window).
void Settle(TCustomForm* form) {
    // The offscreen platform has no window manager, so there is nothing to settle.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;
    QElapsedTimer clock, stable;
    clock.start();
    // Gives up after 3 s without failing; the window must stay active for 300 ms in a row before
    // returning.
    while (clock.elapsed() < 3000) {
        // Any loss of activation restarts the count. For example, active at 0 ms, lost at 150 ms
        // and active again at 200 ms means the earliest return is at 500 ms.
        if (!form->Active())
            stable.invalidate();
        else if (!stable.isValid())
            stable.start();
        else if (stable.elapsed() >= 300)
            return;
        // Runs events for up to 10 ms on each turn, so activation changes can arrive between
        // checks.
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

}  // namespace

Tfrm_AgendaPessoal* WindowTest::ShowEntry() {
    // Calls the tray icon's double-click handler through Application->Deliver instead of directly
    // from the test.
    Application->Deliver([] { frm_Tolmera->RxTrayIcon1->OnDblClick(frm_Tolmera->RxTrayIcon1); });
    EXPECT_TRUE(WaitActive(frm_AgendaPessoal));
    Settle(frm_AgendaPessoal);
    return frm_AgendaPessoal;
}

Tfrm_AgendaPessoalConsulta* WindowTest::ShowConsultation() {
    Application->Deliver([] { frm_Tolmera->Abrir1->Click(); });
    EXPECT_TRUE(WaitActive(frm_AgendaPessoalConsulta));
    Settle(frm_AgendaPessoalConsulta);
    return frm_AgendaPessoalConsulta;
}

QWidget* WindowTest::Focus() {
    return QApplication::focusWidget();
}

TControl* WindowTest::FocusedControl() {
    return TControl::FromWidget(QApplication::focusWidget());
}

bool WindowTest::WaitFocused(TWinControl* control) {
    return WaitUntil([control] { return control->Focused(); });
}

void WindowTest::Type(const QString& text) {
    TypeText(text);
}

void WindowTest::Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    PressKey(key, modifiers);
}

QStringList WindowTest::Stored() const {
    QStringList rows;
    // Query returns the values joined with "; ". SkipEmptyParts turns an empty table into an empty
    // list instead of a single empty number.
    const QString all =
        db_->Query(QStringLiteral("SELECT Cod_evento FROM agenda_pessoal ORDER BY Cod_evento"));
    for (const QString& number : all.split(QStringLiteral("; "), Qt::SkipEmptyParts)) {
        const Appointment row = Row(number.toInt());
        // Whether Data is NULL is asked of the database separately and written as "null".
        // Otherwise Data is formatted with nn as minutes, for example 08/07/2005 10:30:00.
        const QString data =
            db_->Query(
                QStringLiteral("SELECT Data IS NULL FROM agenda_pessoal WHERE Cod_evento = %1")
                    .arg(number)) == QLatin1String("1")
                ? QStringLiteral("null")
                : FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), row.data);
        rows << QStringList{data, row.hora.isNull() ? QStringLiteral("null") : row.hora.toString(),
                            row.obs.isNull() ? QStringLiteral("null") : row.obs.toString(),
                            row.ativado ? QStringLiteral("1") : QStringLiteral("0")}
                    .join(QLatin1Char('|'));
    }
    return rows;
}

void WindowTest::ExpectAgendaFields(const TDataSet* ds, const std::vector<TField*>& published) {
    const struct {
        const char* name;
        const char* className;
        const char* fieldName;
        int size;
        bool readOnly;
        const char* mask;
    } fields[] = {
        {"ADOagendaCod_evento", "TAutoIncField", "Cod_evento", 0, true, ""},
        {"ADOagendaData", "TDateTimeField", "Data", 0, false, ""},
        {"ADOagendaHora", "TWideStringField", "Hora", 5, false, "!99:99;1;_"},
        {"ADOagendaObs", "TWideStringField", "Obs", 50, false, ""},
        {"ADOagendaativado", "TBooleanField", "ativado", 0, false, ""},
    };
    // Both counts are ASSERTs so that indices 0 to 4 in the loop stay within range.
    ASSERT_EQ(ds->FieldCount(), 5);
    ASSERT_EQ(published.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(fields[i].name);
        const TField* field = published[static_cast<size_t>(i)];
        // The published field objects must be the very ones the dataset holds at the same
        // positions.
        EXPECT_EQ(ds->Fields(i), field) << "in this order";
        EXPECT_EQ(field->Name(), QString::fromLatin1(fields[i].name));
        EXPECT_EQ(field->ClassName(), QString::fromLatin1(fields[i].className));
        EXPECT_EQ(field->FieldName(), QString::fromLatin1(fields[i].fieldName));
        EXPECT_EQ(field->Size(), fields[i].size);
        EXPECT_EQ(field->ReadOnly(), fields[i].readOnly);
        EXPECT_EQ(field->EditMask(), QString::fromLatin1(fields[i].mask));
    }
}
