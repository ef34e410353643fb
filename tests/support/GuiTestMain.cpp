// Runs the tests inside a Qt application, in the environment of GuiTestEnvironment.h.
#include "GuiTestEnvironment.h"

#include <gtest/gtest.h>
#include <QApplication>

int main(int argc, char** argv) {
    const auto runtime = PrepareGuiTestEnvironment();
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
