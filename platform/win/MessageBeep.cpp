/*
 * Beeps only when a widget application exists; always returns TRUE.
 */
#include "MessageBeep.h"

#include <QApplication>

BOOL MessageBeep(UINT type) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) QApplication::beep();
    return TRUE;
}
