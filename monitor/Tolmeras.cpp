/*
 * Runs the program's main block in steps that tests can also call one by one. InitUnits prepares
 * the application object, locale formats and data-access classes. StartUp applies a
 * single-instance guard through a named mutex, then configures the application and creates the
 * data module and the windows. Tolmeras enters the event loop only when start-up was not refused,
 * and finishes with DoneUnits whether the loop ended normally or a failure was caught.
 */
#include "Tolmeras.h"

#include "UDM.h"
#include "Ufrm_Tolmera.h"
#include "Ufrm_agendaPessoal_Resultado.h"
#include "agenda/Ufrm_AgendaPessoal.h"
#include "agenda/Ufrm_AgendaPessoalConsulta.h"
#include "db/ADODB.h"
#include "resources/MainIcon.h"
#include "rtl/FormatSettings.h"
#include "vcl/Application.h"
#include "vcl/Dialogs.h"
#include "win/Windows.h"

namespace {

const char kMutexName[] = "Pravena - Alerta";

}  // namespace

void InitUnits(const char* programName) {
    InitApplication(programName);
    Application->SetIcon(MainIcon());
    GetLocaleFormatSettings();
    RegisterDbClasses();
    RegisterDbCtrlsClasses();
}

void DoneUnits() {
    DoneApplication();
}

TStartUp StartUp() {
    // An existing mutex of that name means another copy runs; its handle is returned rather than
    // closed.
    if (const HANDLE running = OpenMutexA(MUTEX_ALL_ACCESS, FALSE, kMutexName)) {
        MessageBeep(MB_ICONERROR);
        MessageDlg(QStringLiteral("Este aplicativo já esta sendo executado!"), mtError, {mbOK}, 0);
        return {.refused = true, .mutex = running};
    }
    const HANDLE mutex = CreateMutexA(nullptr, FALSE, kMutexName);

    Application->Initialize();
    Application->SetTitle(QStringLiteral("Pravena - Alerta"));
    Application->SetHintPause(200);
    Application->SetHintHidePause(2300);
    Application->CreateForm(DM);
    Application->CreateForm(frm_Tolmera);
    Application->CreateForm(frm_AgendaPessoal);
    Application->CreateForm(frm_agendaPessoal_Resultado);
    Application->CreateForm(frm_AgendaPessoalConsulta);
    Application->SetShowMainForm(false);
    return {.mutex = mutex};
}

int Tolmeras(const char* programName) {
    InitUnits(programName);
    int exitCode = 0;
    try {
        // A failure from StartUp or from the loop lands in the catch, so the exit code becomes 1
        // and DoneUnits still runs.
        if (!StartUp().refused) Application->Run();
    } catch (...) {
        ShowApplicationError(std::current_exception());
        exitCode = 1;
    }
    DoneUnits();
    return exitCode;
}
