// The entry window on a table of 10^6 appointments, all with a date, offscreen: from the
// tray's double-click to the window active with the focus in the date field (the process's
// first showing, and later showings), and from Enter on "&Novo" to the next empty row. The
// label of each result is the plan SQLite makes for the window's list. The program is
// started through the main block's StartUp() on a copy of a file made once and kept in the
// build folder.
//
// Offscreen rather than on an X server driven by xdotool: the time is taken inside the
// process from the tray's signal to the focus, with no tool's start-up or polling interval
// in it, and the same run holds the table of 10^6 rows.
#include "BenchDatabase.h"
#include "BenchProgram.h"
#include "agenda/Ufrm_AgendaPessoal.h"
#include "agenda/Ufrm_AgendaPessoalConsulta.h"
#include "monitor/Ufrm_Tolmera.h"
#include "rtl/DateTime.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QWidget>

namespace {

constexpr int kAppointments = 1000000;
const QString kBaseFile = QStringLiteral(BENCH_DATA_DIR "/entry_1000000.db");

TBenchProgram* program = nullptr;
TDateTime clockValue = EncodeDate(2005, 7, 8) + EncodeTime(9, 0, 0, 0);
bool shownBefore = false;

// Runs the event loop until done() holds; false after five seconds.
template <class F>
bool Until(F done) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > 5000) return false;
        QApplication::processEvents();
    }
    return true;
}

// The list's plan, one line; empty when it is not a lookup on the index on Data.
QString ListPlan() {
    const QStringList plan =
        QueryPlan(program->DatabasePath(), frm_AgendaPessoal->ADOagenda->CommandText());
    const QString text = plan.join(QStringLiteral("; "));
    return text.contains(QLatin1String("USING INDEX agenda_pessoal_Data (Data=?)")) ? text
                                                                                    : QString();
}

// What the tray delivers for a double-click on the icon.
void DoubleClickTray() {
    emit frm_Tolmera->RxTrayIcon1->TrayIcon()->activated(QSystemTrayIcon::DoubleClick);
}

bool EntryReady() {
    return frm_AgendaPessoal->Active() && frm_AgendaPessoal->DBDateEdit1->Focused();
}

void Report(benchmark::State& state) {
    const QString plan = ListPlan();
    if (plan.isEmpty())
        state.SkipWithError("the list's query is not a lookup on the index on Data");
    else
        state.SetLabel(plan.toStdString());
}

void BM_ShowEntryFirst(benchmark::State& state) {
    if (shownBefore) {
        state.SkipWithError("measures the process's first showing only: run it first");
        return;
    }
    bool ready = true;
    for (auto _ : state) {
        DoubleClickTray();
        ready = Until(EntryReady);
    }
    shownBefore = true;
    if (!ready) state.SkipWithError("the date field did not get the focus");
    Report(state);
}

BENCHMARK(BM_ShowEntryFirst)->Iterations(1)->Unit(benchmark::kMillisecond);

// The window is hidden and another takes the activation before each showing: with
// from_form:1 the consultation window (another form of the program, so the showing
// activates the entry window anew: its list is reloaded and the focus put in the date
// field), with from_form:0 a window that is not one of the program's (as when the user
// comes back from another program: no activation, the focus where it was left, in the date
// field).
void BM_ShowEntryAgain(benchmark::State& state) {
    const bool fromForm = state.range(0) != 0;
    QWidget stranger;
    stranger.setGeometry(0, 0, 100, 100);
    const auto showOther = [&] {
        if (fromForm)
            frm_AgendaPessoalConsulta->Show();
        else
            stranger.show();
        return Until([&] {
            return fromForm ? frm_AgendaPessoalConsulta->Active() : stranger.isActiveWindow();
        });
    };
    int activations = 0;
    int iterations = 0;
    const TNotifyEvent activate = frm_AgendaPessoal->OnActivate;
    frm_AgendaPessoal->OnActivate = [&activations, activate](TObject* sender) {
        ++activations;
        activate(sender);
    };
    bool ready = true;
    for (auto _ : state) {
        state.PauseTiming();
        frm_AgendaPessoal->Hide();
        ready = ready && showOther();
        frm_AgendaPessoalConsulta->Hide();
        stranger.hide();
        state.ResumeTiming();
        DoubleClickTray();
        ready = ready && Until(EntryReady);
        ++iterations;
    }
    frm_AgendaPessoal->OnActivate = activate;
    shownBefore = true;
    if (!ready)
        state.SkipWithError("the date field did not get the focus");
    else if (activations != (fromForm ? iterations : 0))
        state.SkipWithError(fromForm ? "a showing did not activate the window"
                                     : "a showing activated the window");
    else
        Report(state);
}

BENCHMARK(BM_ShowEntryAgain)->ArgName("from_form")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Keys to the widget with the focus.
void Type(const char* text) {
    for (const char* c = text; *c; ++c)
        QTest::keyClick(QApplication::focusWidget(), *c);
}

void Enter() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

void BM_NovoEnter(benchmark::State& state) {
    Tfrm_AgendaPessoal* form = frm_AgendaPessoal;
    if (!EntryReady()) {
        DoubleClickTray();
        if (!Until(EntryReady)) {
            state.SkipWithError("the window did not open");
            return;
        }
    }
    bool ok = true;
    int stored = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The list as the window opens with it (no stored row, one new row), then one
        // appointment typed with keys as far as "&Novo".
        form->FormActivate(form);
        Type("080705");
        Enter();
        Type("1030");
        Enter();
        Type("Dentista");
        Enter();
        ok = ok && form->btNovo->Focused();
        state.ResumeTiming();
        Enter();
        // The typed row is stored (the one row of the list) and a new one is being typed.
        ok = ok && Until([form] {
                 return form->DBDateEdit1->Focused() &&
                        form->ADOagenda->State() == TDataSetState::dsInsert &&
                        form->ADOagendaData->IsNull() && form->ADOagenda->RecordCount() == 1;
             });
        ++stored;
    }
    if (!ok) state.SkipWithError("the row was not stored or the next one not started");
    state.counters["stored"] = stored;
    Report(state);
}

BENCHMARK(BM_NovoEnter)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    TBenchProgram bench(QStringLiteral(BENCH_DATA_DIR "/entry_drive_c"));
    program = &bench;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!QFileInfo::exists(kBaseFile)) {
        TBenchDatabase file(kBaseFile);
        file.AddFiller(kAppointments);
        file.Finish();
    }
    // The rows a run stores go into a fresh copy.
    QFile::remove(bench.DatabasePath());
    if (!QFile::copy(kBaseFile, bench.DatabasePath())) return 1;
    SetClock([] { return clockValue; });
    bench.Start(argv[0]);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
