// Runs the tests inside a Qt application on the offscreen platform, with the program's
// application object and title, which the message dialogs take as their caption.
#include "vcl/Application.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QTemporaryDir>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    QApplication app(argc, argv);
    TApplication application(nullptr);
    application.SetTitle(QStringLiteral("Pravena - Alerta"));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
