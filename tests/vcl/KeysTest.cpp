// Keys in a form: Enter for the default button, Esc without a cancel button, Tab order,
// and the key preview of the form.
#include "BoxAnswerer.h"
#include "VclFixture.h"
#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// This is form text for LoadFromText. OnClose and OnClick name handlers that must already be
// published. BitBtn1 has Kind bkOK, which the Enter tests rely on to make it the default button.
// No button cancels, so Esc has nothing to press.
const char kAlertForm[] = R"(object Alert: TAlertForm
  BorderIcons = [biSystemMenu]
  BorderStyle = bsSingle
  ClientHeight = 120
  ClientWidth = 400
  OnClose = FormClose
  object Panel2: TPanel
    Left = 8
    Top = 8
    Width = 380
    Height = 89
    BevelWidth = 5
    TabOrder = 0
    object RadioGroup1: TRadioGroup
      Left = 9
      Top = 9
      Width = 276
      Height = 65
      Caption = 'A'#231#227'o'
      ItemIndex = 0
      Items.Strings = (
        'Marcar este compromisso como lido'
        'Transferir este compromisso para daqui a 10 minutos')
      TabOrder = 0
    end
    object BitBtn1: TBitBtn
      Left = 292
      Top = 16
      Width = 75
      Height = 57
      TabOrder = 1
      OnClick = BitBtn1Click
      Kind = bkOK
    end
  end
end
)";

class TAlertForm : public TForm {
public:
    explicit TAlertForm(TComponent* owner) : TForm(owner) {
        // The handlers are published before LoadFromText, because the form text refers to them by
        // name while it loads.
        PublishHandler(QStringLiteral("BitBtn1Click"), this, &TAlertForm::BitBtn1Click);
        PublishHandler(QStringLiteral("FormClose"), this, &TAlertForm::FormClose);
        LoadFromText(QString::fromUtf8(kAlertForm));
        // The components exist only once loading has finished, so the pointers are looked up by
        // name afterwards.
        RadioGroup1 = Published<TRadioGroup>(QStringLiteral("RadioGroup1"));
        BitBtn1 = Published<TBitBtn>(QStringLiteral("BitBtn1"));
    }
    QString ClassName() const override { return QStringLiteral("TAlertForm"); }
    void BitBtn1Click(TObject*) { ++okClicks; }
    void FormClose(TObject*, TCloseAction&) { ++closes; }

    TRadioGroup* RadioGroup1;
    TBitBtn* BitBtn1;
    // Counts BitBtn1Click calls.
    int okClicks = 0;
    // Counts FormClose calls.
    int closes = 0;
};

class KeysTest : public VclTest {
protected:
    // Waits until the form is active, so that the keys sent through the focus widget reach it.
    TAlertForm* ShowAlert() {
        auto* form = new TAlertForm(Application);
        form->Show();
        EXPECT_TRUE(WaitUntil([form] { return form->Active(); }));
        return form;
    }
    // Sends the key to whatever widget holds the focus, as typing would.
    static void Key(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
};

// RadioGroup1 has TabOrder 0 inside Panel2, so it takes the focus first, and Qt's focus lands on
// its checked button 0. Tab moves to BitBtn1 and then wraps back.
TEST_F(KeysTest, TheRadioGroupTakesTheFocusFirstThenTheButton) {
    TAlertForm* form = ShowAlert();
    EXPECT_TRUE(form->RadioGroup1->Focused()) << "the first control in tab order";
    EXPECT_EQ(QApplication::focusWidget(), form->RadioGroup1->Button(0));
    Key(Qt::Key_Tab);
    EXPECT_TRUE(form->BitBtn1->Focused());
    Key(Qt::Key_Tab);
    EXPECT_TRUE(form->RadioGroup1->Focused());
}

struct EnterCase {
    const char* what;
    bool focusOnButton;
    Qt::Key key;
};

// Enter from the radio group, keypad Enter, and Enter on the button itself must each click exactly
// once and leave the selection alone.
const EnterCase kEnterCases[] = {
    {"Enter on the radio group", false, Qt::Key_Return},
    {"keypad Enter on the radio group", false, Qt::Key_Enter},
    {"Enter on the button", true, Qt::Key_Return},
};

class EnterTest : public KeysTest, public testing::WithParamInterface<EnterCase> {};

TEST_P(EnterTest, PressesTheDefaultButtonOnce) {
    TAlertForm* form = ShowAlert();
    if (GetParam().focusOnButton) form->BitBtn1->SetFocus();
    Key(GetParam().key);
    EXPECT_EQ(form->okClicks, 1) << GetParam().what;
    EXPECT_EQ(form->RadioGroup1->ItemIndex(), 0);
}

INSTANTIATE_TEST_SUITE_P(Focus, EnterTest, testing::ValuesIn(kEnterCases));

// Neither focus position gives Esc a button to press or a reason to close the form.
TEST_F(KeysTest, EscDoesNothingWithoutACancelButton) {
    TAlertForm* form = ShowAlert();
    Key(Qt::Key_Escape);
    form->BitBtn1->SetFocus();
    Key(Qt::Key_Escape);
    EXPECT_EQ(form->okClicks, 0);
    EXPECT_EQ(form->closes, 0);
    EXPECT_TRUE(form->Widget()->isVisible());
}

// Only Alt+F4 closes the form. FormClose leaves the action as given, and the form is hidden.
TEST_F(KeysTest, AltF4ClosesTheFormAsItsSystemMenuDoes) {
    TAlertForm* form = ShowAlert();
    Key(Qt::Key_F4);
    EXPECT_EQ(form->closes, 0) << "F4 alone";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
    EXPECT_EQ(form->closes, 0) << "Ctrl+F4";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::AltModifier);
    EXPECT_EQ(form->closes, 1);
    EXPECT_FALSE(form->Widget()->isVisible());
    EXPECT_EQ(form->okClicks, 0);
}

