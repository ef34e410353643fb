/*
 * Shows one due appointment and applies the user's choice to its row. The constructor binds the
 * form's two handlers and builds its controls from the form resource, and Loaded picks each
 * control out by name. The button reads the chosen option, rewrites the row through adoEventoGrava
 * and closes the window, which FormClose then releases. The destructor clears the global pointer
 * only when it names this window, so a newer alert's reference survives an older alert closing.
 */
#include "Ufrm_agendaPessoal_Resultado.h"

#include "rtl/Conversions.h"
#include "rtl/DateTimeText.h"

Tfrm_agendaPessoal_Resultado* frm_agendaPessoal_Resultado = nullptr;

Tfrm_agendaPessoal_Resultado::Tfrm_agendaPessoal_Resultado(TComponent* AOwner) : TForm(AOwner) {
    // Handlers are published before the resource is read, because the reader looks up each handler
    // the resource names while reading and raises EReadError for one that is not yet published.
    PublishHandler(QStringLiteral("FormClose"), this, &Tfrm_agendaPessoal_Resultado::FormClose);
    PublishHandler(QStringLiteral("BitBtn1Click"), this,
                   &Tfrm_agendaPessoal_Resultado::BitBtn1Click);
    LoadFromResource(QStringLiteral(":/monitor/Ufrm_agendaPessoal_Resultado.dfm"));
}

Tfrm_agendaPessoal_Resultado::~Tfrm_agendaPessoal_Resultado() {
    // The global reference never names a released window.
    if (frm_agendaPessoal_Resultado == this) frm_agendaPessoal_Resultado = nullptr;
}

void Tfrm_agendaPessoal_Resultado::Loaded() {
    // The base runs first. Each control is then fetched by name and class, and a missing or
    // differently typed one raises EReadError, so a resource that does not match these fields
    // fails at construction.
    TForm::Loaded();
    GroupBox1 = Published<TGroupBox>(QStringLiteral("GroupBox1"));
    Label4 = Published<TLabel>(QStringLiteral("Label4"));
    Label3 = Published<TLabel>(QStringLiteral("Label3"));
    lblNumero = Published<TLabel>(QStringLiteral("lblNumero"));
    adoEventoGrava = Published<TADODataSet>(QStringLiteral("adoEventoGrava"));
    adoEventoGravadata = Published<TDateTimeField>(QStringLiteral("adoEventoGravadata"));
    adoEventoGravahora = Published<TWideStringField>(QStringLiteral("adoEventoGravahora"));
    adoEventoGravaobs = Published<TWideStringField>(QStringLiteral("adoEventoGravaobs"));
    adoEventoGravaativado = Published<TBooleanField>(QStringLiteral("adoEventoGravaativado"));
    Label5 = Published<TLabel>(QStringLiteral("Label5"));
    lblDataHora = Published<TLabel>(QStringLiteral("lblDataHora"));
    StatusBar1 = Published<TStatusBar>(QStringLiteral("StatusBar1"));
    Panel1 = Published<TPanel>(QStringLiteral("Panel1"));
    Label1 = Published<TLabel>(QStringLiteral("Label1"));
    Label2 = Published<TLabel>(QStringLiteral("Label2"));
    Panel2 = Published<TPanel>(QStringLiteral("Panel2"));
    RadioGroup1 = Published<TRadioGroup>(QStringLiteral("RadioGroup1"));
    BitBtn1 = Published<TBitBtn>(QStringLiteral("BitBtn1"));
}

void Tfrm_agendaPessoal_Resultado::FormClose(TObject* Sender, TCloseAction& Action) {
    // A dismissed alert is never shown again: release it rather than keep it hidden until
    // the program ends.
    Action = caFree;
}

void Tfrm_agendaPessoal_Resultado::BitBtn1Click(TObject* Sender) {
    // Opens the appointment's row, by the number the alert shows, in the edit state.
    const auto abreCompromisso = [this] {
        adoEventoGrava->Close();
        // The dataset is closed before the parameter is set, so the new value takes effect when it
        // reopens on that one row.
        const int numero = StrToInt(lblNumero->Caption());
        adoEventoGrava->Parameters()->ParamByName(QStringLiteral("pCod_evento"))->Value = numero;
        adoEventoGrava->Open();
        adoEventoGrava->Edit();
    };

    // Any other index, such as no option chosen, writes nothing and only closes the window.
    switch (RadioGroup1->ItemIndex()) {
        case 0:  // Marcar este compromisso como lido
            abreCompromisso();
            adoEventoGravaativado->SetAsBoolean(false);
            adoEventoGrava->Post();
            break;
        case 1: {  // Transferir este compromisso para daqui a 10 minutos
            // Ten minutes after the appointment's own date-time, not after now.
            const TDateTime base = StrToDateTime(lblDataHora->Caption());
            // A TDateTime day is 1.0, so ten minutes is 10/1440 of a day: an appointment at 14:05
            // moves to 14:15.
            const TDateTime novo = base + 10.0 / MinsPerDay;
            abreCompromisso();
            // Formatting to minutes and reading back drops any seconds, so the stored date and the
            // separate hora text agree to the minute.
            adoEventoGravadata->SetAsDateTime(
                StrToDateTime(FormatDateTime(QStringLiteral("dd/mm/yyyy hh:mm"), novo)));
            adoEventoGravahora->SetAsString(FormatDateTime(QStringLiteral("hh:mm"), novo));
            adoEventoGrava->Post();
            break;
        }
    }
    Close();
}
