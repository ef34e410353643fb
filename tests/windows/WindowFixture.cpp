#include "WindowFixture.h"

#include "BoxAnswerer.h"
#include "rtl/DateTimeText.h"
#include "vcl/Application.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

Tfrm_AgendaPessoal* WindowTest::ShowEntry() {
    Application->Deliver([] { frm_Tolmera->RxTrayIcon1->OnDblClick(frm_Tolmera->RxTrayIcon1); });
    EXPECT_TRUE(WaitActive(frm_AgendaPessoal));
    return frm_AgendaPessoal;
}

Tfrm_AgendaPessoalConsulta* WindowTest::ShowConsultation() {
    Application->Deliver([] { frm_Tolmera->Abrir1->Click(); });
    EXPECT_TRUE(WaitActive(frm_AgendaPessoalConsulta));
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
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(Focus(), c.toLatin1());
            continue;
        }
        // QTest knows the keys of ASCII only; other characters come as the text of a key.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(Focus(), &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(Focus(), &release);
    }
}

void WindowTest::Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(Focus(), key, modifiers);
}

QStringList WindowTest::Stored() const {
    QStringList rows;
    const QString all =
        db_->Query(QStringLiteral("SELECT Cod_evento FROM agenda_pessoal ORDER BY Cod_evento"));
    for (const QString& number : all.split(QStringLiteral("; "), Qt::SkipEmptyParts)) {
        const Appointment row = Row(number.toInt());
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