// Down moves the selection to item 1 and fires the group's OnClick once. Enter afterwards still
// presses the default button without changing the selection.
TEST_F(KeysTest, ArrowKeysChooseTheOtherItem) {
    TAlertForm* form = ShowAlert();
    int clicks = 0;
    form->RadioGroup1->OnClick = [&](TObject*) { ++clicks; };
    Key(Qt::Key_Down);
    EXPECT_EQ(form->RadioGroup1->ItemIndex(), 1);
    EXPECT_EQ(clicks, 1);
    Key(Qt::Key_Return);
    EXPECT_EQ(form->okClicks, 1);
    EXPECT_EQ(form->RadioGroup1->ItemIndex(), 1);
}

TEST_F(KeysTest, EnterAndExitFollowTheFocus) {
    TAlertForm* form = ShowAlert();
    std::vector<QString> events;
    // Each handler captures the event list by reference and its own label.
    auto log = [&](const char* what) {
        return [&events, what](TObject* sender) {
            events.push_back(QString::fromLatin1(what) + QLatin1Char(' ') +
                             static_cast<TComponent*>(sender)->Name());
        };
    };
    // Panel2, which holds both controls.
    auto* panel = form->RadioGroup1->Parent();
    for (TWinControl* control : {static_cast<TWinControl*>(form->RadioGroup1),
                                 static_cast<TWinControl*>(form->BitBtn1), panel}) {
        control->OnEnter = log("enter");
        control->OnExit = log("exit");
    }
    // The focus was already on RadioGroup1 before the handlers were set, so no starting enter is
    // logged.
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab);
    EXPECT_EQ(events, std::vector<QString>(
                          {QStringLiteral("exit RadioGroup1"), QStringLiteral("enter BitBtn1"),
                           QStringLiteral("exit BitBtn1"), QStringLiteral("enter RadioGroup1")}))
        << "moves inside Panel2 neither leave nor enter it";
}

// With KeyPreview on, the form's OnKeyPress sees each typed character before the focused control
// does. Setting the key to 0 stops it there.
TEST_F(KeysTest, KeyPreviewSeesTypedCharactersFirst) {
    auto* form = new TForm(Application);
    auto* first = new TRadioGroup(form);
    first->SetParent(form);
    first->SetItems({QStringLiteral("a")});
    first->SetTabOrder(0);
    auto* second = new TRadioGroup(form);
    second->SetParent(form);
    second->SetBounds(0, 120, 185, 105);
    second->SetItems({QStringLiteral("b")});
    second->SetTabOrder(1);
    form->SetKeyPreview(true);
    std::vector<QChar> seen;
    form->OnKeyPress = [&](TObject*, QChar& key) {
        seen.push_back(key);
        if (key == QChar(13)) {
            key = QChar(0);
            // WM_NEXTDLGCTL with a zero first argument moves the focus to the next control in tab
            // order.
            form->Perform(WM_NEXTDLGCTL, 0, 0);
        }
        if (key == QChar(27)) form->Close();
    };
    form->Show();
    ASSERT_TRUE(WaitUntil([form] { return form->Active(); }));
    first->SetFocus();
    Key(Qt::Key_Return);
    EXPECT_TRUE(second->Focused()) << "Enter moved the focus on";
    Key(Qt::Key_Return);
    EXPECT_TRUE(first->Focused()) << "round from the last to the first";
    form->Perform(WM_NEXTDLGCTL, 1, 0);
    EXPECT_TRUE(second->Focused()) << "a non-zero first argument goes back";
    // Goes back from the second group to the first, so that Esc is typed in the first.
    form->Perform(WM_NEXTDLGCTL, 1, 0);
    Key(Qt::Key_Escape);
    EXPECT_FALSE(form->Widget()->isVisible());
    // Messages sent with Perform are not typed characters, so only the three keys reach
    // OnKeyPress.
    EXPECT_EQ(seen, std::vector<QChar>({QChar(13), QChar(13), QChar(27)}));
}

