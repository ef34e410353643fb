// The standard message dialogs: captions, icons, buttons, default and cancel buttons.
#include "BoxAnswerer.h"
#include "VclFixture.h"
#include "vcl/Dialogs.h"

namespace {

class DialogsTest : public VclTest {};

// ShowMessage uses the application title as its caption, no icon and a single OK. Unlike the error
// display, it leaves the text as given.
TEST_F(DialogsTest, ShowMessageIsThePlainDialogCaptionedWithTheTitle) {
    Application->SetTitle(QStringLiteral("Pravena - Alerta"));
    BoxAnswerer answerer;
    ShowMessage(QStringLiteral("A hora informada é inválida"));
    ASSERT_EQ(answerer.Seen().size(), 1u);
    const SeenBox& box = answerer.Seen()[0];
    EXPECT_EQ(box.caption, QStringLiteral("Pravena - Alerta"));
    EXPECT_EQ(box.text, QStringLiteral("A hora informada é inválida")) << "no full stop added";
    EXPECT_EQ(box.icon, QMessageBox::NoIcon);
    EXPECT_EQ(box.buttons, QStringList({QStringLiteral("OK")}));
    EXPECT_EQ(box.modality, Qt::ApplicationModal);
}

struct KeyCase {
    const char* what;
    Qt::Key key;
};

// Enter presses the default button and Esc the escape button. A lone OK is both, so each key
// yields mrOk.
const KeyCase kKeyCases[] = {{"Enter", Qt::Key_Return}, {"Esc", Qt::Key_Escape}};

class ErrorDialogTest : public VclTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(ErrorDialogTest, OkIsBothDefaultAndCancel) {
    Application->SetTitle(QStringLiteral("Pravena - Alerta"));
    // The answerer presses this case's key on the box instead of answering in its default way.
    BoxAnswerer answerer([](QMessageBox* box) { BoxAnswerer::Press(box, GetParam().key); });
    EXPECT_EQ(
        MessageDlg(QStringLiteral("Este aplicativo já esta sendo executado!"), mtError, {mbOK}, 0),
        mrOk);
    ASSERT_EQ(answerer.Seen().size(), 1u);
    const SeenBox& box = answerer.Seen()[0];
    // An mtError box is captioned "Error" even when the application has a title.
    EXPECT_EQ(box.caption, QStringLiteral("Error")) << "whatever the title";
    EXPECT_EQ(box.text, QStringLiteral("Este aplicativo já esta sendo executado!"));
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.buttons, QStringList({QStringLiteral("OK")}));
    EXPECT_EQ(box.defaultButton, QStringLiteral("OK"));
    EXPECT_EQ(box.escapeButton, QStringLiteral("OK"));
}

INSTANTIATE_TEST_SUITE_P(Keys, ErrorDialogTest, testing::ValuesIn(kKeyCases));

struct KindCase {
    TMsgDlgType type;
    const char* caption;
    QMessageBox::Icon icon;
};

// Each kind has a fixed caption, except mtCustom, which takes the application title ("Vcl_tests"
// by default) and shows no icon.
const KindCase kKindCases[] = {
    {mtWarning, "Warning", QMessageBox::Warning},
    {mtError, "Error", QMessageBox::Critical},
    {mtInformation, "Information", QMessageBox::Information},
    {mtConfirmation, "Confirm", QMessageBox::Question},
    {mtCustom, "Vcl_tests", QMessageBox::NoIcon},
};

class DialogKindTest : public VclTest, public testing::WithParamInterface<KindCase> {};

TEST_P(DialogKindTest, KindGivesCaptionAndIcon) {
    BoxAnswerer answerer;
    MessageDlg(QStringLiteral("x"), GetParam().type, {mbOK}, 0);
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].caption, QString::fromLatin1(GetParam().caption));
    EXPECT_EQ(answerer.Seen()[0].icon, GetParam().icon);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DialogKindTest, testing::ValuesIn(kKindCases));

// The first button is the default and the second is the escape button. The inner block ends the
// first answerer before the second is created, so each records only its own box.
TEST_F(DialogsTest, YesNoTakesYesAsDefaultAndNoAsCancel) {
    {
        BoxAnswerer answerer([](QMessageBox* box) { BoxAnswerer::Press(box, Qt::Key_Escape); });
        EXPECT_EQ(MessageDlg(QStringLiteral("Excluir?"), mtConfirmation, {mbYes, mbNo}, 0), mrNo);
        ASSERT_EQ(answerer.Seen().size(), 1u);
        EXPECT_EQ(answerer.Seen()[0].buttons,
                  QStringList({QStringLiteral("&Yes"), QStringLiteral("&No")}));
        EXPECT_EQ(answerer.Seen()[0].defaultButton, QStringLiteral("&Yes"));
        EXPECT_EQ(answerer.Seen()[0].escapeButton, QStringLiteral("&No"));
    }
    // An answerer given no key gets the default button's result, here mrYes.
    BoxAnswerer enter;
    EXPECT_EQ(MessageDlg(QStringLiteral("Excluir?"), mtConfirmation, {mbYes, mbNo}, 0), mrYes);
}

}  // namespace
