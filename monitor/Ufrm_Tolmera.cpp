/*
 * Drives the tray form. The constructor registers the event handlers by name and loads the form's
 * resource, and Loaded then looks up the components the resource made. Each timer tick runs
 * checa_evento, which queries ADOevento for appointments at the current minute and opens one
 * result window per row, cascaded 20 pixels apart. The tray double-click and the menu items create
 * the entry or consultation window when its global is null and show it, and Sair1Click asks before
 * ending the program.
 */
#include "Ufrm_Tolmera.h"

#include "UDM.h"
#include "Ufrm_agendaPessoal_Resultado.h"
#include "agenda/Ufrm_AgendaPessoal.h"
#include "agenda/Ufrm_AgendaPessoalConsulta.h"
#include "resources/MainIcon.h"
#include "rtl/DateTimeText.h"
#include "rtl/FormatSettings.h"
#include "vcl/Application.h"
#include "win/Windows.h"

Tfrm_Tolmera* frm_Tolmera = nullptr;

Tfrm_Tolmera::Tfrm_Tolmera(TComponent* AOwner) : TForm(AOwner) {
    // Handlers are registered before the resource is read, under the names its events use.
    PublishHandler(QStringLiteral("FormCreate"), this, &Tfrm_Tolmera::FormCreate);
    PublishHandler(QStringLiteral("Timer1Timer"), this, &Tfrm_Tolmera::Timer1Timer);
    PublishHandler(QStringLiteral("RxTrayIcon1DblClick"), this, &Tfrm_Tolmera::RxTrayIcon1DblClick);
    PublishHandler(QStringLiteral("IncluiCompromissos1Click"), this,
                   &Tfrm_Tolmera::IncluiCompromissos1Click);
    PublishHandler(QStringLiteral("Abrir1Click"), this, &Tfrm_Tolmera::Abrir1Click);
    PublishHandler(QStringLiteral("Sair1Click"), this, &Tfrm_Tolmera::Sair1Click);
    LoadFromResource(QStringLiteral(":/monitor/Ufrm_Tolmera.dfm"));
}

void Tfrm_Tolmera::Loaded() {
    TForm::Loaded();
    RxTrayIcon1 = Published<TRxTrayIcon>(QStringLiteral("RxTrayIcon1"));
    PopupMenu1 = Published<TPopupMenu>(QStringLiteral("PopupMenu1"));
    Abrir1 = Published<TMenuItem>(QStringLiteral("Abrir1"));
    IncluiCompromissos1 = Published<TMenuItem>(QStringLiteral("IncluiCompromissos1"));
    N1 = Published<TMenuItem>(QStringLiteral("N1"));
    Sair1 = Published<TMenuItem>(QStringLiteral("Sair1"));
    Timer1 = Published<TTimer>(QStringLiteral("Timer1"));
    ADOevento = Published<TADODataSet>(QStringLiteral("ADOevento"));
    ADOeventodata = Published<TDateTimeField>(QStringLiteral("ADOeventodata"));
    ADOeventohora = Published<TWideStringField>(QStringLiteral("ADOeventohora"));
    ADOeventoobs = Published<TWideStringField>(QStringLiteral("ADOeventoobs"));
    ADOeventoativado = Published<TBooleanField>(QStringLiteral("ADOeventoativado"));
    ADOeventoCod_evento = Published<TAutoIncField>(QStringLiteral("ADOeventoCod_evento"));
    // The resource stores no picture: the icon is the program's own.
    RxTrayIcon1->SetIcon(MainIcon());
}

void Tfrm_Tolmera::FormCreate(TObject* Sender) {
    // FormatSettings is process-wide, so these formats hold for every window once this form has
    // been created.
    FormatSettings.ShortDateFormat = QStringLiteral("dd/mm/yy");
    FormatSettings.ShortTimeFormat = QStringLiteral("hh:mm");
}

