// The poll's query: opening ADOevento's command for one minute on tables of 10^3, 10^5 and
// 10^6 appointments with a few due rows, on the program's schema (with the index on Data)
// and on the same table without that index. The files are made once and kept in the build
// folder. The label is SQLite's plan for the statement that the data-access layer runs for
// the command; with the index, a run whose plan is not a lookup on it fails.
#include "BenchDatabase.h"
#include "db/ADODB.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace {

const QString kPoll = QStringLiteral(
    "select data,hora,obs, ativado, Cod_evento\r\nfrom agenda_pessoal \r\nwhere \r\n"
    "data = :pData   and ativado = true\r\n");

// The minute asked for: 8 July 2005, 10:30.
constexpr double kDueMinute = 38541 + 10.5 / 24;
constexpr int kDueRows = 3;

// The filler appointments, then the due ones at the minute asked for (one of which is read).
void MakeFile(const QString& path, int appointments, bool indexed) {
    TBenchDatabase file(path);
    if (!indexed) file.DropDataIndex();
    file.AddFiller(appointments - kDueRows - 1);
    for (int i = 0; i < kDueRows; ++i)
        file.Add(kDueMinute, QStringLiteral("10:30"), "compromisso de teste", true);
    file.Add(kDueMinute, QStringLiteral("10:30"), "compromisso de teste", false);
    file.Finish();
}

QString FileFor(int appointments, bool indexed) {
    const QString path = QStringLiteral("%1/poll_%2_%3.db")
                             .arg(QStringLiteral(BENCH_DATA_DIR))
                             .arg(appointments)
                             .arg(indexed ? QStringLiteral("indexed") : QStringLiteral("plain"));
    if (!QFileInfo::exists(path)) MakeFile(path, appointments, indexed);
    return path;
}

void BM_PollOpen(benchmark::State& state) {
    const int appointments = static_cast<int>(state.range(0));
    const bool indexed = state.range(1) != 0;
    const QString path = FileFor(appointments, indexed);

    TComponent root(nullptr);
    auto* connection = new TADOConnection(&root);
    connection->SetConnectionString(
        QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;Mode=Share Deny None")
            .arg(path));
    auto* poll = new TADODataSet(&root);
    poll->SetName(QStringLiteral("ADOevento"));
    poll->SetConnection(connection);
    poll->SetCommandText(kPoll);
    const auto add = [&](TField* field, const char* name, int size, bool readOnly) {
        field->SetFieldName(QString::fromLatin1(name));
        if (size) field->SetSize(size);
        field->SetReadOnly(readOnly);
        field->SetDataSet(poll);
    };
    add(new TDateTimeField(&root), "data", 0, false);
    add(new TWideStringField(&root), "hora", 5, false);
    add(new TWideStringField(&root), "obs", 50, true);
    add(new TBooleanField(&root), "ativado", 0, false);
    add(new TAutoIncField(&root), "Cod_evento", 0, true);
    TParameter* minute = poll->Parameters()->ParamByName(QStringLiteral("pData"));
    poll->Open();  // the connection opens once, as in the program

    for (auto _ : state) {
        poll->Close();
        minute->Value = kDueMinute;
        poll->Open();
        benchmark::DoNotOptimize(poll->RecordCount());
    }
    // One more opening, outside the time, for the statement it runs.
    QString plan;
    {
        const TStatementLog log(*connection);
        poll->Close();
        poll->Open();
        const QString select = log.Last(QStringLiteral("select"));
        plan = indexed ? LookupPlan(path, select, QStringLiteral("USING INDEX agenda_pessoal_Data"))
                       : QueryPlan(path, select).join(QStringLiteral("; "));
    }
    if (poll->RecordCount() != kDueRows)
        state.SkipWithError("wrong number of due rows");
    else if (plan.isEmpty())
        state.SkipWithError("the poll's query is not a lookup on the index on Data");
    else
        state.SetLabel(plan.toStdString());
}

BENCHMARK(BM_PollOpen)
    ->ArgNames({"appointments", "indexed"})
    ->ArgsProduct({{1000, 100000, 1000000}, {1, 0}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
