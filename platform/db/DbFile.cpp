/*
 * Opens and checks an SQLite database file and turns SQLite result codes into messages that name
 * the file. The constructor opens and probes the file, records its device and inode for later
 * identity checks, and on any failure closes the handle again before raising. Statements are
 * prepared into owning pointers that finalize themselves; Execute runs them and resets them
 * afterwards. ProviderText is the one place where a result code becomes text, so every raise here
 * goes through it.
 */
#include "DbFile.h"

#include "../rtl/Exceptions.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFileInfo>
#include <cstring>

void TStatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

namespace {

QString ProviderText(sqlite3* db, int rc, const QString& path) {
    // Extended codes are switched on once the file is open, so the low byte gives the primary
    // code. SQLITE_READONLY_DIRECTORY lands in the SQLITE_READONLY case and is then told apart
    // there by the full code.
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return QStringLiteral("Could not use '%1'; file already in use by another program.")
                .arg(path);
        case SQLITE_NOTADB:
            return QStringLiteral("Unrecognized database format '%1'.").arg(path);
        case SQLITE_CANTOPEN: {
            // The operating system's errno behind the failed open, when there is a handle to ask;
            // zero falls back to a generic reason.
            const int error = db ? sqlite3_system_errno(db) : 0;
            const QString reason = error ? QString::fromLocal8Bit(std::strerror(error))
                                         : QStringLiteral("unable to open the file");
            return QStringLiteral("Cannot open the database file '%1': %2.").arg(path, reason);
        }
        case SQLITE_READONLY:
            // The folder refuses the journal that a write needs: the file itself is fine.
            if (rc == SQLITE_READONLY_DIRECTORY)
                return QStringLiteral("Cannot update '%1'; the folder '%2' does not allow writing.")
                    .arg(path, QFileInfo(path).absolutePath());
            return QStringLiteral("Cannot update '%1'; the database file is read-only.").arg(path);
        case SQLITE_CORRUPT:
            return QStringLiteral("The database file '%1' is damaged.").arg(path);
        default:
            break;
    }
    // SQLite's own words ("no such table: ...", "disk I/O error"), and the file they concern.
    const QString text = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    return QStringLiteral("%1 (in '%2').").arg(text, path);
}

}  // namespace

TDbFile::TDbFile(const QString& path) : path_(path) {
    if (!QFileInfo::exists(path))
        throw EOleException(QStringLiteral("Could not find file '%1'.").arg(path));
    const QByteArray name = path.toUtf8();
    // Opened without the create flag, so a path that vanished since the existence check fails
    // instead of producing an empty file.
    int rc = sqlite3_open_v2(name.constData(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        // Other programs share the file: a lock they hold is waited for, briefly.
        sqlite3_busy_timeout(db_, BusyTimeoutMs);
        // SQLite reads lazily; reading the schema now makes a file that cannot be read, is
        // held exclusively or is no database fail at open.
        rc = sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        const QString message = ProviderText(db_, rc, path);
        // The message is built before closing because it reads from the handle. A failed open can
        // still leave a handle, and it is closed here.
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw EOleException(message);
    }
    struct stat info {};
    // Device and inode are what StillAtPath compares later; if stat fails here they stay zero.
    if (::stat(name.constData(), &info) == 0) {
        device_ = info.st_dev;
        inode_ = info.st_ino;
    }
}

bool TDbFile::StillAtPath() const {
    struct stat info {};
    // Both device and inode must match. A file copied back over the path gets a new inode even
    // when its contents are equal.
    return ::stat(path_.toUtf8().constData(), &info) == 0 && info.st_dev == device_ &&
           info.st_ino == inode_;
}

bool TDbFile::WritableAgain() const {
    // True only when SQLite holds the main database read-only and the effective user can now write
    // the file.
    return sqlite3_db_readonly(db_, "main") == 1 &&
           ::faccessat(AT_FDCWD, path_.toUtf8().constData(), W_OK, AT_EACCESS) == 0;
}

void TDbFile::CheckStillAtPath() const {
    if (!StillAtPath())
        throw EOleException(
            QStringLiteral("The database file '%1' was moved, replaced or deleted while in use; "
                           "nothing was stored.")
                .arg(path_));
}

TDbFile::~TDbFile() {
    // Statements still held elsewhere keep the handle alive until they are finalized.
    sqlite3_close_v2(db_);
}

TStatement TDbFile::TryPrepare(const QString& sql, QString* error) const {
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    const int rc = sqlite3_prepare_v2(db_, text.constData(), static_cast<int>(text.size()),
                                      &statement, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(statement);
        if (error) *error = ProviderText(db_, rc, path_);
        // SQLite prepares blank text successfully but yields no statement. In that case this
        // returns null with error left untouched, and Prepare recognises the case by the empty
        // message.
        return TStatement();
    }
    return TStatement(statement);
}

TStatement TDbFile::Prepare(const QString& sql) const {
    QString error;
    TStatement statement = TryPrepare(sql, &error);
    if (!statement) {
        // A text without a statement (blanks, a comment) prepares to nothing.
        if (error.isEmpty()) error = QStringLiteral("Command text was not set for the command.");
        throw EOleException(error);
    }
    return statement;
}

void TDbFile::Fail(int rc) const {
    throw EOleException(ProviderText(db_, rc, path_));
}

void TDbFile::Execute(sqlite3_stmt* statement) const {
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        const QString message = ProviderText(db_, rc, path_);
        // The message is built before the reset so that it reports the step's failure. Resetting
        // on both paths leaves the statement ready to run again with new bindings.
        sqlite3_reset(statement);
        throw EOleException(message);
    }
    sqlite3_reset(statement);
}
