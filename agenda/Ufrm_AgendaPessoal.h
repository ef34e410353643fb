// The entry window: new appointments typed one after another (date, time, description),
// each stored through the store check; the grid below lists what was stored through the
// window since its list was last reloaded, and the row being typed.
#pragma once

#include "db/ADODB.h"
#include "dbctrls/DBCtrls.h"
#include "dbctrls/DBDateEdit.h"
#include "dbctrls/DBGrids.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

class Tfrm_AgendaPessoal : public TForm {
public:
    explicit Tfrm_AgendaPessoal(TComponent* AOwner);
    QString ClassName() const override { return QStringLiteral("Tfrm_AgendaPessoal"); }

    TPanel* p1 = nullptr;
    TLabel* Label4 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TDBDateEdit* DBDateEdit1 = nullptr;
    TDBEdit* DBEdit1 = nullptr;
    TDBEdit* DBEdit2 = nullptr;
    TBitBtn* btNovo = nullptr;
    TBitBtn* btCad = nullptr;
    TBitBtn* btSair = nullptr;
    TPanel* Panel1 = nullptr;
    TDBGrid* DBGrid1 = nullptr;
    TStatusBar* StatusBar1 = nullptr;
    TADODataSet* ADOagenda = nullptr;
    TAutoIncField* ADOagendaCod_evento = nullptr;
    TDateTimeField* ADOagendaData = nullptr;
    TWideStringField* ADOagendaHora = nullptr;
    TWideStringField* ADOagendaObs = nullptr;
    TBooleanField* ADOagendaativado = nullptr;
    TDataSource* dsAgenda = nullptr;

    void FormActivate(TObject* Sender);
    void btNovoClick(TObject* Sender);
    void btCadClick(TObject* Sender);
    void btSairClick(TObject* Sender);
    void FormKeyPress(TObject* Sender, QChar& Key);
    void DBEdit1Enter(TObject* Sender);
    void DBDateEdit1Enter(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void ADOagendaBeforePost(TDataSet* DataSet);

protected:
    void Loaded() override;
};

extern Tfrm_AgendaPessoal* frm_AgendaPessoal;
