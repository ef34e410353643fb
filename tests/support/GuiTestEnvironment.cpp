/*
 * Must run before QApplication is built; an existing QT_QPA_PLATFORM or XDG_RUNTIME_DIR is kept,
 * but the session bus is always disabled.
 */
#include "GuiTestEnvironment.h"

#include <QtGlobal>

std::unique_ptr<QTemporaryDir> PrepareGuiTestEnvironment() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    auto runtime = std::make_unique<QTemporaryDir>();
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", runtime->path().toUtf8());
    return runtime;
}
