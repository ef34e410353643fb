// A fresh application object for each test.
#pragma once

#include "vcl/Application.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QTimer>

// Terminate ends every loop that starts after it, as the platform's quit message ends the
// modal loops of a program that is ending; the loop's start clears that for the next test.
inline void ClearTerminate() {
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

class VclTest : public testing::Test {
protected:
    void SetUp() override { new TApplication(nullptr); }
    void TearDown() override {
        delete Application;
        ClearTerminate();
    }
};
