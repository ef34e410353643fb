// The system's alert sound.
#pragma once

#include "WinTypes.h"

// Rings the desktop's bell, whatever sound 'type' names (one bell for every kind).
// Silent without a Qt application object or where the display has no bell.
BOOL MessageBeep(UINT type);