void Tfrm_Tolmera::Timer1Timer(TObject* Sender) {
    try {
        checa_evento();
    } catch (const EAbort&) {
        throw;
    } catch (...) {
        // The box of a failed poll runs a nested loop in which the next ticks poll again;
        // while it is open, further failures are dropped instead of stacking boxes.
        if (pollFailureShown_) return;
        pollFailureShown_ = true;
        // Reset clears the flag when HandleException returns or throws, so a failure after the box
        // closes is shown again.
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }
        } reset{pollFailureShown_};
        Application->HandleException(std::current_exception());
    }
}

void Tfrm_Tolmera::RxTrayIcon1DblClick(TObject* Sender) {
    if (!frm_AgendaPessoal) Application->CreateForm(frm_AgendaPessoal);
    frm_AgendaPessoal->Show();
}

void Tfrm_Tolmera::IncluiCompromissos1Click(TObject* Sender) {
    RxTrayIcon1DblClick(Sender);
}

void Tfrm_Tolmera::Abrir1Click(TObject* Sender) {
    if (!frm_AgendaPessoalConsulta) Application->CreateForm(frm_AgendaPessoalConsulta);
    frm_AgendaPessoalConsulta->Show();
}

void Tfrm_Tolmera::Sair1Click(TObject* Sender) {
    const int answer = MessageBoxA(
        Widget(),
        "Se você Sair dessa forma, irá encerrar o monitoramento da Rezezu Vururev e seus "
        "comprimissos não serão lembrados automaticamente. Para retornar ao monitoramento você "
        "terá que abrir o programa novamente. Deseja realmente sair?",
        "ATENÇÃO", MB_YESNO | MB_ICONINFORMATION | MB_DEFBUTTON2);
    // Any answer but Yes, with No as the default button, ends the click with Abort and leaves the
    // program running.
    if (answer == IDYES)
        Application->Terminate();
    else
        Abort();
}

void Tfrm_Tolmera::checa_evento() {
    // One reading of the clock gives both the minute and the day, so that a tick at
    // midnight cannot ask for 23:59 of the new day.
    const TDateTime agora = Now();
    // Seconds are dropped by formatting as hh:mm and reading it back: a tick at 10:30:47 gives
    // "10:30:00", and with the day "08/07/2005" the parameter becomes 8 July 2005, 10:30.
    const QString minuto = FormatDateTime(
        QStringLiteral("hh:mm:ss"), StrToTime(FormatDateTime(QStringLiteral("hh:mm"), agora)));
    const QString dia = FormatDateTime(QStringLiteral("dd/mm/yyyy"), agora);
    int esquerda = 0;
    int topo = 0;

    ADOevento->Close();
    ADOevento->Parameters()->ParamByName(QStringLiteral("pData"))->Value =
        StrToDateTime(dia + QLatin1Char(' ') + minuto);
    ADOevento->Open();
    // With no due row, no window opens.
    if (ADOevento->RecordCount() <= 0) return;

    ADOevento->First();
    while (!ADOevento->Eof()) {
        // Each row creates its own result window; the global is left pointing at the newest one,
        // which the following lines fill.
        Application->CreateForm(frm_agendaPessoal_Resultado);
        // Offsets grow by 20 per row, so three due rows open windows at 20, 40 and 60 pixels, both
        // across and down.
        esquerda += 20;
        topo += 20;
        frm_agendaPessoal_Resultado->SetLeft(esquerda);
        frm_agendaPessoal_Resultado->SetTop(topo);
        frm_agendaPessoal_Resultado->Label4->SetCaption(
            QStringLiteral("Olá ") + NomeUsuario +
            QStringLiteral(", você agendou um compromisso para ") + QStringLiteral("o dia ") +
            DateToStr(ADOeventodata->AsDateTime()) + QStringLiteral(" às ") +
            ADOeventohora->AsString());
        frm_agendaPessoal_Resultado->Label2->SetCaption(ADOeventoobs->AsString());
        frm_agendaPessoal_Resultado->lblDataHora->SetCaption(ADOeventodata->AsString());
        frm_agendaPessoal_Resultado->lblNumero->SetCaption(ADOeventoCod_evento->AsString());
        frm_agendaPessoal_Resultado->Show();
        ADOevento->Next();
        // After the last row, the loop is left by Abort rather than by its condition, so a poll
        // that shows windows always ends with EAbort.
        if (ADOevento->Eof()) Abort();
    }
}
