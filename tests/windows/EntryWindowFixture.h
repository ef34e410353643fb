// What the entry window's tests share: the window shown from the tray with the focus in
// its date field, appointments typed with keys, the grid's lines as the user reads them,
// and the close notice as the window shows it.
#pragma once

#include "BoxAnswerer.h"
#include "WindowFixture.h"

#include <QStringList>

inline const QString kNoticeText = QStringLiteral(
    "  A Rezezu Vururev continuará aberta na barra de ícones, ao lado do relógio!  ");
inline const QString kNoticeCaption =
    QString(54, QLatin1Char(' ')) + QStringLiteral("..:: Informação ::..");

class EntryWindow : public WindowTest {
protected:
    // Shown from the tray; waits until the date field has the focus.
    Tfrm_AgendaPessoal* Show();

    // Date, Enter, time, Enter, description, Enter: the focus is then on "&Novo".
    static void TypeAppointment(const QString& date, const QString& time, const QString& obs);
    // What a window manager does when a modal box of the window has closed: the window is
    // active again (the offscreen platform leaves no window active). Waits until it is.
    void Reactivate() const;
    // Alt and a letter: the button whose caption has that letter is pressed at once and
    // drawn pressed a moment longer; this waits until it is drawn up again.
    void Alt(Qt::Key letter) const;
    // A left click in the middle of a control's widget (or of a widget).
    static void Click(QWidget* widget);
    static void Click(TControl* control) { Click(control->Widget()); }

    // The grid's lines as it shows them, each "Data|Hora|Obs|ativado".
    QStringList Grid() const;
    // The texts of the three entry fields, "date|time|description" (the mask's blanks as the
    // edits show them).
    QString Fields() const;

    // The notice closing the window shows, and nothing else.
    static void ExpectOnlyNotice(const std::vector<SeenBox>& seen);
    // One box of the default error display with that text.
    static void ExpectError(const std::vector<SeenBox>& seen, const QString& text);

    Tfrm_AgendaPessoal* form_ = nullptr;
};
