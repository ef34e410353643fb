#include "Application.h"

#include "Dialogs.h"
#include "Display.h"
#include "Forms.h"
#include "Graphics.h"
#include "SessionEnd.h"

#include "../rtl/FormatSettings.h"

#include <QApplication>
#include <QFileInfo>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QProxyStyle>
#include <QThread>
#include <QToolTip>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>

TApplication* Application = nullptr;

namespace {

// Hints appear after the application's hint pause.
class HintStyle : public QProxyStyle {
public:
    explicit HintStyle(const QString& base) : QProxyStyle(base) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_ToolTip_WakeUpDelay && Application) return Application->HintPause();
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

QString DefaultTitle() {
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return name.left(1).toUpper() + name.mid(1).toLower();
}

QString ModuleName() {
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

// A modal box with the stop icon and one OK button.
void StopBox(const QString& caption, const QString& text) {
    MessageDlgWithCaption(caption, text, mtError, {mbOK});
}

// What InitApplication created. Plain pointers: an exit that Qt starts must not destroy
// the QApplication under forms that still exist.
QApplication* ownedQApplication = nullptr;
TSessionEnd* sessionEnd = nullptr;

// Where the program is, for an exit that the platform starts itself.
enum class Phase { Outside, Starting, Running, Ending };
Phase phase = Phase::Outside;

// Qt and Xlib end the process themselves with exit() when the connection to the X server
// breaks. Inside an event loop (the program's, or a box's while it starts), or while the
// program ends, that is the end of the user's session (logging out of an X11 session): the
// process ends with 0. Outside any loop while the program starts, start-up failed: 1. The
// windows cannot be taken down any more: Qt's own objects are already going.
void ExitFromThePlatform() {
    if (phase == Phase::Outside) return;
    if (phase == Phase::Starting && QThread::currentThread()->loopLevel() == 0) ExitDisplayLost();
    std::fflush(nullptr);
    std::_Exit(0);
}

}  // namespace

// Keys pressed in forms and the hints of controls.
class TApplication::Filter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
                return Key(watched, static_cast<QKeyEvent*>(event));
            case QEvent::ToolTip:
                return Hint(watched, static_cast<QHelpEvent*>(event));
            case QEvent::FocusIn:
            case QEvent::FocusOut:
            case QEvent::FocusAboutToChange:
                return HeldFocus(watched);
            default:
                return false;
        }
    }

private:
    static bool Key(QObject* watched, QKeyEvent* event) {
        if (!watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        // Only the delivery to the focused widget (or to a window without one), not the
        // propagation to its parents; a handler may have hidden the window meanwhile.
        QWidget* focus = QApplication::focusWidget();
        if (focus ? widget != focus : !(widget->isWindow() && widget->isVisible())) return false;
        TControl* control = TControl::FromWidget(widget);
        TCustomForm* form = control ? control->ParentForm() : nullptr;
        if (!form) return false;
        return event->type() == QEvent::KeyPress ? form->PreviewKey(event)
                                                 : form->PreviewKeyUp(event);
    }

    // A focus event of a hidden form that Qt activated (TCustomForm::HiddenActivated).
    static bool HeldFocus(QObject* watched) {
        if (!watched->isWidgetType()) return false;
        TControl* control = TControl::FromWidget(static_cast<QWidget*>(watched));
        TCustomForm* form = control ? control->ParentForm() : nullptr;
        return form && form->KeepingFocus();
    }

    static bool Hint(QObject* watched, QHelpEvent* event) {
        if (!watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        TControl* control = TControl::FromWidget(widget);
        if (!control) return false;
        event->accept();
        if (!Application || !Application->ShowHint() || !control->ShowHint()) {
            QToolTip::hideText();
            return true;
        }
        QString hint;
        for (TControl* c = control; c && hint.isEmpty(); c = c->Parent())
            hint = c->Hint();
        hint = hint.section(QLatin1Char('|'), 0, 0);
        if (hint.isEmpty()) {
            QToolTip::hideText();
            return true;
        }
        QToolTip::showText(event->globalPos(), hint, widget, QRect(), Application->HintHidePause());
        return true;
    }
};

TApplication::TApplication(TComponent* owner)
    : TComponent(owner), title_(DefaultTitle()), events_(std::make_unique<QObject>()) {
    if (!Application) Application = this;
    RegisterVclClasses();
    InstallFontSubstitutes();
    QApplication::setQuitOnLastWindowClosed(false);
    filter_ = std::make_unique<Filter>();
    qApp->installEventFilter(filter_.get());
    QObject::connect(qApp, &QApplication::focusChanged, events_.get(),
                     [](QWidget*, QWidget* now) { TCustomForm::FocusMoved(now); });
    if (!dynamic_cast<HintStyle*>(QApplication::style()))
        QApplication::setStyle(new HintStyle(QApplication::style()->name()));
}

TApplication::~TApplication() {
    ending_ = true;
    QToolTip::hideText();
    for (TCustomForm* form : std::vector<TCustomForm*>(forms_))
        form->Widget()->hide();
    while (ComponentCount() > 0)
        delete Components(ComponentCount() - 1);
    filter_.reset();
    events_.reset();
    if (Application == this) Application = nullptr;
}

void TApplication::SetShowHint(bool showHint) {
    showHint_ = showHint;
    if (!showHint) QToolTip::hideText();
}

QIcon TApplication::Icon() const {
    return QApplication::windowIcon();
}

void TApplication::SetIcon(const QIcon& icon) {
    QApplication::setWindowIcon(icon);
}

void TApplication::Created(TComponent* instance) {
    if (!mainForm_)
        if (auto* form = dynamic_cast<TCustomForm*>(instance)) mainForm_ = form;
}

void TApplication::Run() {
    if (terminated_) return;
    // The loop starts only on a display that is still there: one lost while the program
    // started is a start-up that failed.
    if (DisplayLost()) ExitDisplayLost();
    if (showMainForm_ && mainForm_) mainForm_->Show();
    if (terminated_) return;
    if (phase == Phase::Starting) phase = Phase::Running;
    QApplication::exec();
    if (phase == Phase::Running) phase = Phase::Ending;
}

void TApplication::Terminate() {
    terminated_ = true;
    // Like a posted quit message: the loop that comes to it ends, a modal box's as well as
    // the program's (a box shown before the program's loop, such as a refusal, too).
    Post([] {
        if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(0);
    });
}

void TApplication::ProcessMessages() {
    QCoreApplication::processEvents();
}

void TApplication::Post(std::function<void()> call) {
    QMetaObject::invokeMethod(events_.get(), std::move(call), Qt::QueuedConnection);
}

void TApplication::HandleException(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const Exception& exception) {
        HandleException(exception);
    } catch (const std::exception& exception) {
        ShowException(QString::fromLocal8Bit(exception.what()));
    } catch (...) {
        ShowException(QStringLiteral("Unknown exception"));
    }
}

