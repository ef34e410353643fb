// OnActivate runs when the focus comes to a form from another form of the program or
// from none; not when it comes back from a modal box or from outside the program, nor
// when a form is shown again with no other form focused in between.
#include "BoxAnswerer.h"
#include "VclFixture.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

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

}  // namespace
