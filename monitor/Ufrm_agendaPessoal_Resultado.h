// The alert window: one due appointment, marked as read or moved on by ten minutes.
#pragma once

#include "db/ADODB.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

class Tfrm_agendaPessoal_Resultado : public TForm {
public:
    explicit Tfrm_agendaPessoal_Resultado(TComponent* AOwner);
    ~Tfrm_agendaPessoal_Resultado() override;
    QString ClassName() const override { return QStringLiteral("Tfrm_agendaPessoal_Resultado"); }

    TGroupBox* GroupBox1 = nullptr;
    TLabel* Label4 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* lblNumero = nullptr;
    TADODataSet* adoEventoGrava = nullptr;
    TDateTimeField* adoEventoGravadata = nullptr;
    TWideStringField* adoEventoGravahora = nullptr;
    TWideStringField* adoEventoGravaobs = nullptr;
    TBooleanField* adoEventoGravaativado = nullptr;
    TLabel* Label5 = nullptr;
    TLabel* lblDataHora = nullptr;
    TStatusBar* StatusBar1 = nullptr;
    TPanel* Panel1 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TPanel* Panel2 = nullptr;
    TRadioGroup* RadioGroup1 = nullptr;
    TBitBtn* BitBtn1 = nullptr;

    void FormClose(TObject* Sender, TCloseAction& Action);
    void BitBtn1Click(TObject* Sender);

protected:
    void Loaded() override;
};

// The newest alert window (the poll points it at each window it creates).
extern Tfrm_agendaPessoal_Resultado* frm_agendaPessoal_Resultado;
