// The whole poll, checa_evento (the query and one alert window per due row), on a table of
// 10^6 appointments with 1 and with 30 rows due, offscreen; and the memory that 1,000
// alerts shown and dismissed with OK leave behind. The database file is made once and
// kept in the build folder, at the program's own path under a drive C: of its own; the
// program is started through the main block's StartUp().
#include "BenchDatabase.h"
#include "BenchProgram.h"
#include "monitor/Ufrm_Tolmera.h"
#include "monitor/Ufrm_agendaPessoal_Resultado.h"
#include "rtl/DateTimeText.h"
#include "rtl/Exceptions.h"
#include "vcl/Application.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <stdexcept>

namespace {

constexpr int kAppointments = 1000000;
// The due minutes, in 2005, well after the filler rows.
const TDateTime kOneDue = EncodeDate(2005, 7, 8) + EncodeTime(10, 30, 0, 0);
const TDateTime kThirtyDue = EncodeDate(2005, 7, 8) + EncodeTime(11, 0, 0, 0);
const TDateTime kMemoryDue = EncodeDate(2005, 8, 1) + EncodeTime(8, 0, 0, 0);
const char kMemoryRow[] = "memoria";

TBenchProgram* program = nullptr;

void Check(int rc, sqlite3* db) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
}

void Exec(sqlite3* db, const char* sql) {
    Check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db);
}

// The filler rows, then 1 due row at one minute, 30 at another, and the row the memory
// run moves on.
void MakeFile(const QString& path) {
    TBenchDatabase file(path);
    file.AddFiller(kAppointments - (1 + 30 + 1));
    const auto add = [&file](TDateTime data, const char* obs) {
        file.Add(data, FormatDateTime(QStringLiteral("hh:mm"), data), obs, true);
    };
    add(kOneDue, "um devido");
    for (int i = 0; i < 30; ++i)
        add(kThirtyDue, "trinta devidos");
    add(kMemoryDue, kMemoryRow);
    file.Finish();
}

// Puts the row of the memory run back at its minute.
void ResetMemoryRow() {
    sqlite3* db = nullptr;
    Check(sqlite3_open_v2(program->DatabasePath().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE,
                          nullptr),
          db);
    const QByteArray sql = QStringLiteral(
                               "UPDATE agenda_pessoal SET Data = %1, Hora = '08:00', "
                               "ativado = 1 WHERE Obs = '%2'")
                               .arg(kMemoryDue, 0, 'g', 17)
                               .arg(QLatin1String(kMemoryRow))
                               .toUtf8();
    Exec(db, sql.constData());
    sqlite3_close(db);
}

TDateTime clockValue = 0;

// The alert windows that polls created.
std::vector<Tfrm_agendaPessoal_Resultado*> Alerts(const TCustomForm* startup) {
    std::vector<Tfrm_agendaPessoal_Resultado*> alerts;
    for (TCustomForm* form : Application->Forms())
        if (auto* alert = dynamic_cast<Tfrm_agendaPessoal_Resultado*>(form))
            if (alert != startup) alerts.push_back(alert);
    return alerts;
}

void Poll() {
    try {
        frm_Tolmera->checa_evento();
    } catch (const EAbort&) {
    }
}

TCustomForm* startupAlert = nullptr;

void BM_ChecaEvento(benchmark::State& state) {
    const int due = static_cast<int>(state.range(0));
    clockValue = (due == 1 ? kOneDue : kThirtyDue) + 20.0 / 86400;
    Poll();  // the connection opens once, as in the program
    size_t shown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (Tfrm_agendaPessoal_Resultado* alert : Alerts(startupAlert))
            delete alert;
        QApplication::processEvents();
        state.ResumeTiming();
        Poll();
        shown = Alerts(startupAlert).size();
    }
    for (Tfrm_agendaPessoal_Resultado* alert : Alerts(startupAlert))
        delete alert;
    if (shown != static_cast<size_t>(due)) state.SkipWithError("wrong number of alert windows");
    state.counters["windows"] = static_cast<double>(shown);
    state.SetLabel("10^6 appointments");
}

BENCHMARK(BM_ChecaEvento)->ArgName("due")->Arg(1)->Arg(30)->Unit(benchmark::kMillisecond);

double ResidentMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

// One alert shown by the poll of its minute and dismissed with OK ("move on by ten
// minutes"), so that the next minute polled is the row's new one.
bool AlertAndDismiss() {
    Poll();
    const auto alerts = Alerts(startupAlert);
    if (alerts.size() != 1) return false;
    Tfrm_agendaPessoal_Resultado* alert = alerts.front();
    QRadioButton* later = alert->RadioGroup1->Button(1);
    QTest::mouseClick(later, Qt::LeftButton, {}, QPoint(8, later->height() / 2));
    QPointer<QWidget> window = alert->Widget();
    QTest::mouseClick(alert->BitBtn1->Button(), Qt::LeftButton);
    for (int i = 0; i < 100 && window; ++i)
        QApplication::processEvents();
    clockValue += 10.0 / 1440;
    return window.isNull();
}

void BM_AlertMemory(benchmark::State& state) {
    ResetMemoryRow();
    clockValue = kMemoryDue + 20.0 / 86400;
    constexpr int kWarmUp = 20;
    constexpr int kAlerts = 1000;
    for (auto _ : state) {
        bool ok = true;
        for (int i = 0; i < kWarmUp && ok; ++i)
            ok = AlertAndDismiss();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const double before = ResidentMegabytes();
        malloc_trim(0);
        const double beforeTrimmed = ResidentMegabytes();
        for (int i = 0; i < kAlerts && ok; ++i)
            ok = AlertAndDismiss();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        const double after = ResidentMegabytes();
        malloc_trim(0);
        const double afterTrimmed = ResidentMegabytes();
        if (!ok) state.SkipWithError("an alert was not shown or not released");
        state.counters["rss_before_MB"] = before;
        state.counters["rss_after_MB"] = after;
        state.counters["growth_MB"] = after - before;
        state.counters["growth_trimmed_MB"] = afterTrimmed - beforeTrimmed;
        state.counters["live_alerts"] = static_cast<double>(Alerts(startupAlert).size());
    }
    state.SetLabel("1,000 alerts shown and dismissed");
}

BENCHMARK(BM_AlertMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    TBenchProgram bench(QStringLiteral(BENCH_DATA_DIR "/checa_evento_drive_c"));
    program = &bench;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!QFileInfo::exists(bench.DatabasePath())) MakeFile(bench.DatabasePath());
    SetClock([] { return clockValue; });
    bench.Start(argv[0]);
    startupAlert = frm_agendaPessoal_Resultado;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
