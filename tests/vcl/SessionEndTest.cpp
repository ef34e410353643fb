// The end of the session: SIGTERM, SIGHUP and SIGINT end the loop as a logoff does,
// even from inside a modal box, also when they came before the loop could read them, and a
// signal ignored at start stays ignored; signals held back at start are let through.
#include "BoxAnswerer.h"
#include "VclFixture.h"
#include "vcl/Forms.h"
#include "vcl/SessionEnd.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <csignal>
#include <cstring>

namespace {

class SessionEndTest : public VclTest {};
class SessionEndSignal : public SessionEndTest, public testing::WithParamInterface<int> {};

TEST_P(SessionEndSignal, SignalEndsTheLoopWithoutClosingAnything) {
    TSessionEnd sessionEnd;
    sessionEnd.Listen();
    TForm* main = nullptr;
    Application->CreateForm(main);
    Application->SetShowMainForm(false);
    bool closeAsked = false;
    main->OnCloseQuery = [&](TObject*, bool&) { closeAsked = true; };
    main->OnClose = [&](TObject*, TCloseAction&) { closeAsked = true; };
    QTimer::singleShot(0, [] { std::raise(GetParam()); });
    QTimer::singleShot(5000, [] { Application->Terminate(); });  // in case the signal is lost
    QElapsedTimer clock;
    clock.start();
    Application->Run();
    EXPECT_LT(clock.elapsed(), 4000) << strsignal(GetParam());
    EXPECT_TRUE(Application->Terminated());
    EXPECT_FALSE(closeAsked);
}

// Taken from the start, before anything can read them (the platform still starting): the
// request waits, and ends the program as soon as it is read.
TEST_P(SessionEndSignal, SignalBeforeListeningEndsTheProgramOnceRead) {
    TSessionEnd sessionEnd;
    std::raise(GetParam());
    EXPECT_FALSE(Application->Terminated()) << "nothing reads it yet";
    sessionEnd.Listen();
    EXPECT_TRUE(Application->Terminated()) << strsignal(GetParam());
    QElapsedTimer clock;
    clock.start();
    Application->Run();
    EXPECT_LT(clock.elapsed(), 1000) << "the loop does not start";
}

// Held back by the launcher while the program loaded: pending when the program takes the
// signals, it is let through and waits for the loop like one that came later.
TEST_P(SessionEndSignal, SignalHeldBackAtStartIsTakenWhenTheProgramTakesThem) {
    sigset_t held;
    sigemptyset(&held);
    sigaddset(&held, GetParam());
    ASSERT_EQ(::sigprocmask(SIG_BLOCK, &held, nullptr), 0);
    std::raise(GetParam());
    TSessionEnd sessionEnd;
    sigset_t blocked;
    ::sigprocmask(SIG_BLOCK, nullptr, &blocked);
    EXPECT_FALSE(sigismember(&blocked, GetParam())) << "let through";
    sessionEnd.Listen();
    EXPECT_TRUE(Application->Terminated()) << strsignal(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Signals, SessionEndSignal, testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(sigabbrev_np(info.param));
                         });

TEST_F(SessionEndTest, SignalEndsTheLoopFromInsideAModalBox) {
    TSessionEnd sessionEnd;
    sessionEnd.Listen();
    TForm* main = nullptr;
    Application->CreateForm(main);
    Application->SetShowMainForm(false);
    bool boxReturned = false;
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(100, [] { std::raise(SIGTERM); });
        QMessageBox box(QMessageBox::Information, QStringLiteral("ATENÇÃO"), QStringLiteral("?"));
        box.exec();
        boxReturned = true;
    });
    QTimer::singleShot(5000, [] { Application->Terminate(); });
    QElapsedTimer clock;
    clock.start();
    Application->Run();
    EXPECT_LT(clock.elapsed(), 4000);
    EXPECT_TRUE(boxReturned);
    EXPECT_TRUE(Application->Terminated());
}

TEST(SessionEnd, IgnoredSignalStaysIgnoredAndOldHandlingComesBack) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction before {};
    ASSERT_EQ(::sigaction(SIGHUP, &ignore, &before), 0);
    struct sigaction beforeTerm {};
    ::sigaction(SIGTERM, nullptr, &beforeTerm);
    {
        TSessionEnd sessionEnd;
        struct sigaction now {};
        ::sigaction(SIGHUP, nullptr, &now);
        EXPECT_EQ(now.sa_handler, SIG_IGN);
        ::sigaction(SIGTERM, nullptr, &now);
        EXPECT_NE(now.sa_handler, beforeTerm.sa_handler) << "SIGTERM is caught meanwhile";
    }
    struct sigaction after {};
    ::sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, beforeTerm.sa_handler);
    ::sigaction(SIGHUP, &before, nullptr);
}

}  // namespace
