// The editing windows as the program shows them: started through the main block, shown
// from the tray as its handlers show them, and driven with real keys and clicks.
#pragma once

#include "MonitorFixture.h"
#include "WindowManager.h"

#include <QStringList>
#include <vector>

class WindowTest : public MonitorTest {
protected:
    // A double-click on the tray icon, as the tray delivers it; waits until the entry
    // window is active.
    Tfrm_AgendaPessoal* ShowEntry();
    // "Consulta &Compromissos" from the tray menu; waits until the window is active.
    Tfrm_AgendaPessoalConsulta* ShowConsultation();

    // Keys to the widget with the focus: text (any characters) and single keys.
    static void Type(const QString& text);
    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    static QWidget* Focus();
    // The control that has the focus (nullptr when none of the program's has).
    static TControl* FocusedControl();
    // Runs the event loop until the control has the focus (about five seconds at most).
    static bool WaitFocused(TWinControl* control);

    // The editing windows' ADOagenda declares its five fields as the window publishes
    // them, in this order: Cod_evento (read-only), Data, Hora (size 5, the time mask), Obs
    // (size 50), ativado.
    static void ExpectAgendaFields(const TDataSet* ds, const std::vector<TField*>& published);

    // The appointments stored, ordered by Cod_evento: "Data|Hora|Obs|ativado" each, Data as
    // "dd/mm/yyyy hh:nn:ss", null as "null".
    QStringList Stored() const;
};
