// The tray icon: which handler a click runs under either tray protocol, the menu's
// default item, and an icon without a tray host.
#include "BoxAnswerer.h"
#include "VclFixture.h"
#include "vcl/Menus.h"
#include "vcl/TrayIcon.h"

#include <QPixmap>

namespace {

struct ClickCase {
    const char* what;
    QSystemTrayIcon::ActivationReason reason;
    bool statusNotifier;
    int clicks;
    int doubleClicks;
};

const ClickCase kClickCases[] = {
    {"XEmbed single left click", QSystemTrayIcon::Trigger, false, 1, 0},
    {"XEmbed double click", QSystemTrayIcon::DoubleClick, false, 0, 1},
    {"XEmbed middle button", QSystemTrayIcon::MiddleClick, false, 0, 0},
    {"XEmbed right button", QSystemTrayIcon::Context, false, 0, 0},
    {"StatusNotifier activation", QSystemTrayIcon::Trigger, true, 0, 1},
    {"StatusNotifier double click", QSystemTrayIcon::DoubleClick, true, 0, 0},
    {"StatusNotifier middle button", QSystemTrayIcon::MiddleClick, true, 0, 0},
    {"StatusNotifier right button", QSystemTrayIcon::Context, true, 0, 0},
};

class TrayClickTest : public VclTest, public testing::WithParamInterface<ClickCase> {};

TEST_P(TrayClickTest, RunsTheHandlerOfTheClick) {
    const ClickCase& c = GetParam();
    auto* tray = new TRxTrayIcon(Application);
    int clicks = 0, doubleClicks = 0;
    tray->OnClick = [&](TObject*) { ++clicks; };
    tray->OnDblClick = [&](TObject* sender) {
        EXPECT_EQ(sender, tray);
        ++doubleClicks;
    };
    tray->HandleActivation(c.reason, c.statusNotifier);
    EXPECT_EQ(clicks, c.clicks) << c.what;
    EXPECT_EQ(doubleClicks, c.doubleClicks) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Protocols, TrayClickTest, testing::ValuesIn(kClickCases));

class TrayIconTest : public VclTest {};

TEST_F(TrayIconTest, DoubleClickChoosesTheMenusDefaultItem) {
    auto* tray = new TRxTrayIcon(Application);
    auto* menu = new TPopupMenu(Application);
    auto* item = new TMenuItem(Application);
    item->SetCaption(QStringLiteral("&Inclui Compromissos"));
    menu->Items()->Add(item);
    tray->SetPopupMenu(menu);
    int itemClicks = 0, doubleClicks = 0;
    item->OnClick = [&](TObject*) { ++itemClicks; };
    tray->OnDblClick = [&](TObject*) { ++doubleClicks; };

    tray->HandleActivation(QSystemTrayIcon::DoubleClick, false);
    EXPECT_EQ(doubleClicks, 1) << "no default item";

    item->SetDefault(true);
    tray->HandleActivation(QSystemTrayIcon::DoubleClick, false);
    EXPECT_EQ(itemClicks, 1);
    EXPECT_EQ(doubleClicks, 1);

    item->SetEnabled(false);
    tray->HandleActivation(QSystemTrayIcon::DoubleClick, false);
    EXPECT_EQ(itemClicks, 1) << "a disabled default item does not count";
    EXPECT_EQ(doubleClicks, 2);
}

TEST_F(TrayIconTest, HandlerExceptionIsShownAndDoesNotEscape) {
    auto* tray = new TRxTrayIcon(Application);
    tray->OnDblClick = [](TObject*) { throw EReadError(QStringLiteral("Janela inválida")); };
    BoxAnswerer answerer;
    tray->HandleActivation(QSystemTrayIcon::DoubleClick, false);
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].text, QStringLiteral("Janela inválida."));
}

TEST_F(TrayIconTest, ShownWithoutTrayHostOnceItHasAPicture) {
    auto* tray = new TRxTrayIcon(Application);
    EXPECT_TRUE(tray->Active());
    EXPECT_FALSE(tray->TrayIcon()->isVisible()) << "no picture yet";
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    tray->SetIcon(QIcon(picture));
    EXPECT_TRUE(tray->TrayIcon()->isVisible());
    tray->SetActive(false);
    EXPECT_FALSE(tray->TrayIcon()->isVisible());
}

TEST_F(TrayIconTest, FallsBackToTheApplicationIcon) {
    QPixmap picture(16, 16);
    picture.fill(Qt::blue);
    Application->SetIcon(QIcon(picture));
    auto* tray = new TRxTrayIcon(Application);
    tray->SetActive(true);
    EXPECT_TRUE(tray->TrayIcon()->isVisible());
    Application->SetIcon(QIcon());
}

TEST_F(TrayIconTest, HintIsCutToWhatATooltipHolds) {
    auto* tray = new TRxTrayIcon(Application);
    tray->SetHint(QString(80, QLatin1Char('x')));
    EXPECT_EQ(tray->TrayIcon()->toolTip(), QString(63, QLatin1Char('x')));
    EXPECT_EQ(tray->Hint().size(), 80);
}

TEST(TrayProtocol, XEmbedWithoutSessionBus) {
    ASSERT_EQ(qgetenv("DBUS_SESSION_BUS_ADDRESS"), QByteArray("disabled:"));
    EXPECT_FALSE(TRxTrayIcon::StatusNotifierHost());
}

}  // namespace
