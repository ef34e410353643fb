/*
 * Builds the test form from resource text and runs each test's setup and teardown of the
 * application, the date settings and the clock. The form publishes its handlers before the text
 * that names them is loaded. It logs each BeforePost and BeforeScroll with the dataset's state,
 * then runs whatever hook a test has set. SetUp creates the application and ShowForm makes it the
 * form's owner. TearDown deletes the application before restoring the defaults. AddRow and Stored
 * read and write the database file directly, not through the form's dataset.
 */
#include "DbCtrlsFixture.h"

#include "Keys.h"
#include "dbctrls/DBCtrls.h"
#include "rtl/DateTime.h"
#include "rtl/FormatSettings.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

namespace {

// QString::arg fills %1 with the database path, %2 with the control blocks after dsAgenda, and %3
// with the form's own property lines, which sit before its child objects.
const char kForm[] = R"(object frm_Teste: TDbCtrlsForm
  Left = 100
  Top = 100
  BorderStyle = bsSingle
  Caption = 'Teste'
  ClientHeight = 400
  ClientWidth = 600
%3
  object ADOdm: TADOConnection
    ConnectionString = 'Provider=Microsoft.Jet.OLEDB.4.0;User ID=Admin;Data Source=%1;Mode=Share Deny None'
    LoginPrompt = False
    Provider = 'Microsoft.Jet.OLEDB.4.0'
  end
  object ADOagenda: TADODataSet
    Connection = ADOdm
    CursorType = ctStatic
    BeforePost = ADOagendaBeforePost
    BeforeScroll = ADOagendaBeforeScroll
    CommandText = 'select * from Agenda_pessoal order by Cod_evento'
    object ADOagendaCod_evento: TAutoIncField
      FieldName = 'Cod_evento'
      ReadOnly = True
    end
    object ADOagendaData: TDateTimeField
      FieldName = 'Data'
    end
    object ADOagendaHora: TWideStringField
      FieldName = 'Hora'
      EditMask = '!99:99;1;_'
      Size = 5
    end
    object ADOagendaObs: TWideStringField
      FieldName = 'Obs'
      Size = 50
    end
    object ADOagendaativado: TBooleanField
      FieldName = 'ativado'
    end
  end
  object dsAgenda: TDataSource
    DataSet = ADOagenda
  end
%2
end
)";

// Gives the text used in the events log. A state not listed gives an empty string, which logs as
// "post:".
QString StateName(TDataSetState state) {
    switch (state) {
        case TDataSetState::dsInactive:
            return QStringLiteral("inactive");
        case TDataSetState::dsBrowse:
            return QStringLiteral("browse");
        case TDataSetState::dsEdit:
            return QStringLiteral("edit");
        case TDataSetState::dsInsert:
            return QStringLiteral("insert");
    }
    return {};
}

}  // namespace

TDbCtrlsForm::TDbCtrlsForm(TComponent* owner, const QString& databasePath, const QString& controls,
                           const QString& properties)
    : TForm(owner) {
    // The handlers are published before LoadFromText, since the text refers to them by name.
    PublishHandler(QStringLiteral("ADOagendaBeforePost"), this, &TDbCtrlsForm::ADOagendaBeforePost);
    PublishHandler(QStringLiteral("ADOagendaBeforeScroll"), this,
                   &TDbCtrlsForm::ADOagendaBeforeScroll);
    PublishHandler(QStringLiteral("DBCheckBox1Click"), this, &TDbCtrlsForm::DBCheckBox1Click);
    PublishHandler(QStringLiteral("FormKeyPress"), this, &TDbCtrlsForm::FormKeyPress);
    LoadFromText(QString::fromUtf8(kForm).arg(databasePath, controls, properties));
    // Looked up only after loading, because the objects exist only once the text has been read.
    ADOagenda = Published<TADODataSet>(QStringLiteral("ADOagenda"));
    dsAgenda = Published<TDataSource>(QStringLiteral("dsAgenda"));
}

void TDbCtrlsForm::ADOagendaBeforePost(TDataSet* DataSet) {
    // The entry is logged before the hook runs, so it is in events whatever the hook then does.
    events << QStringLiteral("post:") + StateName(DataSet->State());
    if (beforePost) beforePost();
}

void TDbCtrlsForm::ADOagendaBeforeScroll(TDataSet* DataSet) {
    events << QStringLiteral("scroll:") + StateName(DataSet->State());
    if (beforeScroll) beforeScroll();
}

void TDbCtrlsForm::StorePendingBeforeScroll() {
    beforeScroll = [this] {
        // An edited row is always posted. A new row first takes its controls' text through
        // UpdateRecord and is posted only if that left it modified. Browse and inactive states do
        // nothing.
        switch (ADOagenda->State()) {
            case TDataSetState::dsEdit:
                ADOagenda->Post();
                break;
            case TDataSetState::dsInsert:
                ADOagenda->UpdateRecord();
                if (ADOagenda->Modified()) ADOagenda->Post();
                break;
            default:
                break;
        }
    };
}

void TDbCtrlsForm::FormKeyPress(TObject*, QChar& Key) {
    // Key is passed by reference, so the hook can change or clear the key the form sees.
    if (keyPress) keyPress(Key);
}

void DbCtrlsTest::SetUp() {
    // Reset before the application is built, so it starts under the default settings.
    FormatSettings = TFormatSettings{};
    LocaleFormatSettings = TFormatSettings{};
    // Not kept here: TearDown deletes it through the Application global.
    new TApplication(nullptr);
    RegisterDbClasses();
    RegisterDbCtrlsClasses();
}

void DbCtrlsTest::TearDown() {
    delete Application;
    // form_ has the application as its owner, so it is only cleared here, not deleted.
    form_ = nullptr;
    FormatSettings = TFormatSettings{};
    LocaleFormatSettings = TFormatSettings{};
    SetClock({});
}

void DbCtrlsTest::ShowForm(const QString& controls, const QString& properties) {
    form_ = new TDbCtrlsForm(Application, db_.Path(), controls, properties);
    form_->Show();
    // An ASSERT in a helper returns only from the helper. The test is marked failed but goes on.
    ASSERT_TRUE(WaitUntil([this] { return form_->Active(); }));
}

int DbCtrlsTest::AddRow(const QString& values) {
    // values is spliced into the SQL as it stands, so text values must carry their own quotes.
    db_.Exec(QStringLiteral("INSERT INTO agenda_pessoal (Data, Hora, Obs, ativado) VALUES (%1)")
                 .arg(values));
    // The largest Cod_evento is the new row's number while no other connection inserts in between.
    return db_.Query(QStringLiteral("SELECT max(Cod_evento) FROM agenda_pessoal")).toInt();
}

QString DbCtrlsTest::Stored(int number, const char* columns) const {
    return db_.Query(QStringLiteral("SELECT %1 FROM agenda_pessoal WHERE Cod_evento = %2")
                         .arg(QString::fromLatin1(columns))
                         .arg(number));
}

QWidget* DbCtrlsTest::Focus() {
    return QApplication::focusWidget();
}

void DbCtrlsTest::Type(const QString& text) {
    TypeText(text);
}

// Sent through PressKey to whichever widget has the focus.
void DbCtrlsTest::Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    PressKey(key, modifiers);
}
