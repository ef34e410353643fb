/*
 * Builds an editing window's agenda dataset in code, plus the fixture the store-check tests run
 * on. The constructor adds the five fields and binds BeforePost to ChecaGravacao. SetUp and
 * TearDown save and restore the format settings and the clock. OpenAgenda brings a dataset into
 * the state a test asks for, and ValuesOf and StoredRow render the row before and after a store as
 * comparable text.
 */
#include "StoreCheckFixture.h"

#include "rtl/DateTime.h"

#include <QFileInfo>
#include <cstdio>
#include <ostream>

AgendaDataSet::AgendaDataSet(const QString& path, TVarianteGravacao variante,
                             const QString& command) {
    connection_ = new TADOConnection(&root_);
    connection_->SetName(QStringLiteral("ADOdm"));
    connection_->SetLoginPrompt(false);
    connection_->SetConnectionString(
        QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;User ID=Admin;Data Source=%1;"
                       "Mode=Share Deny None;Persist Security Info=False")
            .arg(QFileInfo(path).absoluteFilePath()));
    dataSet_ = new TADODataSet(&root_);
    // The name must be set before the first Add, which puts it in front of each field's component
    // name.
    dataSet_->SetName(QStringLiteral("ADOagenda"));
    dataSet_->SetConnection(connection_);
    dataSet_->SetCursorType(TCursorType::ctStatic);
    dataSet_->SetCommandText(command);
    Cod_evento = Add<TAutoIncField>(QStringLiteral("Cod_evento"));
    Cod_evento->SetReadOnly(true);
    Data = Add<TDateTimeField>(QStringLiteral("Data"));
    Hora = Add<TWideStringField>(QStringLiteral("Hora"));
    Hora->SetSize(5);
    Hora->SetEditMask(QStringLiteral("!99:99;1;_"));
    Obs = Add<TWideStringField>(QStringLiteral("Obs"));
    Obs->SetSize(50);
    Ativado = Add<TBooleanField>(QStringLiteral("ativado"));
    // Each window's ADOagendaBeforePost is this one call on its own fields.
    dataSet_->BeforePost = [this, variante](TDataSet*) {
        ChecaGravacao(variante, Hora, Data, Ativado);
    };
}

template <class T>
T* AgendaDataSet::Add(const QString& fieldName) {
    auto* field = new T(&root_);
    // For example, ADOagenda plus Hora gives the component name ADOagendaHora.
    field->SetName(dataSet_->Name() + fieldName);
    field->SetFieldName(fieldName);
    field->SetDataSet(dataSet_);
    return field;
}

namespace {

// A null field reads as null whatever text the caller built, so a null value and an empty one
// compare as different.
QString Text(const TField* field, const QString& text) {
    return field->IsNull() ? QStringLiteral("null") : text;
}

}  // namespace

RowValues ValuesOf(const AgendaDataSet& agenda) {
    // Hora goes between double quotes so that blanks left by the mask stay visible in a failure
    // message.
    return {Text(agenda.Cod_evento, agenda.Cod_evento->AsString()),
            Text(agenda.Data, Iso(agenda.Data->AsDateTime())),
            Text(agenda.Hora, QLatin1Char('"') + agenda.Hora->AsString() + QLatin1Char('"')),
            Text(agenda.Obs, agenda.Obs->AsString()),
            Text(agenda.Ativado,
                 agenda.Ativado->AsBoolean() ? QStringLiteral("1") : QStringLiteral("0"))};
}

void PrintTo(const RowValues& row, std::ostream* out) {
    *out << QStringList({row.cod, row.data, row.hora, row.obs, row.ativado})
                .join(QLatin1Char('|'))
                .toStdString();
}

void PrintTo(TVarianteGravacao variante, std::ostream* out) {
    *out << (variante == TVarianteGravacao::Inclusao ? "Inclusao" : "Consulta");
}

