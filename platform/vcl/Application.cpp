#include "Application.h"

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
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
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
    QMessageBox box;
    box.setWindowTitle(caption);
    box.setIcon(QMessageBox::Critical);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setWindowModality(Qt::ApplicationModal);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

// What InitApplication created. Plain pointers: an exit that Qt starts must not destroy
// the QApplication under forms that still exist.
QApplication* ownedQApplication = nullptr;
TSessionEnd* sessionEnd = nullptr;

// True while Run is in the event loop.
bool inLoop = false;

// Qt ends the process itself with exit() when the X connection breaks (the user logged
// out of an X11 session): that is the session's end, so the process ends with 0. The
// windows cannot be taken down any more: Qt's own objects are already going.
void ExitFromTheLoop() {
    if (!inLoop) return;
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
    if (showMainForm_ && mainForm_) mainForm_->Show();
    if (terminated_) return;
    running_ = true;
    inLoop = true;
    QApplication::exec();
    inLoop = false;
    running_ = false;
}

void TApplication::Terminate() {
    terminated_ = true;
    // Like a posted quit message: the loop ends when it comes to it.
    Post([this] {
        if (running_) QCoreApplication::exit(0);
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
    if (!QCoreApplication::instance()) {
        // Qt reads its own options (-display, -reverse, -style...) from the arguments it is
        // given: it gets the program's name alone. Both must outlive the QApplication.
        static int argc = 1;
        static char fallbackName[] = "application";
        static char* argv[] = {programName ? const_cast<char*>(programName) : fallbackName,
                               nullptr};
        ownedQApplication = new QApplication(argc, argv);
        // The platform's own texts (the Yes and No of message boxes) in the system's
        // language, where Qt has a translation for it.
        auto* translator = new QTranslator(ownedQApplication);
        if (translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(translator);
        static const bool exitHooked = std::atexit(ExitFromTheLoop) == 0;
        (void)exitHooked;
    }
    if (!Application) new TApplication(nullptr);
    if (!sessionEnd) sessionEnd = new TSessionEnd;
}

void DoneApplication() {
    delete sessionEnd;
    sessionEnd = nullptr;
    delete Application;
    delete ownedQApplication;
    ownedQApplication = nullptr;
}
