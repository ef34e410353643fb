// The consultation window: a month calendar chooses a day, whose appointments the panel
// grid shows four at a time, edited, inserted and deleted in place; a pending row is
// stored before the cursor moves.
#pragma once

#include "db/ADODB.h"
#include "dbctrls/DBCGrids.h"
#include "dbctrls/DBCheckBox.h"
#include "dbctrls/DBCtrls.h"
#include "dbctrls/DBDateEdit.h"
#include "vcl/Buttons.h"
#include "vcl/Calendar.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

// FormActivate fixes the short date format at dd/mm/yy, puts today on the calendar, then runs
// MonthCalendar1Click, which reopens ADOagenda with pData1 and pData2 bounding the chosen day.
// Before the cursor leaves a row, ADOagendaBeforeScroll stores it unless it is an untouched new
// row. Each store passes ChecaGravacao in its Consulta variant.
class Tfrm_AgendaPessoalConsulta : public TForm {
public:
    explicit Tfrm_AgendaPessoalConsulta(TComponent* AOwner);
    QString ClassName() const override { return QStringLiteral("Tfrm_AgendaPessoalConsulta"); }

    TPanel* Panel1 = nullptr;
    TLabel* Label1 = nullptr;
    // Shows today's date written out by DataPorExtenso, set again on each activation.
    TLabel* Label7 = nullptr;
    TPanel* Panel2 = nullptr;
    TMonthCalendar* MonthCalendar1 = nullptr;
    TPanel* Panel3 = nullptr;
    TLabel* Label2 = nullptr;
    TPanel* Panel4 = nullptr;
    TDBCtrlGrid* DBCtrlGrid1 = nullptr;
    TLabel* Label3 = nullptr;
    TDBEdit* DBEdit1 = nullptr;
    TLabel* Label6 = nullptr;
    TDBDateEdit* DBDateEdit1 = nullptr;
    TLabel* Label4 = nullptr;
    TDBEdit* DBEdit2 = nullptr;
    TDBCheckBox* DBCheckBox1 = nullptr;
    TBitBtn* btSair = nullptr;
    TLabel* Label5 = nullptr;
    TStatusBar* StatusBar1 = nullptr;
    TADODataSet* ADOagenda = nullptr;
    TAutoIncField* ADOagendaCod_evento = nullptr;
    TDateTimeField* ADOagendaData = nullptr;
    TWideStringField* ADOagendaHora = nullptr;
    TWideStringField* ADOagendaObs = nullptr;
    TBooleanField* ADOagendaativado = nullptr;
    TDataSource* dsAgenda = nullptr;

    void FormActivate(TObject* Sender);
    void MonthCalendar1Click(TObject* Sender);
    // Stores an edited row, or a new row with typed content, and cancels an untouched new row,
    // then closes the window.
    void btSairClick(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void ADOagendaBeforeScroll(TDataSet* DataSet);
    void ADOagendaBeforePost(TDataSet* DataSet);

protected:
    void Loaded() override;
};

extern Tfrm_AgendaPessoalConsulta* frm_AgendaPessoalConsulta;
