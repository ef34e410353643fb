/*
 * The entry window takes its handlers and controls from its form resource, then works as a loop of
 * new rows on ADOagenda. Each activation reloads the dataset and opens a blank row. Novo opens
 * another row, and Cad stores the pending one. Every store first passes ADOagendaBeforePost, where
 * ChecaGravacao may refuse it. Enter walks the controls, Esc closes, and closing shows the notice
 * that the program stays running.
 */
#include "Ufrm_AgendaPessoal.h"

#include "AvisoFechamento.h"
#include "ChecaGravacao.h"

Tfrm_AgendaPessoal* frm_AgendaPessoal = nullptr;

// Handlers are published under the names the form resource uses for them, all before
// LoadFromResource reads that resource.
Tfrm_AgendaPessoal::Tfrm_AgendaPessoal(TComponent* AOwner) : TForm(AOwner) {
    PublishHandler(QStringLiteral("FormActivate"), this, &Tfrm_AgendaPessoal::FormActivate);
    PublishHandler(QStringLiteral("btNovoClick"), this, &Tfrm_AgendaPessoal::btNovoClick);
    PublishHandler(QStringLiteral("btCadClick"), this, &Tfrm_AgendaPessoal::btCadClick);
    PublishHandler(QStringLiteral("btSairClick"), this, &Tfrm_AgendaPessoal::btSairClick);
    PublishHandler(QStringLiteral("FormKeyPress"), this, &Tfrm_AgendaPessoal::FormKeyPress);
    PublishHandler(QStringLiteral("DBEdit1Enter"), this, &Tfrm_AgendaPessoal::DBEdit1Enter);
    PublishHandler(QStringLiteral("DBDateEdit1Enter"), this, &Tfrm_AgendaPessoal::DBDateEdit1Enter);
    PublishHandler(QStringLiteral("FormClose"), this, &Tfrm_AgendaPessoal::FormClose);
    PublishHandler(QStringLiteral("ADOagendaBeforePost"), this,
                   &Tfrm_AgendaPessoal::ADOagendaBeforePost);
    LoadFromResource(QStringLiteral(":/agenda/Ufrm_AgendaPessoal.dfm"));
}

// Every control pointer stays null until this runs; each is fetched by its resource name once the
// base class has finished loading.
void Tfrm_AgendaPessoal::Loaded() {
    TForm::Loaded();
    p1 = Published<TPanel>(QStringLiteral("p1"));
    Label4 = Published<TLabel>(QStringLiteral("Label4"));
    Label3 = Published<TLabel>(QStringLiteral("Label3"));
    Label1 = Published<TLabel>(QStringLiteral("Label1"));
    Label2 = Published<TLabel>(QStringLiteral("Label2"));
    DBDateEdit1 = Published<TDBDateEdit>(QStringLiteral("DBDateEdit1"));
    DBEdit1 = Published<TDBEdit>(QStringLiteral("DBEdit1"));
    DBEdit2 = Published<TDBEdit>(QStringLiteral("DBEdit2"));
    btNovo = Published<TBitBtn>(QStringLiteral("btNovo"));
    btCad = Published<TBitBtn>(QStringLiteral("btCad"));
    btSair = Published<TBitBtn>(QStringLiteral("btSair"));
    Panel1 = Published<TPanel>(QStringLiteral("Panel1"));
    DBGrid1 = Published<TDBGrid>(QStringLiteral("DBGrid1"));
    StatusBar1 = Published<TStatusBar>(QStringLiteral("StatusBar1"));
    ADOagenda = Published<TADODataSet>(QStringLiteral("ADOagenda"));
    ADOagendaCod_evento = Published<TAutoIncField>(QStringLiteral("ADOagendaCod_evento"));
    ADOagendaData = Published<TDateTimeField>(QStringLiteral("ADOagendaData"));
    ADOagendaHora = Published<TWideStringField>(QStringLiteral("ADOagendaHora"));
    ADOagendaObs = Published<TWideStringField>(QStringLiteral("ADOagendaObs"));
    ADOagendaativado = Published<TBooleanField>(QStringLiteral("ADOagendaativado"));
    dsAgenda = Published<TDataSource>(QStringLiteral("dsAgenda"));
}

// Close then Open re-runs the dataset's query, so the grid shows the stored list afresh on each
// activation; Append then leaves a blank new row with the cursor on the date field.
void Tfrm_AgendaPessoal::FormActivate(TObject* Sender) {
    ADOagenda->Close();
    ADOagenda->Open();
    ADOagenda->Append();
    DBDateEdit1->SetFocus();
}

void Tfrm_AgendaPessoal::btNovoClick(TObject* Sender) {
    ADOagenda->Append();
    DBDateEdit1->SetFocus();
}

// With no pending row nothing happens; otherwise Post runs ADOagendaBeforePost first, and an
// invalid time there aborts the store and leaves the row pending for correction.
void Tfrm_AgendaPessoal::btCadClick(TObject* Sender) {
    if (ADOagenda->HasPendingRow()) ADOagenda->Post();
}

void Tfrm_AgendaPessoal::btSairClick(TObject* Sender) {
    Close();
}

void Tfrm_AgendaPessoal::FormKeyPress(TObject* Sender, QChar& Key) {
    // Enter (13) is swallowed by setting Key to 0 and turned into a move to the next control, as
    // Tab would do; Esc (27) closes the window.
    if (Key == QChar(13)) {
        Key = QChar(0);
        Perform(WM_NEXTDLGCTL, 0, 0);
    } else if (Key == QChar(27)) {
        Close();
    }
}

void Tfrm_AgendaPessoal::DBEdit1Enter(TObject* Sender) {
    DBEdit1->SelectAll();
}

void Tfrm_AgendaPessoal::DBDateEdit1Enter(TObject* Sender) {
    DBDateEdit1->SelectAll();
}

// Action is left unchanged, so the close goes ahead as the form's default; the notice is owned by
// this window's widget.
void Tfrm_AgendaPessoal::FormClose(TObject* Sender, TCloseAction& Action) {
    AvisoFechamento(Widget());
}

void Tfrm_AgendaPessoal::ADOagendaBeforePost(TDataSet* DataSet) {
    ChecaGravacao(TVarianteGravacao::Inclusao, ADOagendaHora, ADOagendaData, ADOagendaativado);
}
