#include "MessageBox.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

namespace {

// A message box that knows whether Esc and closing the window answer it.
class WinMessageBox : public QMessageBox {
public:
    WinMessageBox(QWidget* owner, bool hasEscapeAnswer)
        : QMessageBox(owner), hasEscapeAnswer_(hasEscapeAnswer) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (!hasEscapeAnswer_ && event->matches(QKeySequence::Cancel)) return;
        QMessageBox::keyPressEvent(event);
    }

    void closeEvent(QCloseEvent* event) override {
        // A button that was pressed closes the box; a bare close request has no answer.
        if (!hasEscapeAnswer_ && clickedButton() == nullptr) {
            event->ignore();
            return;
        }
        QMessageBox::closeEvent(event);
    }

    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);  // gives the box its final size
        const QWidget* owner = parentWidget();
        if (owner != nullptr && owner->isVisible()) return;
        const QScreen* screen =
            owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
        if (screen == nullptr) return;
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }

private:
    bool hasEscapeAnswer_;
};

QMessageBox::Icon IconOf(UINT flags) {
    switch (flags & MB_ICONMASK) {
        case MB_ICONERROR:
            return QMessageBox::Critical;
        case MB_ICONQUESTION:
            return QMessageBox::Question;
        case MB_ICONWARNING:
            return QMessageBox::Warning;
        case MB_ICONINFORMATION:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

}  // namespace

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT flags) {
    const UINT buttons = flags & MB_TYPEMASK;
    if (buttons != MB_OK && buttons != MB_YESNO) return 0;

    // On the heap: an owner destroyed while the box is up takes the box with it.
    QPointer<WinMessageBox> box = new WinMessageBox(owner, buttons == MB_OK);
    box->setWindowModality(owner != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
    box->setWindowTitle(QString::fromUtf8(caption != nullptr ? caption : "Error"));
    box->setTextFormat(Qt::PlainText);
    box->setText(QString::fromUtf8(text != nullptr ? text : ""));
    box->setIcon(IconOf(flags));

    QPushButton* defaultButton = nullptr;
    if (buttons == MB_OK) {
        defaultButton = box->addButton(QMessageBox::Ok);
    } else {
        QPushButton* yes = box->addButton(QMessageBox::Yes);
        QPushButton* no = box->addButton(QMessageBox::No);
        defaultButton = (flags & MB_DEFMASK) == MB_DEFBUTTON2 ? no : yes;
    }
    box->setDefaultButton(defaultButton);

    box->exec();
    if (box.isNull()) return 0;
    const QMessageBox::StandardButton answer = box->standardButton(box->clickedButton());
    delete box;
    switch (answer) {
        case QMessageBox::Yes:
            return IDYES;
        case QMessageBox::No:
            return IDNO;
        case QMessageBox::Ok:
            return IDOK;  // by the button, Enter, Esc or closing the window
        default:
            return 0;  // the application's event loops were told to end
    }
}
