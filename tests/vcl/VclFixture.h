// A fresh application object for each test.
#pragma once

#include "vcl/Application.h"

#include <gtest/gtest.h>

class VclTest : public testing::Test {
protected:
    void SetUp() override { new TApplication(nullptr); }
    void TearDown() override { delete Application; }
};
