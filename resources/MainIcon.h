// The program's icon: the tray icon's and the windows' picture, at 16, 32 and 48 pixels.
#pragma once

#include <QIcon>

QIcon MainIcon();
