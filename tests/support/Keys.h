// Keys as a user types them, to the widget that has the keyboard focus.
#pragma once

#include <QString>
#include <Qt>

// Each character as a key press and release: ASCII through its key, any other character as
// the text of a key (QTest knows the keys of ASCII only), a surrogate pair as one key.
void TypeText(const QString& text);
void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
