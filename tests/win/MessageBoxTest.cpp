/*
 * Tests MessageBoxA and MessageBeep: which icon, buttons and default button the flags choose,
 * which ID each answer returns, that texts are shown unchanged, how the owner sets modality and
 * placement, and what happens when the owner is deleted. MessageBoxA blocks in the box's modal
 * loop, so each test arms AnswerNextBox first and only then calls MessageBoxA. The armed timer
 * fires inside that loop, copies what the box shows into a Seen, and runs the case's answer.
 */
#include "win/MessageBeep.h"
#include "win/MessageBox.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// What the answerer found when the box came up.
struct Seen {
    // Set only once a box has been found, so tests assert it before trusting the other fields.
    bool found = false;
    QString text;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QMessageBox::StandardButton> buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QMessageBox::StandardButton focusButton = QMessageBox::NoButton;
    Qt::WindowModality modality = Qt::NonModal;
    QWidget* owner = nullptr;
    QRect frame;   // with the window manager's frame
    QRect client;  // without
};

// Waits, from the event loop, for the next modal message box to come up and take the
// keyboard; records it and hands it to 'answer'. If 'answer' left it open, it is closed
// with its first button so that a failing test does not hang.
void AnswerNextBox(Seen& seen, std::function<void(QMessageBox*)> answer, int triesLeft = 500) {
    // Polls every 10 ms. 'seen' is captured by reference, so it must outlive the box, while
    // 'answer' is copied into each retry.
    QTimer::singleShot(10, [&seen, answer, triesLeft] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Waits while there is no modal box, or while the box is not yet the active window and
        // tries remain, about five seconds in all. With triesLeft at 0, a box that never became
        // active is taken anyway.
        if (box == nullptr || (QApplication::activeWindow() != box && triesLeft > 0)) {
            AnswerNextBox(seen, answer, triesLeft - 1);
            return;
        }
        seen.found = true;
        seen.text = box->text();
        seen.caption = box->windowTitle();
        seen.icon = box->icon();
        for (QAbstractButton* button : box->buttons())
            seen.buttons << box->standardButton(button);
        seen.defaultButton = box->standardButton(box->defaultButton());
        // Set to NoButton when the focused widget is not a button.
        auto* focus = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
        seen.focusButton = focus != nullptr ? box->standardButton(focus) : QMessageBox::NoButton;
        seen.modality = box->windowModality();
        seen.owner = box->parentWidget();
        seen.frame = box->frameGeometry();
        seen.client = box->geometry();
        // The answer may delete the box, as deleting its owner does. The QPointer is then null, so
        // no click is made on a destroyed box.
        QPointer<QMessageBox> alive = box;
        answer(box);
        if (alive && alive->isVisible()) alive->buttons().first()->click();
    });
}

// Presses a key where the keyboard focus is, as a user would.
void Press(QMessageBox* box, Qt::Key key) {
    // Falls back to the box itself when no widget has focus, so the key is still delivered.
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target != nullptr ? target : box, key);
}

QAbstractButton* ButtonOf(QMessageBox* box, QMessageBox::StandardButton which) {
    return box->button(which);
}

const char kQuestion[] = "Deseja realmente sair?";

// flags go to MessageBoxA, answer runs while the box is up, and expected is what MessageBoxA must
// return.
struct AnswerCase {
    const char* what;
    UINT flags;
    std::function<void(QMessageBox*)> answer;
    int expected;
};

class MessageBoxAnswerTest : public testing::TestWithParam<AnswerCase> {};

TEST_P(MessageBoxAnswerTest, ReturnsTheAnswer) {
    const AnswerCase& c = GetParam();
    Seen seen;
    AnswerNextBox(seen, c.answer);
    EXPECT_EQ(MessageBoxA(nullptr, kQuestion, "ATENÇÃO", c.flags), c.expected);
    EXPECT_TRUE(seen.found);
}

// MB_DEFBUTTON2 makes No the default, so Enter and keypad Enter return IDNO; without it they
// return IDYES. A Yes/No box ignores Esc and closing, while an OK box returns IDOK for both.
const AnswerCase kAnswerCases[] = {
    {"Yes clicked", MB_YESNO | MB_DEFBUTTON2,
     [](QMessageBox* box) { ButtonOf(box, QMessageBox::Yes)->click(); }, IDYES},
    {"No clicked", MB_YESNO, [](QMessageBox* box) { ButtonOf(box, QMessageBox::No)->click(); },
     IDNO},
    {"Enter takes Yes", MB_YESNO, [](QMessageBox* box) { Press(box, Qt::Key_Return); }, IDYES},
    {"Enter takes No, the second", MB_YESNO | MB_ICONINFORMATION | MB_DEFBUTTON2,
     [](QMessageBox* box) { Press(box, Qt::Key_Return); }, IDNO},
    {"keypad Enter takes No", MB_YESNO | MB_DEFBUTTON2,
     [](QMessageBox* box) { Press(box, Qt::Key_Enter); }, IDNO},
    {"Esc and closing do nothing in Yes/No", MB_YESNO | MB_DEFBUTTON2,
     [](QMessageBox* box) {
         // Both checks run while the box is up, and the Yes click afterwards lets MessageBoxA
         // return.
         Press(box, Qt::Key_Escape);
         EXPECT_TRUE(box->isVisible()) << "Esc answered the box";
         box->close();
         EXPECT_TRUE(box->isVisible()) << "closing answered the box";
         ButtonOf(box, QMessageBox::Yes)->click();
     },
     IDYES},
    {"OK clicked", MB_OK | MB_ICONERROR,
     [](QMessageBox* box) { ButtonOf(box, QMessageBox::Ok)->click(); }, IDOK},
    {"Enter takes OK", MB_OK, [](QMessageBox* box) { Press(box, Qt::Key_Return); }, IDOK},
    {"Esc answers OK", MB_OK | MB_ICONERROR, [](QMessageBox* box) { Press(box, Qt::Key_Escape); },
     IDOK},
    {"closing answers OK", MB_OK, [](QMessageBox* box) { box->close(); }, IDOK},
};

