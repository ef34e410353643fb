// The application object: owns the data modules and forms, runs Qt's event loop, and is
// the one place where a handler's exception ends: Deliver() runs every handler that an
// event of the windowing system calls, and hands what escapes it to HandleException.
#pragma once

#include "../classes/Classes.h"

#include <QIcon>
#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <vector>

class QObject;
class TCustomForm;

class TApplication : public TComponent {
public:
    // Needs the QApplication (InitApplication creates both).
    explicit TApplication(TComponent* owner = nullptr);
    // The end: every form hidden, hints off, then every owned object destroyed, the
    // newest first. No close handler runs.
    ~TApplication() override;
    QString ClassName() const override { return QStringLiteral("TApplication"); }

    // Caption of the plain message dialog and of the default error display. Default: the
    // executable's name, first letter upper case, the rest lower case.
    const QString& Title() const { return title_; }
    void SetTitle(const QString& title) { title_ = title; }
    int HintPause() const { return hintPause_; }
    void SetHintPause(int milliseconds) { hintPause_ = milliseconds; }
    int HintHidePause() const { return hintHidePause_; }
    void SetHintHidePause(int milliseconds) { hintHidePause_ = milliseconds; }
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool showHint);
    bool ShowMainForm() const { return showMainForm_; }
    void SetShowMainForm(bool show) { showMainForm_ = show; }
    // The icon of the program's windows and the tray icon's fallback.
    QIcon Icon() const;
    void SetIcon(const QIcon& icon);

    // The first form created by CreateForm.
    TCustomForm* MainForm() const { return mainForm_; }

    void Initialize() {}

    // Creates a form or data module owned by the application. The reference points at
    // the object while its constructor runs and is empty again if the constructor fails.
    template <class T>
    void CreateForm(T*& reference) {
        void* memory = ::operator new(sizeof(T));
        reference = static_cast<T*>(memory);
        try {
            new (memory) T(this);
        } catch (...) {
            reference = nullptr;
            ::operator delete(memory);
            throw;
        }
        Created(reference);
    }

    // Runs the event loop until Terminate; shows the main form first if ShowMainForm. A
    // display lost before the loop starts ends the process with 1 (ExitDisplayLost).
    void Run();
    // Ends the loop once the running handler has returned: the program's, or a modal box's
    // (then the program's does not start).
    void Terminate();
    bool Terminated() const { return terminated_; }
    void ProcessMessages();

    // Runs a handler called by an event; an exception that escapes it goes to
    // HandleException. True when the handler returned normally.
    template <class F>
    bool Deliver(F&& handler) {
        try {
            handler();
            return true;
        } catch (...) {
            HandleException(std::current_exception());
            return false;
        }
    }
    // The silent abort shows nothing; anything else the default error display.
    void HandleException(std::exception_ptr error);
    void HandleException(const Exception& error);
    // The default error display: an application-modal box captioned with the title,
    // stop icon, one OK, the message with a full stop added (ErrorDisplayText).
    void ShowException(const QString& message);

    // Runs call from the event loop later; dropped if the application goes first.
    void Post(std::function<void()> call);

    // For the forms: the activation rule and the bookkeeping of live forms.
    void FormCreated(TCustomForm* form);
    void FormDestroyed(TCustomForm* form);
    void FormActivated(TCustomForm* form);
    TCustomForm* LastActiveForm() const { return lastActiveForm_; }
    const std::vector<TCustomForm*>& Forms() const { return forms_; }
    bool Ending() const { return ending_; }

private:
    class Filter;
    void Created(TComponent* instance);

    QString title_;
    int hintPause_ = 500;
    int hintHidePause_ = 2500;
    bool showHint_ = true;
    bool showMainForm_ = true;
    bool terminated_ = false;
    bool ending_ = false;
    TCustomForm* mainForm_ = nullptr;
    TCustomForm* lastActiveForm_ = nullptr;
    std::vector<TCustomForm*> forms_;
    std::unique_ptr<QObject> events_;
    std::unique_ptr<QObject> filter_;
};

extern TApplication* Application;

// Runs a handler through Application->Deliver (or swallows it when there is none).
template <class F>
bool Deliver(F&& handler) {
    if (Application) return Application->Deliver(std::forward<F>(handler));
    try {
        handler();
        return true;
    } catch (...) {
        return false;
    }
}

// The program's first step. It takes the end of the user's session (SIGTERM, SIGHUP,
// SIGINT) first, so that from then on each of them ends the loop as Terminate does, even
// when it comes while the platform starts. Then it creates the QApplication (when there is
// none), given the program's name and no other argument; a display it cannot reach ends
// the process with 1 after one line on stderr (ConnectDisplay). Then Application. An exit
// that Qt itself starts from inside a loop or while the program ends (the X connection
// lost) ends with 0; one outside any loop while the program starts, with 1.
void InitApplication(const char* programName);
// The end: destroys Application (every owned object, newest first), then the QApplication
// that InitApplication created. Every road out of the program passes here.
void DoneApplication();

// The message as the error displays show it: a full stop added when it is not empty and
// its last character's code is above '.'.
QString ErrorDisplayText(const QString& message);
// A failure that escaped start-up: the task-modal "Application Error" box naming the
// exception's class and its message. The caller then ends the process with exit code 1.
void ShowApplicationError(const Exception& error);
void ShowApplicationError(std::exception_ptr error);

// Registers the layer's component classes for form resources (done by TApplication).
void RegisterVclClasses();
