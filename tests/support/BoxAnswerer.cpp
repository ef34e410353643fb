/*
 * Polls every 10 ms for the active modal widget. When that widget is a QMessageBox not handled
 * before and it has become the active window, or 50 ticks have passed, it records what the box
 * shows in seen_ and hands the box to the answer callback. A box still visible after that is
 * closed with its first button. Polling runs from a QTimer, so boxes are answered only while an
 * event loop runs, for example inside WaitUntil.
 */
#include "BoxAnswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>

// The lambda captures this, which is why the destructor stops the timer and the class cannot be
// copied.
BoxAnswerer::BoxAnswerer(std::function<void(QMessageBox*)> answer) : answer_(std::move(answer)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(10);
}

BoxAnswerer::~BoxAnswerer() {
    timer_.stop();
}

// Falls back to the box itself when no widget has the focus.
void BoxAnswerer::Press(QMessageBox* box, Qt::Key key) {
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target ? target : box, key);
}

// Clicks every button whose text matches; when no text matches, nothing happens.
void BoxAnswerer::Click(QMessageBox* box, const QString& buttonText) {
    for (QAbstractButton* button : box->buttons())
        if (button->text() == buttonText) button->click();
}

// handled_ holds QPointers, which turn null when their box is destroyed, so a later box at the
// same address is not mistaken for a handled one.
void BoxAnswerer::Poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    for (const auto& done : handled_)
        if (done == box) return;
    // Wait for the box to take the keyboard (a few ticks at most).
    if (QApplication::activeWindow() != box && ++waited_ < 50) return;
    waited_ = 0;
    handled_.emplace_back(box);
    SeenBox seen;
    seen.caption = box->windowTitle();
    seen.text = box->text();
    seen.icon = box->icon();
    for (QAbstractButton* button : box->buttons())
        seen.buttons << button->text();
    if (box->defaultButton()) seen.defaultButton = box->defaultButton()->text();
    if (box->escapeButton()) seen.escapeButton = box->escapeButton()->text();
    seen.modality = box->windowModality();
    seen.windowIcon = box->windowIcon();
    seen_.push_back(seen);
    // The callback may close and delete the box; the guard skips the fallback click in that case.
    QPointer<QMessageBox> alive = box;
    answer_(box);
    if (alive && alive->isVisible()) alive->buttons().first()->click();
}

// Checks done() before each round of events, so a condition already true returns at once; each
// round runs events for at most 10 ms.
bool WaitUntil(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > 5000) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}
