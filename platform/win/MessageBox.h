// The Windows message box, shown with Qt's message box and the buttons of Qt's style.
#pragma once

#include "WinTypes.h"

// Shows 'text' (UTF-8, wrapped when long) under 'caption' (exactly as given), with the
// buttons, icon and default button that 'flags' choose (MB_OK or MB_YESNO; MB_ICON*;
// MB_DEFBUTTON1 or 2), and returns the answer: IDOK, IDYES or IDNO; 0 for buttons other
// than those. Enter presses the default button. Esc, like closing the window, answers
// an OK box with IDOK and does nothing in a Yes/No box, which has no Cancel button.
// With an owner the box blocks that window only; without one, every window of the
// application. It is centred on the screen unless its owner is visible.
int MessageBoxA(HWND owner, const char* text, const char* caption, UINT flags);
