/*
 * Each key goes to whichever widget has the focus at that moment, so a focus change partway
 * through a text redirects the remaining keys.
 */
#include "Keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

void TypeText(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // QTest fills in the key code and text for ASCII; other characters get key code 0 with
        // only the text set.
        if (c.unicode() < 0x80) {
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
            continue;
        }
        // A character beyond the first 65536 (an emoji) comes as one key with both halves
        // of its surrogate pair.
        const bool pair =
            c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const QString character = text.mid(i, pair ? 2 : 1);
        // Skips the low half so it is not sent again as a key of its own.
        if (pair) ++i;
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, character);
        QApplication::sendEvent(QApplication::focusWidget(), &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, character);
        QApplication::sendEvent(QApplication::focusWidget(), &release);
    }
}

void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}
