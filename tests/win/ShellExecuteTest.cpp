/*
 * Tests ShellExecuteA, which hands a file or URL to the xdg-open found on PATH. The fixture puts a
 * fake xdg-open first on PATH. It records its argument vector through a rename, so OpenerArguments
 * sees either no record or a complete one, and the tests compare exactly what the opener received.
 * DRIVE_C names a "c" folder inside the test folder, and the naming test expects "C:\" paths to
 * land there. The tests check that each file arrives as the only argument, how Windows-style names
 * become paths, and that failures return 32 or less.
 */
#include "EnvironmentGuard.h"
#include "win/ShellExecute.h"

#include <gtest/gtest.h>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

namespace {

// A fake xdg-open, first on PATH, that writes its arguments (NUL-terminated, after their
// count) to a file, so a test sees exactly what it was given.
class ShellExecuteTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        QFile script(dir_.filePath(QStringLiteral("xdg-open")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The script writes the count, then each argument, NUL-terminated, to "log.part", and mv
        // renames it into place. A rename within one folder is atomic, so the poller never reads a
        // half-written record.
        script.write(
            "#!/bin/sh\n"
            "log=\"$FAKE_OPEN_LOG\"\n"
            "printf '%s\\0' \"$#\" \"$@\" > \"$log.part\"\n"
            "mv \"$log.part\" \"$log\"\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // /usr/bin and /bin stay on PATH so the script's mv and /bin/sh are still found.
        env_.Set("PATH",
                 (dir_.path() + QStringLiteral(":/usr/bin:/bin")).toLocal8Bit().constData());
        env_.Set("FAKE_OPEN_LOG", log().toLocal8Bit().constData());
        env_.Set("DRIVE_C", dir_.filePath(QStringLiteral("c")).toLocal8Bit().constData());
    }

    QString log() const { return dir_.filePath(QStringLiteral("argv")); }

    // The arguments the fake opener was started with; empty if it did not run.
    QList<QByteArray> OpenerArguments() {
        // Polls for up to 30 seconds in 20 ms steps, since the opener may run after ShellExecuteA
        // returns. The record is removed after reading, so the next call in the same test waits
        // for a fresh one.
        QDeadlineTimer deadline(30000);
        while (!QFile::exists(log()) && !deadline.hasExpired())
            QThread::msleep(20);
        QFile file(log());
        if (!file.open(QIODevice::ReadOnly)) return {};
        // For the single argument "x" the log holds "1\0x\0". split gives ["1", "x", ""],
        // removeLast drops the empty tail, and mid(1) drops the count, leaving ["x"].
        QList<QByteArray> fields = file.readAll().split('\0');
        fields.removeLast();  // after the last terminator
        file.close();
        file.remove();
        return fields.mid(1);
    }

    QTemporaryDir dir_;
    EnvironmentGuard env_;
};

TEST_F(ShellExecuteTest, FileIsTheOpenersOnlyArgumentUntouchedByAnyShell) {
    // Each file holds shell syntax that would run touch and create "pwned" if any shell parsed it.
    // The check after the loop proves none did.
    const QByteArray pwned = dir_.filePath(QStringLiteral("pwned")).toLocal8Bit();
    const QByteArray kFiles[] = {
        "http://www.exemplo.com.br/agenda?a=1&b=2",
        "http://x/;touch " + pwned,
        "$(touch " + pwned + ")",
        "`touch " + pwned + "`",
        "a b 'c' \"d\" | touch " + pwned + " > x < y * ? ~ # \\ \n!",
        "http://exemplo.com.br/ação",
    };
    for (const QByteArray& file : kFiles) {
        // Following the Windows convention, ShellExecute reports success as a value above 32.
        EXPECT_GT(
            ShellExecuteA(nullptr, nullptr, file.constData(), nullptr, nullptr, SW_SHOWNORMAL), 32)
            << file.constData();
        EXPECT_EQ(OpenerArguments(), QList<QByteArray>{file}) << file.constData();
    }
    EXPECT_FALSE(QFile::exists(QString::fromLocal8Bit(pwned)));
}

TEST_F(ShellExecuteTest, NamesAreMadeIntoFilesForTheOpener) {
    struct NameCase {
        const char* file;
        QString expected;
    };
    // A "C:\" path becomes a slash path under DRIVE_C. "-h" gets "./" so the opener takes it as a
    // file. A plain relative name passes unchanged.
    const NameCase kCases[] = {
        {"C:\\Meus Documentos\\agenda.txt",
         dir_.filePath(QStringLiteral("c/Meus Documentos/agenda.txt"))},
        {"-h", QStringLiteral("./-h")},  // a file, not the opener's option
        {"notas.txt", QStringLiteral("notas.txt")},
    };
    for (const NameCase& c : kCases) {
        EXPECT_GT(ShellExecuteA(nullptr, "open", c.file, nullptr, nullptr, SW_SHOWNORMAL), 32)
            << c.file;
        EXPECT_EQ(OpenerArguments(), QList<QByteArray>{c.expected.toLocal8Bit()}) << c.file;
    }
}

TEST_F(ShellExecuteTest, FailuresAreReportedAsSmallNumbers) {
    struct FailureCase {
        const char* verb;
        const char* file;
    };
    // A null or empty file, the verb "print", a "C:" path climbing above the drive with "..", and
    // a drive-relative "C:" name must each fail before the opener is run.
    const FailureCase kCases[] = {
        {nullptr, nullptr},          {nullptr, ""},
        {"print", "notas.txt"},      {nullptr, "C:\\..\\segredo.txt"},
        {nullptr, "C:relativo.txt"},
    };
    for (const FailureCase& c : kCases) {
        EXPECT_LE(ShellExecuteA(nullptr, c.verb, c.file, nullptr, nullptr, SW_SHOWNORMAL), 32)
            << (c.file ? c.file : "(null)");
    }
    EXPECT_FALSE(QFile::exists(log()));  // none of them reached the opener
}

TEST_F(ShellExecuteTest, MissingOpenerIsAFailure) {
    // PATH holds only a folder that does not exist, so no xdg-open can be found.
    env_.Set("PATH", dir_.filePath(QStringLiteral("empty")).toLocal8Bit().constData());
    EXPECT_LE(ShellExecuteA(nullptr, nullptr, "http://x", nullptr, nullptr, SW_SHOWNORMAL), 32);
}

}  // namespace
