// Database files for the tests: a fresh file made from the program's schema (or from a
// schema of the test's own) in a temporary folder, and plain SQLite access to it from
// outside the data-access layer, as another program would have.
#pragma once

#include <QString>
#include <QTemporaryDir>

struct sqlite3;

class TestDatabase {
public:
    // A file with the program's schema (database/agenda_pessoal.sql).
    TestDatabase();
    // A file made from this SQL instead.
    explicit TestDatabase(const QString& schema);

    const QString& Path() const { return path_; }
    const QString& Folder() const { return folderPath_; }
    // Runs SQL on a connection of its own, as another program would.
    void Exec(const QString& sql) const;
    // The rows of a query, columns joined by "|", rows by "; ", NULL as "null".
    QString Query(const QString& sql) const;
    // The appointment table, ordered by Cod_evento.
    QString Appointments() const;

private:
    QTemporaryDir folder_;
    QString folderPath_;
    QString path_;
};

// A connection from outside the layer that stays open (to hold locks).
class RawConnection {
public:
    explicit RawConnection(const QString& path);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;
    void Exec(const QString& sql);

private:
    sqlite3* db_ = nullptr;
};

QString ProgramSchema();
