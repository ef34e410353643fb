// The connection to the display while the program starts. Qt's platform plugin ends the
// process with a core when it cannot reach its display (a fatal message when there is
// none, a crash when the X server goes away while it connects). Here a display that cannot
// be reached, or is lost, before the program's loop runs ends the process with exit code 1
// after one line on stderr: the program's name and what went wrong.
#pragma once

class QApplication;

// Constructs the QApplication. When the platform cannot start (no display named, no
// server there) or loses its X server while it connects, the process ends here. What the
// platform writes to stderr meanwhile is held back and written once it has connected.
QApplication* ConnectDisplay(int& argc, char** argv);

// True when the process holds a connection to an X server (its socket .X11-unix/X<n>, or
// TCP port 6000 + n) that the server has closed. Safe in a signal handler.
bool DisplayLost();

// Ends the process with exit code 1 after the line "<program>: lost the connection to
// display <name> while starting". Safe in a signal handler.
[[noreturn]] void ExitDisplayLost();
