// Runs the tests inside a Qt application on the offscreen platform, with the program's
// application object and title, which the message dialogs take as their caption.
#include "vcl/Application.h"

#include <gtest/gtest.h>
#include <QApplication>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TApplication application(nullptr);
    application.SetTitle(QStringLiteral("Pravena - Alerta"));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
