// The timer: a failing handler does not stop it, ticks keep coming while a box is open,
// and ticks missed while the thread was busy come once.
#include "BoxAnswerer.h"
#include "VclFixture.h"
#include "vcl/Timer.h"

#include <QApplication>
#include <QThread>

namespace {

class TimerTest : public VclTest {};

TEST_F(TimerTest, HandlerExceptionIsShownAndTheTimerGoesOn) {
    auto* timer = new TTimer(Application);
    int ticks = 0;
    int ticksWhileBoxOpen = 0;
    BoxAnswerer answerer([&](QMessageBox* box) {
        // The box of the first tick stays open until two more ticks have come.
        const int atOpen = ticks;
        WaitUntil([&] { return ticks >= atOpen + 2; });
        ticksWhileBoxOpen = ticks - atOpen;
        BoxAnswerer::PressOk(box);
    });
    timer->SetInterval(20);
    timer->SetOnTimer([&](TObject* sender) {
        EXPECT_EQ(sender, timer);
        if (++ticks == 1) throw EDatabaseError(QStringLiteral("Falha na consulta"));
    });
    ASSERT_TRUE(WaitUntil([&] { return ticks >= 4; }));
    EXPECT_TRUE(timer->Running());
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].text, QStringLiteral("Falha na consulta."));
    EXPECT_GE(ticksWhileBoxOpen, 2);
}

TEST_F(TimerTest, TicksMissedWhileBusyComeOnce) {
    auto* timer = new TTimer(Application);
    int ticks = 0;
    timer->SetInterval(10);
    timer->SetOnTimer([&](TObject*) {
        if (++ticks == 1) QThread::msleep(200);  // twenty intervals
    });
    ASSERT_TRUE(WaitUntil([&] { return ticks >= 1; }));
    QApplication::processEvents();
    EXPECT_LE(ticks, 2);
}

TEST_F(TimerTest, RunsOnlyWhenEnabledWithAnIntervalAndAHandler) {
    auto* timer = new TTimer(Application);
    EXPECT_EQ(timer->Interval(), 1000);
    EXPECT_TRUE(timer->Enabled());
    EXPECT_FALSE(timer->Running()) << "no handler";
    timer->SetOnTimer([](TObject*) {});
    EXPECT_TRUE(timer->Running());
    timer->SetEnabled(false);
    EXPECT_FALSE(timer->Running());
    timer->SetEnabled(true);
    timer->SetInterval(0);
    EXPECT_FALSE(timer->Running());
}

TEST_F(TimerTest, SilentAbortInTheHandlerShowsNothing) {
    auto* timer = new TTimer(Application);
    int ticks = 0;
    BoxAnswerer answerer;
    timer->SetInterval(10);
    timer->SetOnTimer([&](TObject*) {
        ++ticks;
        Abort();
    });
    ASSERT_TRUE(WaitUntil([&] { return ticks >= 3; }));
    EXPECT_TRUE(answerer.Seen().empty());
}

}  // namespace
