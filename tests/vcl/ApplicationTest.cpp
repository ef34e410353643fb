// The application object: creating forms, running and ending the loop, the end sequence,
// closing forms, and the default error display.
#include "BoxAnswerer.h"
#include "VclFixture.h"
#include "vcl/DataModule.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

namespace {

class ApplicationTest : public VclTest {};

// Title is compared with the executable name, which ShowApplicationError below reports as
// "vcl_tests", with its first letter raised.
TEST_F(ApplicationTest, TitleDefaultsToTheExecutableName) {
    EXPECT_EQ(Application->Title(), QStringLiteral("Vcl_tests"));
    EXPECT_EQ(Application->HintPause(), 500);
    EXPECT_EQ(Application->HintHidePause(), 2500);
    EXPECT_TRUE(Application->ShowMainForm());
    // With Qt's quit-on-last-window-closed switched off, hiding or closing the last window does
    // not end the event loop by itself, so the run tests below end it with Terminate.
    EXPECT_FALSE(QApplication::quitOnLastWindowClosed());
}

// The reference it was created into, as seen from inside its constructor.
class TSelfCheckingForm : public TForm {
public:
    // Points at the variable the test passes to CreateForm. The constructor reads through it, so
    // it must be set before each CreateForm call.
    static inline TSelfCheckingForm** reference = nullptr;
    // Set on every constructor run. It is true when the reference already held this form's address
    // at that point.
    static inline bool sawItself = false;
    // Makes the constructor throw after the self-check, so that the failure path of CreateForm can
    // be tested.
    static inline bool fail = false;
    explicit TSelfCheckingForm(TComponent* owner) : TForm(owner) {
        // If CreateForm assigned the variable only after construction, *reference would still be
        // nullptr here and sawItself would be false.
        sawItself = *reference == this;
        if (fail) throw EConvertError(QStringLiteral("'x' is not a valid integer value"));
    }
};

// The first form made through CreateForm becomes the main form and is owned by Application. A
// later CreateForm does not replace it.
TEST_F(ApplicationTest, CreateFormFillsTheReferenceBeforeTheConstructorRuns) {
    TSelfCheckingForm* form = nullptr;
    TSelfCheckingForm::reference = &form;
    TSelfCheckingForm::fail = false;
    Application->CreateForm(form);
    EXPECT_TRUE(TSelfCheckingForm::sawItself);
    EXPECT_EQ(form->Owner(), Application);
    EXPECT_EQ(Application->MainForm(), form);

    TSelfCheckingForm* second = nullptr;
    TSelfCheckingForm::reference = &second;
    Application->CreateForm(second);
    EXPECT_EQ(Application->MainForm(), form) << "the first form stays the main form";
}

// The reference is filled before the constructor runs, then emptied again when the constructor
// throws. The half-built form is left neither among Application's components nor as the main form.
TEST_F(ApplicationTest, CreateFormEmptiesTheReferenceWhenTheConstructorFails) {
    TSelfCheckingForm* form = nullptr;
    TSelfCheckingForm::reference = &form;
    TSelfCheckingForm::fail = true;
    // The constructor's EConvertError comes out of CreateForm with its own type, so EXPECT_THROW
    // can match it.
    EXPECT_THROW(Application->CreateForm(form), EConvertError);
    EXPECT_TRUE(TSelfCheckingForm::sawItself);
    EXPECT_EQ(form, nullptr);
    EXPECT_EQ(Application->ComponentCount(), 0);
    EXPECT_EQ(Application->MainForm(), nullptr);
}

// ---- The end sequence

struct EndLog {
    // Names in the order their destructors ran.
    std::vector<QString> destroyed;
    // Set once, at the first destruction. It is true when none of Application->Forms() was visible
    // at that moment, which means every form was hidden before any form was freed.
    bool formsHiddenFirst = false;
    // Counts OnClose calls. The end sequence is expected to make none.
    int closeHandlers = 0;
};
// Kept global so that the destructors can log without holding a pointer. Each test that uses it
// resets it first, because it outlives the test.
EndLog endLog;

// Only the first destruction checks visibility, because later forms may already be gone from
// Forms(). Every call appends the name.
void LogDestruction(const QString& name) {
    if (endLog.destroyed.empty()) {
        endLog.formsHiddenFirst = true;
        for (TCustomForm* form : Application->Forms())
            if (form->Widget()->isVisible()) endLog.formsHiddenFirst = false;
    }
    endLog.destroyed.push_back(name);
}

class TLoggedModule : public TDataModule {
public:
    explicit TLoggedModule(TComponent* owner) : TDataModule(owner) {
        // Named here so that its destructor logs "DM", since the test never names it.
        SetName(QStringLiteral("DM"));
    }
    ~TLoggedModule() override { LogDestruction(Name()); }
};

class TLoggedForm : public TForm {
public:
    explicit TLoggedForm(TComponent* owner) : TForm(owner) {
        // Every logged form counts its OnClose calls, so closeHandlers shows whether the end
        // sequence went through closing.
        OnClose = [](TObject*, TCloseAction&) { ++endLog.closeHandlers; };
    }
    ~TLoggedForm() override { LogDestruction(Name()); }
};

TEST_F(ApplicationTest, EndDestroysNewestFirstDataModuleLastWithoutCloseHandlers) {
    // Clears what earlier tests left in the global log.
    endLog = EndLog();
    TLoggedModule* dm = nullptr;
    TLoggedForm* main = nullptr;
    TLoggedForm* entry = nullptr;
    // The data module is created first but must be destroyed last. The order is therefore not
    // simply the reverse of creation.
    Application->CreateForm(dm);
    Application->CreateForm(main);
    main->SetName(QStringLiteral("Main"));
    Application->CreateForm(entry);
    entry->SetName(QStringLiteral("Entry"));
    // Made with new rather than CreateForm, yet owned by Application. As the newest component it
    // is the first destroyed.
    auto* alert = new TLoggedForm(Application);  // as the poll creates its windows
    alert->SetName(QStringLiteral("Alert"));
    entry->Show();
    alert->Show();
    // Waits until Alert is really active on screen, so that hiding it is part of what the end
    // sequence has to do.
    ASSERT_TRUE(WaitUntil([&] { return alert->Active(); }));

    // Deleting Application runs the end sequence. It hides the forms, frees them newest first with
    // the data module after them, calls no OnClose, and sets the global pointer to null.
    delete Application;

    EXPECT_EQ(endLog.destroyed,
              std::vector<QString>({QStringLiteral("Alert"), QStringLiteral("Entry"),
                                    QStringLiteral("Main"), QStringLiteral("DM")}));
    EXPECT_TRUE(endLog.formsHiddenFirst);
    EXPECT_EQ(endLog.closeHandlers, 0);
    EXPECT_EQ(Application, nullptr);
}

// ---- Closing forms

struct CloseCase {
    // Label printed with each failed expectation.
    const char* what;
    // Closes the first CreateForm form, which is the main form, instead of the second one.
    bool mainForm;
    // Closes the QWidget directly, as the window's close box does, instead of calling
    // TForm::Close. Both paths must behave the same.
    bool viaCloseBox;
    TCloseAction action;  // what OnClose sets; caHide is the default it receives
    // Checked only when the widget still exists.
    bool visibleAfter;
    // Application->Terminated() after the close.
    bool terminated;
    // Whether the widget is gone once pending events have been processed.
    bool destroyed;
};

// A caHide on the main form does not hide it; it terminates the application and the window stays
// visible. A caNone refuses in both cases, and a caFree on another form destroys its widget.
const CloseCase kCloseCases[] = {
    {"other form hides", false, false, caHide, false, false, false},
    {"other form by the close box hides", false, true, caHide, false, false, false},
    {"other form refused", false, false, caNone, true, false, false},
    {"other form freed", false, false, caFree, false, false, true},
    {"main form terminates", true, false, caHide, true, true, false},
    {"main form by the close box terminates", true, true, caHide, true, true, false},
    {"main form refused", true, false, caNone, true, false, false},
};

class CloseTest : public VclTest, public testing::WithParamInterface<CloseCase> {};

TEST_P(CloseTest, RunsOnCloseAndCarriesOutTheAction) {
    const CloseCase& c = GetParam();
    TForm* main = nullptr;
    Application->CreateForm(main);
    TForm* other = nullptr;
    Application->CreateForm(other);
    TForm* form = c.mainForm ? main : other;
    // A QPointer turns null if the widget is deleted, so the check after processEvents never reads
    // a dangling pointer.
    QPointer<QWidget> window = form->Widget();

    int calls = 0;
    TCloseAction received = caNone;
    // Records the action the handler is given, which is always expected to be caHide, then
    // replaces it with the case's action.
    form->OnClose = [&](TObject* sender, TCloseAction& action) {
        ++calls;
        EXPECT_EQ(sender, form);
        received = action;
        action = c.action;
    };
    form->Show();
    if (c.viaCloseBox)
        window->close();
    else
        form->Close();
    // Lets destruction that was put off for caFree actually happen before the checks.
    QApplication::processEvents();

    EXPECT_EQ(calls, 1) << c.what;
    EXPECT_EQ(received, caHide) << c.what;
    EXPECT_EQ(Application->Terminated(), c.terminated) << c.what;
    EXPECT_EQ(window.isNull(), c.destroyed) << c.what;
    // Visibility can only be asked of a widget that still exists.
    if (!c.destroyed) {
        EXPECT_EQ(window->isVisible(), c.visibleAfter) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Actions, CloseTest, testing::ValuesIn(kCloseCases));

// Release called inside the form's own OnHide handler must not free the form while the handler
// runs. The form is freed later from the event loop.
TEST_F(ApplicationTest, ReleaseFromTheFormsOwnHandlerDestroysItAfterwards) {
    TForm* main = nullptr;
    Application->CreateForm(main);
    auto* form = new TForm(Application);
    QPointer<QWidget> window = form->Widget();
    bool stillThere = false;
    form->OnHide = [&](TObject*) {
        form->Release();
        // Records whether the widget survived the Release call itself.
        stillThere = !window.isNull();
    };
    form->Show();
    form->Hide();
    EXPECT_TRUE(stillThere);
    EXPECT_TRUE(WaitUntil([&] { return window.isNull(); }));
    // Only the main form remains owned by Application, so the released form also left the
    // component list.
    EXPECT_EQ(Application->ComponentCount(), 1);
}

// ---- The loop

TEST_F(ApplicationTest, RunShowsTheMainFormAndEndsAfterTerminate) {
    TForm* main = nullptr;
    Application->CreateForm(main);
    bool handlerFinished = false;
    // A zero-delay timer fires once Run has entered its loop.
    QTimer::singleShot(0, [&] {
        Application->Terminate();
        EXPECT_TRUE(Application->Terminated());
        handlerFinished = true;  // the loop ends only after the handler returns
    });
    // Run shows the main form, because ShowMainForm defaults to true.
    Application->Run();
    EXPECT_TRUE(handlerFinished);
    // Ending the loop does not hide the main form.
    EXPECT_TRUE(main->Widget()->isVisible());
}

TEST_F(ApplicationTest, RunWithoutShowingTheMainForm) {
    TForm* main = nullptr;
    Application->CreateForm(main);
    // Must be called before Run, which reads the flag when it shows the main form.
    Application->SetShowMainForm(false);
    QTimer::singleShot(0, [] { Application->Terminate(); });
    Application->Run();
    EXPECT_FALSE(main->Widget()->isVisible());
}

// Run sees the flag that is already set and returns without entering the loop. Otherwise this test
// would never end.
TEST_F(ApplicationTest, TerminateBeforeRunMakesRunReturnAtOnce) {
    Application->Terminate();
    Application->Run();
    EXPECT_TRUE(Application->Terminated());
}

// As the platform's quit message ends a modal box's loop, Terminate ends a box that is up
// before the program's loop runs (a second copy's refusal).
TEST_F(ApplicationTest, TerminateEndsABoxShownBeforeRun) {
    QObject scope;  // the timers go with the test
    // Terminate fires 200 ms into the box's own modal loop.
    QTimer::singleShot(200, &scope, [] { Application->Terminate(); });
    QTimer::singleShot(5000, &scope, [] {  // in case Terminate leaves it up: OK
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->buttons().first()->click();
    });
    QElapsedTimer clock;
    clock.start();
    // MessageDlg runs its own modal loop here, before Application->Run.
    const TModalResult result = MessageDlg(QStringLiteral("?"), mtError, {mbOK}, 0);
    // Staying under 4000 ms shows that Terminate ended the box, not the 5000 ms fallback click.
    EXPECT_LT(clock.elapsed(), 4000);
    EXPECT_EQ(result, mrCancel) << "no button pressed";
    // Run returns at once, since the flag is already set.
    Application->Run();
    EXPECT_TRUE(Application->Terminated());
}

// ---- Exceptions

struct TextCase {
    // Text given to ErrorDisplayText.
    const char* message;
    // Text it must return.
    const char* shown;
};

// The rule in these rows is that a full stop is added only when the last character's code is above
// '.' (0x2E), and empty text stays empty. For example, "Falhou" ends in 'u' (0x75) and gains a
// stop, "Erro!" ends in '!' (0x21) and is kept, and a trailing space (0x20) is kept.
const TextCase kTextCases[] = {
    {"", ""},
    {"Falhou", "Falhou."},
    {"Falhou.", "Falhou."},
    {"Erro!", "Erro!"},          // '!' sorts before '.'
    {"Valor (x)", "Valor (x)"},  // ')' too
    {"Valor -", "Valor -"},      // '-' too
    {"termina em espaço ", "termina em espaço "},
    {"Ok?", "Ok?."},            // '?' sorts after '.'
    {"caminho/", "caminho/."},  // '/' is the next code after '.'
    {"linha 10", "linha 10."},  // digits sort after '.'
    {"'x' is not a valid date", "'x' is not a valid date."},
    {"valor 'x'", "valor 'x'"},  // '\'' sorts before '.'
    {"Não", "Não."},
};

class ErrorTextTest : public testing::TestWithParam<TextCase> {};

// ErrorDisplayText is a plain function, so this suite needs no VclTest fixture.
TEST_P(ErrorTextTest, FullStopAddedAfterCharactersAboveIt) {
    EXPECT_EQ(ErrorDisplayText(QString::fromUtf8(GetParam().message)),
              QString::fromUtf8(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(Messages, ErrorTextTest, testing::ValuesIn(kTextCases));

TEST_F(ApplicationTest, DefaultErrorDisplayIsAnApplicationModalStopBox) {
    // The title becomes the caption of the default error box.
    Application->SetTitle(QStringLiteral("Pravena - Alerta"));
    // Records each box shown while it exists and answers it, so that the modal call returns.
    BoxAnswerer answerer;
    // Deliver runs the callable, catches what it throws, shows it through the default handler and
    // returns false. "Falhou" gains its full stop on the way.
    EXPECT_FALSE(Application->Deliver([] { throw EDatabaseError(QStringLiteral("Falhou")); }));
    ASSERT_EQ(answerer.Seen().size(), 1u);
    const SeenBox& box = answerer.Seen()[0];
    EXPECT_EQ(box.caption, QStringLiteral("Pravena - Alerta"));
    EXPECT_EQ(box.text, QStringLiteral("Falhou."));
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.buttons, QStringList({QStringLiteral("OK")}));
    EXPECT_EQ(box.modality, Qt::ApplicationModal);
}

TEST_F(ApplicationTest, SilentAbortShowsNothing) {
    BoxAnswerer answerer;
    // Abort throws EAbort. Deliver still reports failure, but the default handler shows nothing
    // for it.
    EXPECT_FALSE(Application->Deliver([] { Abort(); }));
    // Passing an EAbort to HandleException directly is silent too.
    Application->HandleException(EAbort(QStringLiteral("Operation aborted")));
    EXPECT_TRUE(answerer.Seen().empty());
}

TEST_F(ApplicationTest, ExceptionsOtherThanTheRuntimesAreShownToo) {
    BoxAnswerer answerer;
    // A std::runtime_error is shown by its what() text, with the full stop added.
    Application->Deliver([] { throw std::runtime_error("disco cheio"); });
    // A thrown value that is not an exception object is shown as "Unknown exception." once its
    // stop is added.
    Application->Deliver([] { throw 42; });
    ASSERT_EQ(answerer.Seen().size(), 2u);
    EXPECT_EQ(answerer.Seen()[0].text, QStringLiteral("disco cheio."));
    EXPECT_EQ(answerer.Seen()[1].text, QStringLiteral("Unknown exception."));
}

// A plain TEST without the VclTest fixture. The caption is fixed at "Application Error" whatever
// the title is. The first line of the text names the exception class and the module, and the
// second line carries the message with its stop.
TEST(ApplicationError, NamesTheClassAndTheMessage) {
    BoxAnswerer answerer;
    ShowApplicationError(EOleException(QStringLiteral("Class not registered")));
    ASSERT_EQ(answerer.Seen().size(), 1u);
    const SeenBox& box = answerer.Seen()[0];
    EXPECT_EQ(box.caption, QStringLiteral("Application Error"));
    EXPECT_EQ(box.text, QStringLiteral(
                            "Exception EOleException in module vcl_tests.\nClass not registered."));
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.buttons, QStringList({QStringLiteral("OK")}));
}

}  // namespace
