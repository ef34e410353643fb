/*
 * Turns a store attempt into text the tests compare. ErrorRaisedBy catches an Exception as class
 * and message, ErrorOf gives the expected text for each Outcome, ExpectBoxesOf checks the boxes
 * shown, and Minute builds the expected Data.
 */
#include "StoreCheckOutcome.h"

#include "rtl/DateTime.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <stdexcept>

QString PostError(TDataSet& dataSet) {
    return ErrorRaisedBy([&] { dataSet.Post(); });
}

QString ErrorRaisedBy(const std::function<void()>& action) {
    // Only Exception and its subclasses are caught; anything else passes through to the test.
    try {
        action();
        return QString();
    } catch (const Exception& error) {
        return error.ClassName() + QStringLiteral(": ") + error.Message();
    }
}

QString ErrorOf(const Expect& expect) {
    switch (expect.outcome) {
        case Outcome::Invalid:
            return QStringLiteral("EAbort: Operation aborted");
        case Outcome::NotConvertible:
            return QStringLiteral("EConvertError: '%1' is not a valid date and time")
                .arg(QString::fromUtf8(expect.text));
        // Stored and AsEntry both expect no error.
        default:
            return QString();
    }
}

void ExpectBoxesOf(const Expect& expect, const std::vector<SeenBox>& seen) {
    if (expect.outcome != Outcome::Invalid) {
        // The streamed message is built only when the check fails, so front() is read only when a
        // box was seen.
        EXPECT_TRUE(seen.empty()) << seen.front().text.toStdString();
        return;
    }
    // ASSERT_EQ leaves the function on failure, so seen[0] is never read from an empty list.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, QStringLiteral("Pravena - Alerta"));
    EXPECT_EQ(seen[0].text, QStringLiteral("A hora informada é inválida"));
    EXPECT_EQ(seen[0].icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen[0].buttons, QStringList{QStringLiteral("OK")});
    EXPECT_EQ(seen[0].modality, Qt::ApplicationModal);
}

TDateTime Minute(const char* iso) {
    int year = 0, month = 0, day = 0, hour = 0, min = 0;
    // All five fields are required, and the seconds are always 0.
    if (std::sscanf(iso, "%d-%d-%d %d:%d", &year, &month, &day, &hour, &min) != 5)
        throw std::invalid_argument(iso);
    return EncodeDate(year, month, day) + EncodeTime(hour, min, 0, 0);
}
