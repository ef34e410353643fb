// OnActivate runs when the focus comes to a form from another form of the program or
// from none; not when it comes back from a modal box or from outside the program, nor
// when a form is shown again with no other form focused in between.
#include "BoxAnswerer.h"
#include "VclFixture.h"
#include "WindowManager.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include <QApplication>

namespace {

class ActivationTest : public VclTest {
protected:
    TForm* MakeForm(const char* name, int& activations) {
        auto* form = new TForm(Application);
        form->SetName(QString::fromLatin1(name));
        form->OnActivate = [&activations, form](TObject* sender) {
            EXPECT_EQ(sender, form);
            ++activations;
        };
        return form;
    }
    static void ShowAndWait(TForm* form) {
        form->Show();
        ASSERT_TRUE(WaitUntil([form] { return form->Active(); }));
    }
    static void HideAndSettle(TForm* form) {
        form->Hide();
        QApplication::processEvents();
    }
    // The focus goes to a window that is no form: another program's, or the desktop.
    void FocusElsewhere() {
        outside_.show();
        outside_.activateWindow();
        ASSERT_TRUE(WaitUntil([this] { return outside_.isActiveWindow(); }));
    }

private:
    QWidget outside_;
};

TEST_F(ActivationTest, RunsWhenTheFocusComesFromAnotherFormOrNone) {
    int a = 0, b = 0;
    TForm* formA = MakeForm("A", a);
    TForm* formB = MakeForm("B", b);
    int deactivations = 0;
    formA->OnDeactivate = [&](TObject*) { ++deactivations; };

    ShowAndWait(formA);
    EXPECT_EQ(a, 1) << "first focus of the program";
    ShowAndWait(formB);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(deactivations, 1);
    ShowAndWait(formA);
    EXPECT_EQ(a, 2) << "back from the other form, already visible";
    ShowAndWait(formB);
    EXPECT_EQ(b, 2);
}

TEST_F(ActivationTest, NotWhenAModalBoxIsDismissed) {
    int a = 0;
    TForm* formA = MakeForm("A", a);
    ShowAndWait(formA);
    ASSERT_EQ(a, 1);
    {
        BoxAnswerer answerer;
        ShowMessage(QStringLiteral("A hora informada é inválida"));
        ASSERT_EQ(answerer.Seen().size(), 1u);
    }
    ShowAndWait(formA);  // the focus back from the box
    EXPECT_EQ(a, 1);
}

TEST_F(ActivationTest, NotWhenComingBackFromOutsideTheForms) {
    int a = 0;
    TForm* formA = MakeForm("A", a);
    ShowAndWait(formA);
    FocusElsewhere();
    ShowAndWait(formA);
    EXPECT_EQ(a, 1);
}

TEST_F(ActivationTest, NotWhenShownAgainWithNoOtherFormFocusedSince) {
    int a = 0, b = 0;
    TForm* formA = MakeForm("A", a);
    TForm* formB = MakeForm("B", b);
    ShowAndWait(formA);
    HideAndSettle(formA);
    FocusElsewhere();
    ShowAndWait(formA);
    EXPECT_EQ(a, 1) << "closed and shown again";

    ShowAndWait(formB);
    HideAndSettle(formB);
    HideAndSettle(formA);
    FocusElsewhere();
    ShowAndWait(formA);
    EXPECT_EQ(a, 2) << "the other form had the focus in between";
    EXPECT_EQ(b, 1);
}

TEST_F(ActivationTest, DestroyedFormLeavesTheFocusWithNone) {
    int a = 0, b = 0;
    TForm* formA = MakeForm("A", a);
    TForm* formB = MakeForm("B", b);
    ShowAndWait(formB);
    HideAndSettle(formB);
    delete formB;
    FocusElsewhere();
    ShowAndWait(formA);
    EXPECT_EQ(a, 1);
    HideAndSettle(formA);
    FocusElsewhere();
    ShowAndWait(formA);
    EXPECT_EQ(a, 1);
}

// A window manager focuses a window just after it was hidden (the window under a box that
// closed): Qt activates the hidden window and would focus the control after the focused one.
TEST_F(ActivationTest, AFocusInForAHiddenFormNeitherActivatesItNorMovesItsFocus) {
    int a = 0, b = 0;
    TForm* formA = MakeForm("A", a);
    TForm* formB = MakeForm("B", b);
    std::vector<QString> events;
    std::vector<TButton*> buttons;
    for (int i = 0; i < 3; ++i) {
        auto* button = new TButton(formA);
        button->SetName(QStringLiteral("Button%1").arg(i + 1));
        button->SetParent(formA);
        button->SetBounds(8, 8 + 30 * i, 75, 25);
        button->SetTabOrder(i);
        button->OnEnter = [&events, button](TObject*) {
            events.push_back("enter " + button->Name());
        };
        button->OnExit = [&events, button](TObject*) {
            events.push_back("exit " + button->Name());
        };
        buttons.push_back(button);
    }
    ShowAndWait(formA);
    buttons[1]->SetFocus();
    ASSERT_TRUE(WaitUntil([&] { return buttons[1]->Focused(); }));
    HideAndSettle(formA);
    ShowAndWait(formB);
    HideAndSettle(formB);
    events.clear();

    for (int round = 0; round < 2; ++round) {
        LateFocusIn(formA->Widget());
        QApplication::processEvents();
        EXPECT_EQ(a, 1) << "a hidden form is not activated";
        EXPECT_TRUE(events.empty()) << "no control left or entered";
        EXPECT_EQ(formA->ActiveControl(), buttons[1]);
    }
    ShowAndWait(formA);
    EXPECT_EQ(a, 2) << "shown after the other form had the focus";
    EXPECT_TRUE(buttons[1]->Focused());
    EXPECT_TRUE(events.empty());
}

}  // namespace
