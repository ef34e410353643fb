/*
 * Offscreen, the window is activated directly; elsewhere the code polls for up to one second for
 * the window system's focus-in and returns quietly if it never arrives.
 */
#include "WindowManager.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>

void LateFocusIn(QWidget* window) {
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        // What the platform's focus-in for the window leads to.
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        QApplication::setActiveWindow(window);
        QT_WARNING_POP
        return;
    }
    QElapsedTimer clock;
    clock.start();
    while (QApplication::activeWindow() != window && clock.elapsed() < 1000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}
