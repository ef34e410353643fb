// The program as its main block starts it (the platform's units and the start-up of the
// main block itself, all but the loop), on a fresh database file at the program's
// fixed path (drive C: being a temporary folder) and under a clock the test sets.
#pragma once

#include "DbTestSupport.h"
#include "agenda/Ufrm_AgendaPessoal.h"
#include "agenda/Ufrm_AgendaPessoalConsulta.h"
#include "monitor/UDM.h"
#include "monitor/Ufrm_Tolmera.h"
#include "monitor/Ufrm_agendaPessoal_Resultado.h"
#include "win/WinTypes.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>
#include <ostream>
#include <vector>

// Texts in failure messages as text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

// A row of agenda_pessoal as the table holds it.
struct Appointment {
    double data = 0;
    QVariant hora;  // null or text
    QVariant obs;
    bool ativado = false;
};

class MonitorTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The clock every reading of the program gets.
    void SetNow(TDateTime now) { now_ = now; }

    // A row written as another program would write it; returns its number.
    int Add(TDateTime data, const QVariant& hora, const QVariant& obs, bool ativado = true,
            int number = 0);
    // Another program changes a row.
    void Edit(int number, TDateTime data, const QVariant& hora, const QVariant& obs);
    Appointment Row(int number) const;
    int RowCount() const;
    // Updates the table has seen since start-up (a trigger counts them).
    int Stores() const;

    // One poll, run as a tick runs it: true when it ended with the silent abort.
    bool Poll();
    // The alert windows the polls created and that still exist, oldest first.
    std::vector<Tfrm_agendaPessoal_Resultado*> Alerts() const;
    // A poll that must show exactly one alert; waits until it is the active window.
    Tfrm_agendaPessoal_Resultado* PollOne();
    // The file the program opens, on this machine.
    QString ProgramDatabasePath() const;

    std::unique_ptr<TestDatabase> db_;
    Tfrm_agendaPessoal_Resultado* startupAlert_ = nullptr;

private:
    QTemporaryDir runtime_;
    QTemporaryDir drive_;
    QByteArray oldRuntime_;
    QByteArray oldDrive_;
    HANDLE mutex_ = nullptr;
    TDateTime now_ = 0;
};

// A local date-time.
TDateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             int msec = 0);

// Waits until the window is shown and active.
bool WaitActive(TCustomForm* form);