// An access key presses its button at once, as Enter on a focused button does: what is
// typed right after it goes where the button's handler put the focus.
TEST_F(KeysTest, AnAccessKeyPressesItsButtonAtOnce) {
    auto* form = new TForm(Application);
    auto* group = new TRadioGroup(form);
    group->SetParent(form);
    group->SetItems({QStringLiteral("a"), QStringLiteral("b")});
    group->SetItemIndex(0);
    group->SetTabOrder(0);
    auto* button = new TButton(form);
    button->SetParent(form);
    button->SetBounds(0, 120, 75, 25);
    // The '&' makes N the access key.
    button->SetCaption(QStringLiteral("&Novo"));
    button->SetTabOrder(1);
    auto* other = new TButton(form);
    other->SetParent(form);
    other->SetBounds(80, 120, 75, 25);
    other->SetCaption(QStringLiteral("&Gravar"));
    other->SetEnabled(false);
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    other->OnClick = [&](TObject*) { ++clicks; };
    form->Show();
    ASSERT_TRUE(WaitUntil([form] { return form->Active(); }));
    group->SetFocus();
    ASSERT_TRUE(WaitUntil([group] { return group->Focused(); }));

    // Alt+N clicks synchronously and draws the button pressed for a moment, while the focus stays
    // in the group.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(clicks, 1) << "pressed before the next key comes";
    EXPECT_TRUE(button->Button()->isDown()) << "drawn pressed for a moment";
    EXPECT_TRUE(group->Focused()) << "the focus stays";
    Key(Qt::Key_Down);
    EXPECT_EQ(group->ItemIndex(), 1);
    // The pressed look is cleared later from the event loop, and the button is not clicked a
    // second time.
    EXPECT_TRUE(WaitUntil([button] { return !button->Button()->isDown(); }));
    EXPECT_EQ(clicks, 1) << "once";

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::AltModifier);
    // Gives any deferred press a chance to run before checking that the disabled button was not
    // clicked.
    QApplication::processEvents();
    EXPECT_EQ(clicks, 1) << "a disabled button is not pressed";
}

// A container that steers the keys of the controls inside it: it takes Enter.
class TSteeringPanel : public TPanel {
public:
    using TPanel::TPanel;
    // Called with keys meant for a focused control inside this panel. Returning true consumes the
    // key. Enter is taken here, and every other key goes to TPanel's handling.
    bool ChildKey(QKeyEvent* event, TWinControl* focused) override {
        seen.push_back(focused->Name());
        if (event->key() == Qt::Key_Return) return true;
        return TPanel::ChildKey(event, focused);
    }
    // Names of the focused controls whose keys reached ChildKey.
    std::vector<QString> seen;
};

TEST_F(KeysTest, AContainerSeesItsChildrensKeysBeforeTheFormAndTheDialogKeys) {
    auto* form = new TForm(Application);
    auto* panel = new TSteeringPanel(form);
    panel->SetParent(form);
    panel->SetBounds(0, 0, 200, 120);
    auto* group = new TRadioGroup(form);
    group->SetName(QStringLiteral("RadioGroup1"));
    group->SetParent(panel);
    group->SetItems({QStringLiteral("a"), QStringLiteral("b")});
    group->SetItemIndex(0);
    auto* button = new TButton(form);
    button->SetParent(form);
    button->SetBounds(0, 130, 75, 25);
    button->SetDefault(true);
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    form->SetKeyPreview(true);
    std::vector<unsigned short> previewed;
    form->OnKeyDown = [&](TObject*, unsigned short& key, TShiftState) { previewed.push_back(key); };
    form->Show();
    ASSERT_TRUE(WaitUntil([form] { return form->Active(); }));
    group->SetFocus();
    ASSERT_TRUE(WaitUntil([group] { return group->Focused(); }));
    // The panel takes Enter before the default button and before the form's key preview.
    Key(Qt::Key_Return);
    EXPECT_EQ(clicks, 0) << "taken before the default button";
    EXPECT_TRUE(previewed.empty()) << "taken before the key preview";
    // Down is declined by the panel, so the preview logs VK_DOWN and the group moves to item 1.
    Key(Qt::Key_Down);
    EXPECT_EQ(group->ItemIndex(), 1) << "a key it declines goes on as before";
    EXPECT_EQ(previewed, std::vector<unsigned short>({VK_DOWN}));
    EXPECT_EQ(panel->seen,
              std::vector<QString>({QStringLiteral("RadioGroup1"), QStringLiteral("RadioGroup1")}));
    button->SetFocus();
    // The focused button lies outside the panel, so ChildKey is not called. Enter reaches the
    // default button and clicks it once.
    Key(Qt::Key_Return);
    EXPECT_EQ(clicks, 1) << "keys of controls outside it are not its own";
    EXPECT_EQ(panel->seen.size(), 2u);
}

}  // namespace
