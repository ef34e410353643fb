/*
 * Keeps each message with a UTF-8 copy for what(), and raises the silent abort.
 */
#include "Exceptions.h"

Exception::Exception(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}

void Abort() {
    throw EAbort(QStringLiteral("Operation aborted"));
}