void TApplication::HandleException(const Exception& error) {
    if (dynamic_cast<const EAbort*>(&error)) return;
    ShowException(error.Message());
}

void TApplication::ShowException(const QString& message) {
    StopBox(title_, ErrorDisplayText(message));
}

void TApplication::FormCreated(TCustomForm* form) {
    forms_.push_back(form);
}

void TApplication::FormDestroyed(TCustomForm* form) {
    forms_.erase(std::remove(forms_.begin(), forms_.end(), form), forms_.end());
    if (lastActiveForm_ == form) lastActiveForm_ = nullptr;
    if (mainForm_ == form) mainForm_ = nullptr;
}

void TApplication::FormActivated(TCustomForm* form) {
    // OnActivate runs only when the focus comes from another form of the program or from
    // none: not on a return from another program or from a modal box.
    if (ending_ || form == lastActiveForm_) return;
    TCustomForm* previous = lastActiveForm_;
    lastActiveForm_ = form;
    if (previous) Deliver([previous] { previous->DoDeactivate(); });
    if (lastActiveForm_ == form) Deliver([form] { form->DoActivate(); });
}

QString ErrorDisplayText(const QString& message) {
    if (!message.isEmpty() && message.back() > QLatin1Char('.')) return message + QLatin1Char('.');
    return message;
}

void ShowApplicationError(const Exception& error) {
    const QString text =
        QStringLiteral("Exception %1 in module %2.\n%3")
            .arg(error.ClassName(), ModuleName(), ErrorDisplayText(error.Message()));
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        std::fprintf(stderr, "Application Error: %s\n", qPrintable(text));
        return;
    }
    StopBox(QStringLiteral("Application Error"), text);
}

void ShowApplicationError(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const Exception& exception) {
        ShowApplicationError(exception);
    } catch (const std::exception& exception) {
        ShowApplicationError(Exception(QString::fromLocal8Bit(exception.what())));
    } catch (...) {
        ShowApplicationError(Exception(QStringLiteral("Unknown exception")));
    }
}

void InitApplication(const char* programName) {
    // The session's signals first: one that comes while the platform starts ends the
    // program as it ends a running one.
    if (!sessionEnd) sessionEnd = new TSessionEnd;
    if (!QCoreApplication::instance()) {
        // Qt reads its own options (-display, -reverse, -style...) from the arguments it is
        // given: it gets the program's name alone. Both must outlive the QApplication.
        static int argc = 1;
        static char fallbackName[] = "application";
        static char* argv[] = {programName ? const_cast<char*>(programName) : fallbackName,
                               nullptr};
        static const bool exitHooked = std::atexit(ExitFromThePlatform) == 0;
        (void)exitHooked;
        ownedQApplication = ConnectDisplay(argc, argv);
        phase = Phase::Starting;
        // The platform's own texts (the Yes and No of message boxes) in the system's
        // language, where Qt has a translation for it.
        auto* translator = new QTranslator(ownedQApplication);
        if (translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(translator);
    }
    if (!Application) new TApplication(nullptr);
    sessionEnd->Listen();
}

void DoneApplication() {
    if (phase != Phase::Outside) phase = Phase::Ending;
    if (sessionEnd) sessionEnd->StopListening();
    delete Application;
    delete ownedQApplication;
    ownedQApplication = nullptr;
    // The signals stay taken until here, so that one that comes while the program ends
    // finds it ending already.
    delete sessionEnd;
    sessionEnd = nullptr;
    phase = Phase::Outside;
}
