// Runs the tests inside a Qt application on the offscreen platform, with the program's
// application object and title, which the message dialogs take as their caption.
#include "GuiTestEnvironment.h"
#include "vcl/Application.h"

#include <gtest/gtest.h>
#include <QApplication>

int main(int argc, char** argv) {
    const auto runtime = PrepareGuiTestEnvironment();
    QApplication app(argc, argv);
    TApplication application(nullptr);
    application.SetTitle(QStringLiteral("Pravena - Alerta"));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
