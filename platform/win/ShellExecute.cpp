/*
 * Opens a document with xdg-open in a detached process, after mapping a Windows drive path to its
 * file, and returns at once. Starting the opener counts as success whatever it later does with the
 * file.
 */
#include "ShellExecute.h"

#include "DrivePath.h"

#include <QProcess>
#include <QRegularExpression>
#include <cstring>

namespace {

// Any value above 32 reports success to callers.
constexpr HINSTANCE kStarted = 42;

bool IsDrivePath(const QString& file) {
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    return drive.match(file).hasMatch();
}

}  // namespace

HINSTANCE ShellExecuteA(HWND owner, const char* verb, const char* file, const char* parameters,
                        const char* directory, int show) {
    try {
        // A null or empty verb counts as "open".
        if (verb != nullptr && verb[0] != '\0' && std::strcmp(verb, "open") != 0)
            return SE_ERR_NOASSOC;
        if (file == nullptr || file[0] == '\0') return SE_ERR_FNF;
        QString target = QString::fromUtf8(file);
        if (IsDrivePath(target)) {
            target = MapWindowsPath(target);
            if (target.isEmpty()) return SE_ERR_FNF;
        } else if (target.startsWith(QLatin1Char('-'))) {
            // "-x" becomes "./-x".
            target.prepend(QStringLiteral("./"));  // a file, not one of the opener's options
        }
        return QProcess::startDetached(QStringLiteral("xdg-open"), {target}) ? kStarted
                                                                             : SE_ERR_NOASSOC;
    } catch (...) {
        // Any exception, such as a failed allocation, gives SE_ERR_OOM, whose value is 0.
        return SE_ERR_OOM;
    }
}
