// "&Fechar": the confirmation box as the user sees it, No goes on quietly, Yes ends the
// program; ticks keep polling while the box is open.
#include "BoxAnswerer.h"
#include "MonitorFixture.h"
#include "vcl/Application.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>

namespace {

// The whole question as the box must show it, compared after UTF-8 decoding, so any change to the
// program's wording has to be made here too.
const char kQuestion[] =
    "Se você Sair dessa forma, irá encerrar o monitoramento da Rezezu Vururev e seus "
    "comprimissos não serão lembrados automaticamente. Para retornar ao monitoramento você terá "
    "que abrir o programa novamente. Deseja realmente sair?";

// The system's buttons, whatever their texts in the system's language.
void Answer(QMessageBox* box, QMessageBox::StandardButton which) {
    // Clicking the standard button closes the box with that button as its answer, the same way a
    // mouse click on it would.
    box->button(which)->click();
}

// What the box offered while it was still open; the test checks these after Click returns, when
// the box is gone.
struct Seen {
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    bool openAfterEsc = false;
};

// Esc first (the box has no answer for it), then the user's answer.
void EscThen(QMessageBox* box, const std::function<void(QMessageBox*)>& answer, Seen& seen) {
    // Buttons and default are read before any key is pressed, so Escape cannot change what is
    // recorded.
    seen.buttons = box->standardButtons();
    seen.defaultButton = box->standardButton(box->defaultButton());
    BoxAnswerer::Press(box, Qt::Key_Escape);
    // Pending events are handled before visibility is read, so openAfterEsc shows how the box
    // reacted to Escape and not an event still waiting in the queue.
    QApplication::processEvents();
    seen.openAfterEsc = box->isVisible();
    answer(box);
}

class Exit : public MonitorTest {};

struct AnswerCase {
    const char* what;
    std::function<void(QMessageBox*)> answer;
    bool ends;
};

// Each case pairs an answer with whether the program ends; the Enter case depends on No being the
// default button, which the test also checks.
const AnswerCase kAnswers[] = {
    {"Enter takes the default, No", BoxAnswerer::PressOk, false},
    {"No", [](QMessageBox* box) { Answer(box, QMessageBox::No); }, false},
    {"Yes", [](QMessageBox* box) { Answer(box, QMessageBox::Yes); }, true},
};

class ExitAnswer : public Exit, public testing::WithParamInterface<AnswerCase> {};

TEST_P(ExitAnswer, FromTheMenu) {
    const AnswerCase& c = GetParam();
    Seen seen;
    // The answerer handles the box that Click opens, so the lambda runs while Click is still
    // waiting on the box.
    BoxAnswerer answerer([&](QMessageBox* box) { EscThen(box, c.answer, seen); });
    if (c.ends) {
        EXPECT_NO_THROW(frm_Tolmera->Sair1->Click()) << c.what;
    } else {
        // With No, the click handler ends by throwing EAbort instead of returning, so the throw is
        // the expected result.
        EXPECT_THROW(frm_Tolmera->Sair1->Click(), EAbort) << c.what << ": the silent abort";
    }
    ASSERT_EQ(answerer.Seen().size(), 1u) << "nothing shown besides the question";
    const SeenBox& box = answerer.Seen()[0];
    EXPECT_EQ(box.caption, QStringLiteral("ATENÇÃO"));
    EXPECT_EQ(box.text, QString::fromUtf8(kQuestion));
    EXPECT_EQ(box.icon, QMessageBox::Information);
    EXPECT_EQ(box.buttons.size(), 2);
    EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(seen.defaultButton, QMessageBox::No);
    EXPECT_TRUE(seen.openAfterEsc) << "Esc does not answer it";
    // The timer keeps running and the tray icon stays in both cases, so Yes only marks the
    // application as terminated.
    EXPECT_EQ(Application->Terminated(), c.ends) << c.what;
    EXPECT_TRUE(frm_Tolmera->Timer1->Running());
    EXPECT_NE(frm_Tolmera->RxTrayIcon1, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Answers, ExitAnswer, testing::ValuesIn(kAnswers));

TEST_F(Exit, NoLeavesThePollsGoing) {
    BoxAnswerer answerer;
    EXPECT_FALSE(Application->Deliver([] { frm_Tolmera->Sair1->Click(); }));
    EXPECT_EQ(answerer.Seen().size(), 1u) << "the abort shows nothing";
    // A row due at 10:30, polled two seconds later, must still produce an alert after the question
    // was answered No.
    Add(At(2005, 7, 8, 10, 30), QStringLiteral("10:30"), QStringLiteral("depois do Não"));
    SetNow(At(2005, 7, 8, 10, 30, 2));
    EXPECT_NE(PollOne(), nullptr);
}

TEST_F(Exit, AlertsOpenWhileTheQuestionIsUpThenYesEnds) {
    const int number = Add(At(2005, 7, 8, 10, 30), QStringLiteral("10:30"), QStringLiteral("x"));
    SetNow(At(2005, 7, 8, 10, 30, 2));
    size_t alertsWhileOpen = 0;
    BoxAnswerer answerer([&](QMessageBox* box) {
        WaitUntil([&] { return !Alerts().empty(); });
        alertsWhileOpen = Alerts().size();
        SetNow(At(2005, 7, 8, 10, 31));  // nothing more due
        Answer(box, QMessageBox::Yes);
    });
    // A 20 ms interval lets several ticks fire while the question is open; the WaitUntil inside
    // the handler spins until one of them has shown an alert.
    frm_Tolmera->Timer1->SetInterval(20);
    EXPECT_NO_THROW(frm_Tolmera->Sair1->Click());
    EXPECT_GE(alertsWhileOpen, 1u);
    EXPECT_TRUE(Application->Terminated());
    // The row is still active and the trigger counted no update, so neither the alert nor ending
    // wrote to the table.
    EXPECT_TRUE(Row(number).ativado) << "ending stores nothing";
    EXPECT_EQ(Stores(), 0);
}

}  // namespace
