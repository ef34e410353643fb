// The database file behind a connection: an existing SQLite 3 file, opened for reading
// and writing (read-only when the file is write-protected) and shared with other
// programs. Other programs write its schema too, so the schema is not trusted: no view
// or trigger in it may call a function that has side effects, and nothing sent through
// the connection can corrupt it (SQLite's defensive mode). Every failure is an
// EOleException with a message that names the file. Internal to the db library.
#pragma once

#include <QString>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

struct TStatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
};
using TStatement = std::unique_ptr<sqlite3_stmt, TStatementFinalizer>;

class TDbFile {
public:
    // How long a statement waits for a lock that another program holds before it fails.
    static constexpr int BusyTimeoutMs = 3000;

    // Opens the file at path; never creates it. A missing, unreadable or locked file, or one
    // that is no database, fails here rather than at the first query.
    explicit TDbFile(const QString& path);
    ~TDbFile();
    TDbFile(const TDbFile&) = delete;
    TDbFile& operator=(const TDbFile&) = delete;

    sqlite3* Handle() const { return db_; }
    const QString& Path() const { return path_; }
    // Whether the path still names the file that was opened. A file moved, deleted or
    // replaced (a backup put back) while open stays readable through the old handle, but
    // what is written there is lost: a store opens the file at the path anew
    // (TADOConnection::OpenForWrite).
    bool StillAtPath() const;
    // Raises when the file is no longer at its path, before anything is written.
    void CheckStillAtPath() const;
    // Whether the file was opened read-only (it was write-protected then) and may now be
    // written: only a new opening writes it.
    bool WritableAgain() const;

    // Prepares one statement; a failure raises.
    TStatement Prepare(const QString& sql) const;
    // Like Prepare, but returns null with the database's message instead of raising.
    TStatement TryPrepare(const QString& sql, QString* error = nullptr) const;
    // Raises the error that the result code rc of the last call stands for.
    [[noreturn]] void Fail(int rc) const;
    // Runs a statement that returns no rows, with the values bound already, and resets it.
    void Execute(sqlite3_stmt* statement) const;

private:
    QString path_;
    sqlite3* db_ = nullptr;
    unsigned long long device_ = 0;
    unsigned long long inode_ = 0;
};