// Cases are named by index because the 'what' texts contain spaces, which gtest does not allow in
// test names.
INSTANTIATE_TEST_SUITE_P(Answers, MessageBoxAnswerTest, testing::ValuesIn(kAnswerCases),
                         [](const testing::TestParamInfo<AnswerCase>& info) {
                             return "case" + std::to_string(info.index);
                         });

// buttons lists the standard buttons in the order the box holds them.
struct LookCase {
    UINT flags;
    QMessageBox::Icon icon;
    QList<QMessageBox::StandardButton> buttons;
    QMessageBox::StandardButton defaultButton;
};

// ICONWARNING and ICONEXCLAMATION both give Warning, and ICONSTOP gives Critical. MB_DEFBUTTON2 on
// an OK-only box has no second button, so OK stays the default.
const LookCase kLookCases[] = {
    {MB_YESNO | MB_ICONINFORMATION | MB_DEFBUTTON2,
     QMessageBox::Information,
     {QMessageBox::Yes, QMessageBox::No},
     QMessageBox::No},
    {MB_YESNO | MB_ICONQUESTION,
     QMessageBox::Question,
     {QMessageBox::Yes, QMessageBox::No},
     QMessageBox::Yes},
    {MB_OK | MB_ICONWARNING, QMessageBox::Warning, {QMessageBox::Ok}, QMessageBox::Ok},
    {MB_OK | MB_ICONEXCLAMATION, QMessageBox::Warning, {QMessageBox::Ok}, QMessageBox::Ok},
    {MB_OK | MB_ICONSTOP, QMessageBox::Critical, {QMessageBox::Ok}, QMessageBox::Ok},
    {MB_OK | MB_DEFBUTTON2, QMessageBox::NoIcon, {QMessageBox::Ok}, QMessageBox::Ok},
};

class MessageBoxLookTest : public testing::TestWithParam<LookCase> {};

TEST_P(MessageBoxLookTest, FlagsChooseIconButtonsAndDefault) {
    const LookCase& c = GetParam();
    Seen seen;
    // The empty answer leaves the box to AnswerNextBox, which closes it with its first button.
    AnswerNextBox(seen, [](QMessageBox*) {});
    MessageBoxA(nullptr, "Texto", "Título", c.flags);
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(seen.icon, c.icon);
    EXPECT_EQ(seen.buttons, c.buttons);
    EXPECT_EQ(seen.defaultButton, c.defaultButton);
    EXPECT_EQ(seen.focusButton, c.defaultButton);  // Enter and Space press the same button
}

INSTANTIATE_TEST_SUITE_P(Flags, MessageBoxLookTest, testing::ValuesIn(kLookCases));

TEST(MessageBoxA, TextsAreShownExactlyAsGiven) {
    // The 54 leading spaces, "<b>" and "&" must come back as given, so the box may not trim the
    // caption, render markup or take a mnemonic.
    const QString caption = QString(54, QLatin1Char(' ')) + QStringLiteral("..:: Informação ::..");
    const char text[] = "Os dados não salvos <b>serão</b> perdidos & descartados.";
    Seen seen;
    AnswerNextBox(seen, [](QMessageBox*) {});
    // Both strings go in as UTF-8 bytes and are compared after fromUtf8, so MessageBoxA must read
    // them as UTF-8 for the accented letters to match.
    MessageBoxA(nullptr, text, caption.toUtf8().constData(), MB_OK | MB_ICONWARNING);
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(seen.caption, caption);
    EXPECT_EQ(seen.text, QString::fromUtf8(text));
}

TEST(MessageBoxA, MissingCaptionIsError) {
    Seen seen;
    AnswerNextBox(seen, [](QMessageBox*) {});
    // A null caption is shown as "Error".
    MessageBoxA(nullptr, "x", nullptr, MB_OK);
    EXPECT_EQ(seen.caption, QStringLiteral("Error"));
}

