// The program's main block: one copy at a time, the data module and the windows, then
// the message loop until the application is told to end.
#include "UDM.h"
#include "Ufrm_Tolmera.h"
#include "Ufrm_agendaPessoal_Resultado.h"
#include "db/ADODB.h"
#include "rtl/FormatSettings.h"
#include "vcl/Application.h"
#include "vcl/Dialogs.h"
#include "win/Windows.h"

static const char kMutexName[] = "Pravena - Alerta";

int main(int argc, char** argv) {
    // The platform's units: the application object and the locale's date and time formats.
    InitApplication(argc, argv);
    GetLocaleFormatSettings();
    RegisterDbClasses();

    if (OpenMutexA(MUTEX_ALL_ACCESS, FALSE, kMutexName) != nullptr) {
        MessageBeep(MB_ICONERROR);
        MessageDlg(QStringLiteral("Este aplicativo já esta sendo executado!"), mtError, {mbOK}, 0);
        DoneApplication();
        return 0;
    }
    CreateMutexA(nullptr, FALSE, kMutexName);

    try {
        Application->Initialize();
        Application->SetTitle(QStringLiteral("Pravena - Alerta"));
        Application->SetHintPause(200);
        Application->SetHintHidePause(2300);
        Application->CreateForm(DM);
        Application->CreateForm(frm_Tolmera);
        Application->CreateForm(frm_agendaPessoal_Resultado);
        Application->SetShowMainForm(false);
        Application->Run();
    } catch (...) {
        ShowApplicationError(std::current_exception());
        return 1;
    }
    DoneApplication();
    return 0;
}
