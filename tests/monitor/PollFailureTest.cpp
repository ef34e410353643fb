// Polls that fail: every failing tick shows its error in the default error display and
// opens no window; a failure that repeats while the box of an earlier one is open adds
// no box of its own, and the ticks go on polling meanwhile.
#include "BoxAnswerer.h"
#include "MonitorFixture.h"
#include "vcl/Application.h"

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <algorithm>

namespace {

class PollFailure : public MonitorTest {
protected:
    // A tick of Timer1, delivered as the timer delivers it.
    static void Tick() {
        TTimer* timer = frm_Tolmera->Timer1;
        Application->Deliver([timer] { timer->OnTimer()(timer); });
    }
    static int VisibleBoxes() {
        int boxes = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<QMessageBox*>(widget) && widget->isVisible()) ++boxes;
        return boxes;
    }
};

TEST_F(PollFailure, TickPollsAndItsSilentAbortShowsNothing) {
    Add(At(2005, 7, 8, 10, 30), QStringLiteral("10:30"), QStringLiteral("devido"));
    SetNow(At(2005, 7, 8, 10, 30, 1));
    BoxAnswerer answerer;
    Tick();
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(Alerts()[0]->Label2->Caption(), QStringLiteral("devido"));
    QApplication::processEvents();
    EXPECT_TRUE(answerer.Seen().empty());
}

TEST_F(PollFailure, MissingDatabaseIsShownAtEveryTick) {
    Add(At(2005, 7, 8, 10, 30), QStringLiteral("10:30"), QStringLiteral("devido"));
    ASSERT_TRUE(QFile::remove(db_->Path()));
    SetNow(At(2005, 7, 8, 10, 30, 1));
    BoxAnswerer answerer;
    Tick();
    Tick();
    ASSERT_EQ(answerer.Seen().size(), 2u) << "one box for each failing tick";
    for (const SeenBox& box : answerer.Seen()) {
        EXPECT_EQ(box.caption, QStringLiteral("Pravena - Alerta"));
        EXPECT_EQ(box.icon, QMessageBox::Critical);
        EXPECT_EQ(box.buttons, QStringList{QStringLiteral("OK")});
        EXPECT_TRUE(box.text.contains(ProgramDatabasePath())) << box.text.toStdString();
        EXPECT_TRUE(box.text.endsWith(QLatin1Char('.')));
        EXPECT_EQ(box.modality, Qt::ApplicationModal);
    }
    EXPECT_TRUE(Alerts().empty());
    EXPECT_FALSE(frm_Tolmera->ADOevento->Active());
    EXPECT_FALSE(DM->ADOdm->Connected());
    EXPECT_TRUE(frm_Tolmera->Timer1->Running());
}

TEST_F(PollFailure, RepeatedFailureWhileTheBoxIsOpenAddsNoBox) {
    Add(At(2005, 7, 8, 10, 30), QStringLiteral("10:30"), QStringLiteral("devido"));
    const QString away = db_->Path() + QStringLiteral(".fora");
    ASSERT_TRUE(QFile::rename(db_->Path(), away));
    int readings = 0;
    TDateTime now = At(2005, 7, 8, 10, 30, 1);
    SetClock([&] {
        ++readings;
        return now;
    });

    // Watches from whatever loop runs (a stacked box would run one of its own) and closes
    // every box at the end, so that a stacked box fails the test instead of hanging it.
    enum { Failing, FileBack, Done } phase = Failing;
    int atOpen = -1;
    int mostBoxes = 0;
    int failingPollsWhileOpen = 0;
    size_t alertsWhileOpen = 0;
    QStringList captions;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        mostBoxes = std::max(mostBoxes, VisibleBoxes());
        if (phase == Failing && VisibleBoxes() > 0 && atOpen < 0) atOpen = readings;
        if (phase == Failing && atOpen >= 0 && readings >= atOpen + 3) {
            failingPollsWhileOpen = readings - atOpen;
            QFile::rename(away, db_->Path());  // back while the box is open
            phase = FileBack;
        } else if (phase == FileBack && !Alerts().empty()) {
            alertsWhileOpen = Alerts().size();
            now = At(2005, 7, 8, 10, 35);  // nothing due from here on
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
                    captions << box->windowTitle();
                    BoxAnswerer::Click(box, QStringLiteral("OK"));
                }
            phase = Done;
        }
    });
    watcher.start(10);
    frm_Tolmera->Timer1->SetInterval(20);
    ASSERT_TRUE(WaitUntil([&] { return phase == Done && VisibleBoxes() == 0; }));
    EXPECT_GE(failingPollsWhileOpen, 3);
    EXPECT_EQ(mostBoxes, 1) << "failures while the box is open add no box";
    EXPECT_GE(alertsWhileOpen, 1u) << "the polls go on while the box is open";
    EXPECT_EQ(captions, QStringList{QStringLiteral("Pravena - Alerta")});
    const int before = readings;
    EXPECT_TRUE(WaitUntil([&] { return readings > before + 2; })) << "and after it";
    EXPECT_TRUE(frm_Tolmera->Timer1->Running());
}

}  // namespace
