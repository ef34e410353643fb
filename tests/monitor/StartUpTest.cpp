// The main block's start-up as the program runs it: the settings it gives the application,
// the order in which the data module and the windows come to be, the loop that shows
// nothing, the program's icon, and the refusal of a second copy.
#include "BoxAnswerer.h"
#include "MonitorFixture.h"
#include "agenda/Ufrm_AgendaPessoal.h"
#include "agenda/Ufrm_AgendaPessoalConsulta.h"
#include "monitor/Tolmeras.h"
#include "resources/MainIcon.h"
#include "vcl/Application.h"
#include "win/Mutex.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QStyle>
#include <QTimer>
#include <csignal>
#include <cstring>

namespace {

class StartUpTest : public MonitorTest {};

// The same picture at the sizes the desktop asks for.
bool SamePicture(const QIcon& shown, const QIcon& expected) {
    if (shown.isNull()) return false;
    for (const int size : {16, 32, 48})
        if (shown.pixmap(size).toImage() != expected.pixmap(size).toImage()) return false;
    return true;
}

TEST_F(StartUpTest, ErrorDisplayIsCaptionedWithTheTitle) {
    BoxAnswerer answerer;
    Application->Deliver([] { throw EDatabaseError(QStringLiteral("Falhou")); });
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].caption, QStringLiteral("Pravena - Alerta"));
    EXPECT_EQ(answerer.Seen()[0].text, QStringLiteral("Falhou."));
}

TEST_F(StartUpTest, HintsComeAfter200MsAndStay2300Ms) {
    EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 200);
    EXPECT_EQ(Application->HintPause(), 200);
    EXPECT_EQ(Application->HintHidePause(), 2300);
    EXPECT_TRUE(Application->ShowHint());
}

TEST_F(StartUpTest, DataModuleFirstThenTheWindowsInOrder) {
    // What the application owns, oldest first, against the references start-up filled.
    struct Created {
        const char* reference;
        TComponent* object;
    };
    const Created kOrder[] = {
        {"DM", DM},
        {"frm_Tolmera", frm_Tolmera},
        {"frm_AgendaPessoal", frm_AgendaPessoal},
        {"frm_agendaPessoal_Resultado", frm_agendaPessoal_Resultado},
        {"frm_AgendaPessoalConsulta", frm_AgendaPessoalConsulta},
    };
    ASSERT_EQ(Application->ComponentCount(), static_cast<int>(std::size(kOrder)));
    for (int i = 0; i < Application->ComponentCount(); ++i) {
        EXPECT_NE(kOrder[i].object, nullptr) << kOrder[i].reference;
        EXPECT_EQ(Application->Components(i), kOrder[i].object)
            << "place " << i << " should hold " << kOrder[i].reference << ", holds "
            << Application->Components(i)->ClassName().toStdString();
    }
    EXPECT_EQ(Application->MainForm(), frm_Tolmera) << "the first window, not the data module";
}

TEST_F(StartUpTest, LoopShowsNoWindow) {
    EXPECT_FALSE(Application->ShowMainForm());
    QStringList shown;
    Application->Post([&shown] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible()) shown << window->metaObject()->className();
        Application->Terminate();
    });
    Application->Run();
    EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char(' ')).toStdString();
}

TEST_F(StartUpTest, ProgramIconOnEveryWindowAndBox) {
    const QIcon icon = MainIcon();
    EXPECT_TRUE(SamePicture(frm_Tolmera->Widget()->windowIcon(), icon));
    Add(At(2005, 7, 8, 9, 0), QStringLiteral("09:00"), QStringLiteral("Dentista"));
    Tfrm_agendaPessoal_Resultado* alert = PollOne();
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(SamePicture(alert->Widget()->windowIcon(), icon)) << "the alert window";

    // The exit confirmation and the default error display.
    BoxAnswerer answerer([](QMessageBox* box) {
        if (QAbstractButton* no = box->button(QMessageBox::No))
            no->click();
        else
            BoxAnswerer::PressOk(box);
    });
    EXPECT_THROW(frm_Tolmera->Sair1->Click(), EAbort);
    Application->Deliver([] { throw EDatabaseError(QStringLiteral("Falhou")); });
    ASSERT_EQ(answerer.Seen().size(), 2u);
    for (const SeenBox& box : answerer.Seen())
        EXPECT_TRUE(SamePicture(box.windowIcon, icon)) << box.caption.toStdString();
}

TEST_F(StartUpTest, SecondStartUpIsRefusedAndCreatesNothing) {
    const int owned = Application->ComponentCount();
    BoxAnswerer answerer;
    const TStartUp second = StartUp();
    EXPECT_TRUE(second.refused);
    CloseHandle(second.mutex);
    ASSERT_EQ(answerer.Seen().size(), 1u);
    const SeenBox& box = answerer.Seen()[0];
    EXPECT_EQ(box.caption, QStringLiteral("Error")) << "the title is not set on this road";
    EXPECT_EQ(box.text, QStringLiteral("Este aplicativo já esta sendo executado!"));
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.buttons, QStringList({QStringLiteral("OK")}));
    EXPECT_EQ(Application->ComponentCount(), owned);
}

// The end of the session while a second copy's refusal is up ends that copy as its OK
// does: the box goes, and nothing is created.
class RefusalSignal : public StartUpTest, public testing::WithParamInterface<int> {};

TEST_P(RefusalSignal, EndsTheRefusalAsOkDoes) {
    const int owned = Application->ComponentCount();
    QString shown;
    QObject scope;                         // the timers go with the test
    QTimer::singleShot(200, &scope, [&] {  // timers run once the box's loop does
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            shown = box->text();
        std::raise(GetParam());
    });
    QTimer::singleShot(5000, &scope, [] {  // in case the signal is lost: OK
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->buttons().first()->click();
    });
    QElapsedTimer clock;
    clock.start();
    const TStartUp second = StartUp();
    EXPECT_LT(clock.elapsed(), 4000) << "the box went with the signal";
    EXPECT_EQ(shown, QStringLiteral("Este aplicativo já esta sendo executado!"));
    EXPECT_TRUE(second.refused);
    CloseHandle(second.mutex);
    EXPECT_EQ(Application->ComponentCount(), owned);
    EXPECT_TRUE(Application->Terminated());
}

INSTANTIATE_TEST_SUITE_P(Signals, RefusalSignal, testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(sigabbrev_np(info.param));
                         });

}  // namespace
