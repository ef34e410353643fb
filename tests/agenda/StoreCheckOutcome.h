// What a store asked of a row should end in, and how the tests see it: the error the
// store raised (if any) and the message boxes shown while it ran.
#pragma once

#include "BoxAnswerer.h"
#include "db/DataSet.h"
#include "rtl/DateTime.h"

#include <functional>
#include <vector>

enum class Outcome {
    AsEntry,         // (consultation only) as in the entry window
    Stored,          // the row is written
    Invalid,         // the message, then the silent abort
    NotConvertible,  // the conversion error
};

struct Expect {
    Outcome outcome = Outcome::AsEntry;
    const char* text = nullptr;  // Stored: Data as "yyyy-mm-dd hh:mm"; else the composed text
};

constexpr Expect Stored(const char* data) {
    return {Outcome::Stored, data};
}
constexpr Expect Invalid() {
    return {Outcome::Invalid, nullptr};
}
constexpr Expect NotConvertible(const char* composed) {
    return {Outcome::NotConvertible, composed};
}

// Runs the action; "" when it returned, else "<class>: <message>" of what it raised.
QString ErrorRaisedBy(const std::function<void()>& action);
// Asks the dataset to store its row.
QString PostError(TDataSet& dataSet);
// What PostError gives for that outcome.
QString ErrorOf(const Expect& expect);
// Only a refused time shows anything while the store runs: the plain message dialog.
void ExpectBoxesOf(const Expect& expect, const std::vector<SeenBox>& seen);
// "yyyy-mm-dd hh:mm" as a date-time, the way the poll's minute value is made.
TDateTime Minute(const char* iso);
