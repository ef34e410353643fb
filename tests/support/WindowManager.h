// What a window manager does that the offscreen platform does not.
#pragma once

class QWidget;

// A window manager focuses the window under a modal box when the box closes. When the box's
// answer has hidden that window meanwhile (the close notice), the focus-in comes for a
// hidden window, and Qt activates it. Offscreen this does the same; on a window system the
// window manager's own focus-in is waited for a moment (it may come or not).
void LateFocusIn(QWidget* window);