TEST(MessageBoxA, LongTextWrapsWithinTheScreen) {
    // Thirty copies of a 14-character word make 420 characters. The box must wrap them to less
    // than their one-line width in its own font, and the whole frame must fit in the primary
    // screen's available area.
    QString text;
    for (int i = 0; i < 30; ++i)
        text += QStringLiteral("monitoramento ");
    Seen seen;
    int labelWidth = 0;
    AnswerNextBox(
        seen, [&](QMessageBox* box) { labelWidth = box->fontMetrics().horizontalAdvance(text); });
    MessageBoxA(nullptr, text.toUtf8().constData(), "ATENÇÃO", MB_YESNO);
    ASSERT_TRUE(seen.found);
    EXPECT_LT(seen.frame.width(), labelWidth);
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(seen.frame));
}

TEST(MessageBoxA, UnsupportedButtonsShowNothing) {
    // No answerer is armed, because flags 0x1 must return 0 without showing any box.
    EXPECT_EQ(MessageBoxA(nullptr, "x", "y", 0x1 /* OK and Cancel */), 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Whether a click on another window's button gets through while the box is up.
class MessageBoxModalityTest : public testing::Test {
protected:
    void SetUp() override {
        other_.setWindowTitle(QStringLiteral("outra janela"));
        other_.move(10, 10);
        other_.resize(120, 40);
        other_.show();
        QObject::connect(&other_, &QPushButton::clicked, [this] { ++clicks_; });
        // The click is sent only after the window is exposed, otherwise it could not land.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&other_));
    }

    // Shows a box owned by 'owner', clicks the other window while it is up and says
    // whether that click arrived.
    bool OtherWindowUsable(QWidget* owner, Seen& seen) {
        clicks_ = 0;
        AnswerNextBox(seen, [this](QMessageBox* box) {
            // (60,20) is the centre of the 120x40 window.
            QTest::mouseClick(other_.windowHandle(), Qt::LeftButton, {}, QPoint(60, 20));
            ButtonOf(box, QMessageBox::No)->click();
        });
        EXPECT_EQ(MessageBoxA(owner, kQuestion, "ATENÇÃO", MB_YESNO | MB_DEFBUTTON2), IDNO);
        return clicks_ > 0;
    }

    QPushButton other_{QStringLiteral("Alerta")};
    int clicks_ = 0;
};

// A box with a hidden owner is window modal and blocks only that owner, so the other window's
// click arrives.
TEST_F(MessageBoxModalityTest, OwnedBoxBlocksOnlyItsOwner) {
    QWidget hiddenOwner;
    Seen seen;
    EXPECT_TRUE(OtherWindowUsable(&hiddenOwner, seen));
    EXPECT_EQ(seen.modality, Qt::WindowModal);
    EXPECT_EQ(seen.owner, &hiddenOwner);
}

// Without an owner the box is application modal, so the click on the other window is blocked.
TEST_F(MessageBoxModalityTest, UnownedBoxBlocksEveryWindow) {
    Seen seen;
    EXPECT_FALSE(OtherWindowUsable(nullptr, seen));
    EXPECT_EQ(seen.modality, Qt::ApplicationModal);
}

TEST(MessageBoxA, CentredOnTheScreenWithoutVisibleOwner) {
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    QWidget hiddenOwner;
    hiddenOwner.setGeometry(0, 0, 100, 100);
    // The box is placed the same way with no owner and with an owner that has a geometry but was
    // never shown.
    for (QWidget* owner : {static_cast<QWidget*>(nullptr), &hiddenOwner}) {
        Seen seen;
        AnswerNextBox(seen, [](QMessageBox*) {});
        MessageBoxA(owner, kQuestion, "ATENÇÃO", MB_OK);
        ASSERT_TRUE(seen.found);
        // A window manager's frame is not known before the box is first shown: the
        // centre may be off by the frame's thickness, no more.
        const int frameSlack =
            seen.frame.width() - seen.client.width() + seen.frame.height() - seen.client.height();
        EXPECT_LE((seen.frame.center() - centre).manhattanLength(), frameSlack + 2)
            << "owner " << (owner ? "hidden" : "none");
    }
}

TEST(MessageBoxA, OwnerDestroyedWhileTheBoxIsUp) {
    auto* owner = new QWidget;
    Seen seen;
    // The owner is deleted while its box is up, and MessageBoxA must then return 0 rather than an
    // answer ID.
    AnswerNextBox(seen, [owner](QMessageBox*) { delete owner; });
    EXPECT_EQ(MessageBoxA(owner, kQuestion, "ATENÇÃO", MB_YESNO), 0);
    EXPECT_TRUE(seen.found);
}

TEST(MessageBeep, RingsWithAndWithoutAnApplication) {
    EXPECT_EQ(MessageBeep(MB_ICONERROR), TRUE);
    QProcess helper;
    // The helper is a separate process run with the argument "beep", so MessageBeep is tried
    // without an application object. It must exit normally with code 0 and print "beeped".
    helper.start(QStringLiteral(WIN_TEST_HELPER), {QStringLiteral("beep")});
    ASSERT_TRUE(helper.waitForFinished());
    EXPECT_EQ(helper.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(helper.exitCode(), 0);
    EXPECT_EQ(helper.readAllStandardOutput().trimmed(), QByteArray("beeped"));
}

}  // namespace
