#include "Ufrm_AgendaPessoalConsulta.h"

#include "AvisoFechamento.h"
#include "ChecaGravacao.h"
#include "common/UtbSys.h"
#include "rtl/DateTimeText.h"
#include "rtl/FormatSettings.h"

Tfrm_AgendaPessoalConsulta* frm_AgendaPessoalConsulta = nullptr;

namespace {

// A new row into which nothing was typed: dropped rather than stored as an empty
// appointment (the store check would give it a day of its own).
bool NovaLinhaIntocada(TDataSet* dataSet) {
    if (dataSet->State() != TDataSetState::dsInsert) return false;
    dataSet->UpdateRecord();
    return !dataSet->Modified();
}

}  // namespace

Tfrm_AgendaPessoalConsulta::Tfrm_AgendaPessoalConsulta(TComponent* AOwner) : TForm(AOwner) {
    PublishHandler(QStringLiteral("FormActivate"), this, &Tfrm_AgendaPessoalConsulta::FormActivate);
    PublishHandler(QStringLiteral("MonthCalendar1Click"), this,
                   &Tfrm_AgendaPessoalConsulta::MonthCalendar1Click);
    PublishHandler(QStringLiteral("btSairClick"), this, &Tfrm_AgendaPessoalConsulta::btSairClick);
    PublishHandler(QStringLiteral("FormClose"), this, &Tfrm_AgendaPessoalConsulta::FormClose);
    PublishHandler(QStringLiteral("ADOagendaBeforeScroll"), this,
                   &Tfrm_AgendaPessoalConsulta::ADOagendaBeforeScroll);
    PublishHandler(QStringLiteral("ADOagendaBeforePost"), this,
                   &Tfrm_AgendaPessoalConsulta::ADOagendaBeforePost);
    LoadFromResource(QStringLiteral(":/agenda/Ufrm_AgendaPessoalConsulta.dfm"));
}

void Tfrm_AgendaPessoalConsulta::Loaded() {
    TForm::Loaded();
    Panel1 = Published<TPanel>(QStringLiteral("Panel1"));
    Label1 = Published<TLabel>(QStringLiteral("Label1"));
    Label7 = Published<TLabel>(QStringLiteral("Label7"));
    Panel2 = Published<TPanel>(QStringLiteral("Panel2"));
    MonthCalendar1 = Published<TMonthCalendar>(QStringLiteral("MonthCalendar1"));
    Panel3 = Published<TPanel>(QStringLiteral("Panel3"));
    Label2 = Published<TLabel>(QStringLiteral("Label2"));
    Panel4 = Published<TPanel>(QStringLiteral("Panel4"));
    DBCtrlGrid1 = Published<TDBCtrlGrid>(QStringLiteral("DBCtrlGrid1"));
    Label3 = Published<TLabel>(QStringLiteral("Label3"));
    DBEdit1 = Published<TDBEdit>(QStringLiteral("DBEdit1"));
    Label6 = Published<TLabel>(QStringLiteral("Label6"));
    DBDateEdit1 = Published<TDBDateEdit>(QStringLiteral("DBDateEdit1"));
    Label4 = Published<TLabel>(QStringLiteral("Label4"));
    DBEdit2 = Published<TDBEdit>(QStringLiteral("DBEdit2"));
    DBCheckBox1 = Published<TDBCheckBox>(QStringLiteral("DBCheckBox1"));
    btSair = Published<TBitBtn>(QStringLiteral("btSair"));
    Label5 = Published<TLabel>(QStringLiteral("Label5"));
    StatusBar1 = Published<TStatusBar>(QStringLiteral("StatusBar1"));
    ADOagenda = Published<TADODataSet>(QStringLiteral("ADOagenda"));
    ADOagendaCod_evento = Published<TAutoIncField>(QStringLiteral("ADOagendaCod_evento"));
    ADOagendaData = Published<TDateTimeField>(QStringLiteral("ADOagendaData"));
    ADOagendaHora = Published<TWideStringField>(QStringLiteral("ADOagendaHora"));
    ADOagendaObs = Published<TWideStringField>(QStringLiteral("ADOagendaObs"));
    ADOagendaativado = Published<TBooleanField>(QStringLiteral("ADOagendaativado"));
    dsAgenda = Published<TDataSource>(QStringLiteral("dsAgenda"));
}

void Tfrm_AgendaPessoalConsulta::FormActivate(TObject* Sender) {
    FormatSettings.ShortDateFormat = QStringLiteral("dd/mm/yy");
    FormatSettings.DateSeparator = QLatin1Char('/');
    MonthCalendar1->SetDate(Date());
    Label7->SetCaption(DataPorExtenso(Date()));
    MonthCalendar1Click(Sender);
}

void Tfrm_AgendaPessoalConsulta::MonthCalendar1Click(TObject* Sender) {
    // Each bound goes through the day's short-date text and is read back, so a day outside
    // the two-digit-year window lists the day of the same last two year digits inside it.
    ADOagenda->Close();
    const TDateTime inicio =
        StrToDateTime(DateToStr(MonthCalendar1->Date()) + QStringLiteral(" 00:00:00"));
    TDateTime fim =
        StrToDateTime(DateToStr(MonthCalendar1->Date() + 1) + QStringLiteral(" 00:00:00"));
    // On the window's last day the next day's two digits read back a hundred years
    // earlier, which would list nothing: the upper bound is then the lower one's next day.
    if (fim < inicio) fim = inicio + 1;
    ADOagenda->Parameters()->ParamByName(QStringLiteral("pData1"))->Value = inicio;
    ADOagenda->Parameters()->ParamByName(QStringLiteral("pData2"))->Value = fim;
    ADOagenda->Open();
}

void Tfrm_AgendaPessoalConsulta::btSairClick(TObject* Sender) {
    // An edited row is stored; so is a new row into which something was typed, which would
    // otherwise wait unseen in the hidden window. An untouched new row is dropped.
    if (ADOagenda->State() == TDataSetState::dsEdit) {
        ADOagenda->Post();
    } else if (ADOagenda->State() == TDataSetState::dsInsert) {
        if (NovaLinhaIntocada(ADOagenda))
            ADOagenda->Cancel();
        else
            ADOagenda->Post();
    }
    Close();
}

void Tfrm_AgendaPessoalConsulta::FormClose(TObject* Sender, TCloseAction& Action) {
    AvisoFechamento(Widget());
}

void Tfrm_AgendaPessoalConsulta::ADOagendaBeforeScroll(TDataSet* DataSet) {
    if (!ADOagenda->HasPendingRow() || NovaLinhaIntocada(ADOagenda)) return;
    ADOagenda->Post();
}

void Tfrm_AgendaPessoalConsulta::ADOagendaBeforePost(TDataSet* DataSet) {
    ChecaGravacao(TVarianteGravacao::Consulta, ADOagendaHora, ADOagendaData, ADOagendaativado);
}
