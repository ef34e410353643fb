// The consultation window's day reload on a table of 10^6 appointments spread over 30
// years, offscreen: from a click on a day of the month calendar to the panel grid painted
// with that day's rows, for a day of 4 and a day of 200 appointments. The label of each
// result is the plan SQLite makes for the window's query. The program is started through
// the main block's StartUp(); the file is made once and kept in the build folder.
#include "BenchDatabase.h"
#include "BenchProgram.h"
#include "agenda/Ufrm_AgendaPessoalConsulta.h"
#include "monitor/Ufrm_Tolmera.h"
#include "rtl/DateTimeText.h"
#include "vcl/Application.h"
#include "vcl/MonthView.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QTest>

namespace {

constexpr int kAppointments = 1000000;
const TDateTime kFirst = EncodeDate(2000, 1, 1);
const TDateTime kLast = EncodeDate(2030, 1, 1);
// Today, and the two days clicked on, in today's month.
const TDateTime kToday = EncodeDate(2015, 6, 15) + EncodeTime(9, 0, 0, 0);
const TDateTime kDayOfFour = EncodeDate(2015, 6, 10);
const TDateTime kDayOfTwoHundred = EncodeDate(2015, 6, 20);

TBenchProgram* program = nullptr;

// The spread rows, then the measured days' own, at times of their day.
void MakeFile(const QString& path) {
    TBenchDatabase file(path);
    file.AddSpread(kAppointments - 4 - 200, kFirst, kLast, {kDayOfFour, kDayOfTwoHundred});
    const auto add = [&file](TDateTime day, int count, int minutesApart) {
        for (int i = 0; i < count; ++i) {
            const TDateTime data = day + (30 + i * minutesApart) / double(MinsPerDay);
            file.Add(data, FormatDateTime(QStringLiteral("hh:nn"), data), "compromisso do dia",
                     true);
        }
    };
    add(kDayOfFour, 4, 240);
    add(kDayOfTwoHundred, 200, 7);
    file.Finish();
}

// Notes each paint of a widget.
class PaintSeen : public QObject {
public:
    explicit PaintSeen(QWidget* widget) { widget->installEventFilter(this); }
    bool seen = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) seen = true;
        return false;
    }
};

// The query's plan, one line; empty when it is not a range on the index on Data.
QString DayPlan() {
    const QStringList plan =
        QueryPlan(program->DatabasePath(), frm_AgendaPessoalConsulta->ADOagenda->CommandText());
    const QString text = plan.join(QStringLiteral("; "));
    return text.contains(QLatin1String("USING INDEX agenda_pessoal_Data (Data>? AND Data<?)"))
               ? text
               : QString();
}

void BM_DayReload(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    Tfrm_AgendaPessoalConsulta* form = frm_AgendaPessoalConsulta;
    TMonthView* view = form->MonthCalendar1->View();
    const QRect day = view->DayRect(DateTimeToQDate(rows == 4 ? kDayOfFour : kDayOfTwoHundred));
    if (day.isEmpty()) {
        state.SkipWithError("the day is not in the month shown");
        return;
    }
    // Each click must reach the window's handler once; the time in it (the query and the
    // grid's layout) is reported apart from the painting.
    int clicks = 0;
    qint64 inHandler = 0;
    const auto handler = view->OnClick;
    view->OnClick = [&clicks, &inHandler, handler](TMonthView::Part part) {
        ++clicks;
        QElapsedTimer timer;
        timer.start();
        handler(part);
        inHandler += timer.nsecsElapsed();
    };
    PaintSeen painted(form->DBCtrlGrid1->Widget());
    bool ok = true;
    int iterations = 0;
    for (auto _ : state) {
        painted.seen = false;
        QTest::mouseClick(view, Qt::LeftButton, {}, day.center());
        QElapsedTimer timer;
        timer.start();
        while (!painted.seen && timer.elapsed() < 5000)
            QApplication::processEvents();
        ok = ok && painted.seen;
        ++iterations;
    }
    view->OnClick = handler;
    const QString plan = DayPlan();
    if (!ok)
        state.SkipWithError("the panel grid was not painted");
    else if (clicks != iterations)
        state.SkipWithError("not every click reloaded the day");
    else if (form->ADOagenda->RecordCount() != rows)
        state.SkipWithError("the day does not list its rows");
    else if (plan.isEmpty())
        state.SkipWithError("the query is not a range on the index on Data");
    else
        state.SetLabel(plan.toStdString());
    state.counters["handler_ms"] =
        benchmark::Counter(inHandler / 1e6, benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_DayReload)->ArgName("rows")->Arg(4)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    TBenchProgram bench(QStringLiteral(BENCH_DATA_DIR "/day_reload_drive_c"));
    program = &bench;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!QFileInfo::exists(bench.DatabasePath())) MakeFile(bench.DatabasePath());
    SetClock([] { return kToday; });
    bench.Start(argv[0]);
    Application->Deliver([] { frm_Tolmera->Abrir1->Click(); });
    QElapsedTimer timer;
    timer.start();
    while (!frm_AgendaPessoalConsulta->Active() && timer.elapsed() < 5000)
        QApplication::processEvents();
    if (!frm_AgendaPessoalConsulta->Active()) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
