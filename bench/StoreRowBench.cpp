// Storing an edited row, as the consultation window stores one: its day listed by the
// window's command on a table of 10^6 appointments, then edit, the description and the
// fields the store check writes (Data, ativado), post. Each store is written to the file,
// so the time includes the file system's sync. The label is SQLite's plan for the UPDATE
// that the data-access layer runs, which must find the row by its key: a run on which it
// does not fails. The file is made once and kept in the build folder; the stores only
// change the one row's description back and forth.
#include "BenchDatabase.h"
#include "db/ADODB.h"

#include <benchmark/benchmark.h>
#include <QFileInfo>

namespace {

const QString kConsultation = QStringLiteral(
    "select  *\r\n from  Agenda_pessoal\r\nWhere data >= :pData1  and data <= :pData2\r\n"
    "order by Data , hora\r\n");

// The row edited: 8 July 2005, 10:30, alone on its day.
constexpr double kDay = 38541;
constexpr double kMinute = kDay + 10.5 / 24;
constexpr int kAppointments = 1000000;

QString StoreFile() {
    const QString path = QStringLiteral(BENCH_DATA_DIR "/store_%1.db").arg(kAppointments);
    if (!QFileInfo::exists(path)) {
        TBenchDatabase file(path);
        file.AddFiller(kAppointments - 1);
        file.Add(kMinute, QStringLiteral("10:30"), "compromisso de teste", true);
        file.Finish();
    }
    return path;
}

void BM_StoreEditedRow(benchmark::State& state) {
    const QString path = StoreFile();
    TComponent root(nullptr);
    auto* connection = new TADOConnection(&root);
    connection->SetConnectionString(
        QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;Mode=Share Deny None")
            .arg(path));
    auto* agenda = new TADODataSet(&root);
    agenda->SetName(QStringLiteral("ADOagenda"));
    agenda->SetConnection(connection);
    agenda->SetCommandText(kConsultation);
    const auto add = [&](TField* field, const char* name, int size, bool readOnly) {
        field->SetFieldName(QString::fromLatin1(name));
        if (size) field->SetSize(size);
        field->SetReadOnly(readOnly);
        field->SetDataSet(agenda);
        return field;
    };
    add(new TAutoIncField(&root), "Cod_evento", 0, true);
    TField* data = add(new TDateTimeField(&root), "Data", 0, false);
    add(new TWideStringField(&root), "Hora", 5, false);
    TField* obs = add(new TWideStringField(&root), "Obs", 50, false);
    TField* ativado = add(new TBooleanField(&root), "ativado", 0, false);
    agenda->Parameters()->ParamByName(QStringLiteral("pData1"))->Value = kDay;
    agenda->Parameters()->ParamByName(QStringLiteral("pData2"))->Value = kDay + 1;
    agenda->Open();
    if (agenda->RecordCount() != 1) {
        state.SkipWithError("the day does not list its one row");
        return;
    }

    int stores = 0;
    const auto store = [&] {
        agenda->Edit();
        obs->SetAsString(stores++ % 2 ? QStringLiteral("compromisso de teste")
                                      : QStringLiteral("compromisso alterado"));
        data->SetAsDateTime(kMinute);
        ativado->SetAsBoolean(true);
        agenda->Post();
    };
    for (auto _ : state)
        store();

    // One more store, outside the time, for the statement it runs.
    QString plan;
    {
        const TStatementLog log(*connection);
        store();
        plan = LookupPlan(path, log.Last(QStringLiteral("update")),
                          QStringLiteral("USING INTEGER PRIMARY KEY"));
    }
    if (plan.isEmpty())
        state.SkipWithError("the store does not find the row by its key");
    else
        state.SetLabel(plan.toStdString());
}

BENCHMARK(BM_StoreEditedRow)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
