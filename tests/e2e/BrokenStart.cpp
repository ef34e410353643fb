// The program as it ships, but with the alert window's form resource broken, so that
// start-up fails after the data module and the main window (with its tray icon) exist.
// Built for the end-to-end tests only.
#include "monitor/Tolmeras.h"

#include <QtGlobal>

int main(int argc, char** argv) {
    // The program's own form resources give way to this program's (broken_forms).
    Q_CLEANUP_RESOURCE(monitor_forms);
    return Tolmeras(argc > 0 ? argv[0] : nullptr);
}