void PrintTo(TDataSetState state, std::ostream* out) {
    // Indexed by the enum's value, so the names must follow TDataSetState's order from 0.
    static const char* const names[] = {"dsInactive", "dsBrowse", "dsEdit", "dsInsert"};
    *out << names[static_cast<int>(state)];
}

TDateTime At(const char* text) {
    int day = 0, month = 0, year = 0, hour = 0, min = 0, sec = 0;
    // Fewer than three fields read (day, month and year) is an error. Time fields that are left
    // out stay 0, so 03/03/2011 gives midnight and 08/07/2005 10:30 gives 10:30:00.
    if (std::sscanf(text, "%d/%d/%d %d:%d:%d", &day, &month, &year, &hour, &min, &sec) < 3)
        throw std::invalid_argument(text);
    return EncodeDate(year, month, day) + EncodeTime(hour, min, sec, 0);
}

QString Iso(TDateTime value) {
    int year, month, day, hour, min, sec, msec;
    DecodeDate(value, year, month, day);
    DecodeTime(value, hour, min, sec, msec);
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d.%03d", year, month, day, hour, min, sec,
                             msec);
}

void StoreCheckTest::SetUp() {
    // The settings are saved before the reset, so a test may change separators and formats freely
    // and TearDown puts them back.
    savedSettings_ = FormatSettings;
    FormatSettings = TFormatSettings{};
    SetYear(2026);
    Seed(db_);
}

void StoreCheckTest::Seed(const TestDatabase& db) {
    db.Exec(QStringLiteral("INSERT INTO agenda_pessoal (Data, Hora, Obs, ativado)"
                           " VALUES (%1, '07:15', 'Reunião', 0)")
                .arg(At("03/03/2011 22:05:42"), 0, 'g', 17));
}

void StoreCheckTest::TearDown() {
    FormatSettings = savedSettings_;
    SetClock({});
}

void StoreCheckTest::SetYear(int year) {
    // Noon on 15 June is captured by value, so every read of the clock gives that same instant
    // until the next SetYear or TearDown.
    const TDateTime now = EncodeDate(year, 6, 15) + EncodeTime(12, 0, 0, 0);
    SetClock([now] { return now; });
}

std::unique_ptr<AgendaDataSet> StoreCheckTest::OpenAgenda(TVarianteGravacao variante,
                                                          TDataSetState state,
                                                          const TestDatabase* db) {
    const bool entry = variante == TVarianteGravacao::Inclusao;
    // An entry edit uses every row because the entry command selects only rows with no date, and
    // the seeded row has one.
    const QString& command = !entry                           ? kConsultationCommand
                             : state == TDataSetState::dsEdit ? kAllRowsCommand
                                                              : kEntryCommand;
    auto agenda = std::make_unique<AgendaDataSet>((db ? *db : db_).Path(), variante, command);
    TADODataSet& ds = agenda->DataSet();
    if (!entry) {
        // The range runs from 03/03/2011 00:00 to one day later, which holds the seeded row at
        // 22:05:42.
        ds.Parameters()->ParamByName(QStringLiteral("pData1"))->Value = At(kStoredDay);
        ds.Parameters()->ParamByName(QStringLiteral("pData2"))->Value = At(kStoredDay) + 1;
    }
    ds.Open();
    if (state == TDataSetState::dsEdit) {
        EXPECT_EQ(agenda->Cod_evento->AsInteger(), 1);
        ds.Edit();
    } else {
        ds.Append();
    }
    EXPECT_EQ(ds.State(), state);
    return agenda;
}

QString StoreCheckTest::StoredRow(const QString& cod) const {
    // Adding 2415018.5 turns the stored day count, counted from 30 December 1899, into the Julian
    // day strftime reads, so 0 becomes 1899-12-30 00:00:00.000. quote gives Hora in single quotes,
    // or NULL.
    return db_.Query(
        QStringLiteral("SELECT strftime('%Y-%m-%d %H:%M:%f', Data + 2415018.5),"
                       " quote(Hora), ativado FROM agenda_pessoal WHERE Cod_evento = %1")
            .arg(cod));
}
