/*
 * Turns Windows drive paths into paths under per-drive folders. DriveFolder takes $DRIVE_X, else
 * drive_x under the XDG data folder, and trims trailing slashes. MapWindowsPath checks the drive
 * prefix, splits the rest on either slash, resolves "." and ".." by the text alone, and joins what
 * remains under the drive's folder.
 */
#include "DrivePath.h"

#include <QDir>
#include <QStringList>

namespace {

bool IsDriveLetter(QChar c) {
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

bool IsSlash(QChar c) {
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
}

// Empty and unset are the same, as the shell's ${VAR:-default} has it.
QString EnvOr(const char* name, const QString& fallback) {
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? fallback : value;
}

}  // namespace

QString DriveFolder(QChar letter) {
    const QString lower = letter.toLower();
    // The variable uses the upper-case letter and the folder the lower-case one: 'c' gives DRIVE_C
    // and drive_c.
    const QString variable = QStringLiteral("DRIVE_") + letter.toUpper();
    const QString dataHome =
        EnvOr("XDG_DATA_HOME", QDir::homePath() + QStringLiteral("/.local/share"));
    QString folder =
        EnvOr(variable.toLatin1().constData(), dataHome + QStringLiteral("/drive_") + lower);
    // A trailing slash would double up when a path is appended; "/" itself stays.
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

QString MapWindowsPath(const QString& windowsPath) {
    if (windowsPath.size() < 2 || !IsDriveLetter(windowsPath[0]) ||
        windowsPath[1] != QLatin1Char(':'))
        return {};
    // A bare "C:" passes and maps to the drive's root.
    if (windowsPath.size() > 2 && !IsSlash(windowsPath[2])) return {};  // "C:x" is relative
    if (windowsPath.contains(QChar(0))) return {};

    QStringList parts;
    const QStringList written = windowsPath.mid(2)
                                    .replace(QLatin1Char('\\'), QLatin1Char('/'))
                                    .split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : written) {
        if (part == QLatin1String(".")) continue;
        if (part == QLatin1String("..")) {
            // "C:\..\x" returns empty, while "C:\a\..\x" gives "x".
            if (parts.isEmpty()) return {};  // would leave the drive
            parts.removeLast();
            continue;
        }
        parts.append(part);
    }

    const QString root = DriveFolder(windowsPath[0]);
    if (parts.isEmpty()) return root;
    // A root of "/" yields "/a" rather than "//a"; "C:\Users\.\x\..\f.txt" gives "<drive
    // folder>/Users/f.txt".
    return (root == QLatin1String("/") ? QString() : root) + QLatin1Char('/') +
           parts.join(QLatin1Char('/'));
}
