/*
 * Each TestDatabase call opens its own sqlite3 connection to the file, runs SQL through
 * sqlite3_exec and closes it again, so no connection state carries between calls. SQLite errors
 * become std::runtime_error carrying SQLite's message. TestDatabase builds the file and applies
 * the schema when constructed; RawConnection keeps one connection open for as long as it lives.
 */
#include "DbTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <QFile>
#include <QStringList>
#include <stdexcept>

namespace {

// sqlite3_exec runs every statement in the text. The row callback is passed only when rows are
// wanted, and it joins each row's columns with '|', writing NULL as "null". Returning 0 lets the
// query go on.
void Run(sqlite3* db, const QString& sql, QStringList* rows = nullptr) {
    char* error = nullptr;
    const auto collect = [](void* out, int count, char** values, char**) {
        QStringList columns;
        for (int i = 0; i < count; ++i)
            columns << (values[i] ? QString::fromUtf8(values[i]) : QStringLiteral("null"));
        static_cast<QStringList*>(out)->append(columns.join(QLatin1Char('|')));
        return 0;
    };
    // The lambda captures nothing, so unary + turns it into the plain function pointer that
    // sqlite3_exec takes.
    const int rc =
        sqlite3_exec(db, sql.toUtf8().constData(), rows ? +collect : nullptr, rows, &error);
    if (rc != SQLITE_OK) {
        // Uses SQLite's own error text when it gives one, otherwise the generic text for the code.
        const std::string message = error ? error : sqlite3_errstr(rc);
        sqlite3_free(error);
        throw std::runtime_error(message);
    }
}

// sqlite3_open_v2 can return a handle even when it fails, so it is closed before throwing.
sqlite3* OpenFile(const QString& path, int flags) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + path.toStdString());
    }
    // A connection that finds the file locked retries for up to five seconds instead of failing at
    // once, which matters while a RawConnection holds a lock.
    sqlite3_busy_timeout(db, 5000);
    return db;
}

}  // namespace

QString ProgramSchema() {
    QFile file(QStringLiteral(AGENDA_SCHEMA_SQL));
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("schema not found");
    return QString::fromUtf8(file.readAll());
}

TestDatabase::TestDatabase() : TestDatabase(ProgramSchema()) {}

// Only this constructor passes the create flag; later connections open read-write without it, so a
// missing file makes them fail rather than start a new, empty one.
TestDatabase::TestDatabase(const QString& schema) {
    if (!folder_.isValid()) throw std::runtime_error("no temporary folder");
    folderPath_ = folder_.path();
    path_ = folderPath_ + QStringLiteral("/dados_agenda.mdb");
    sqlite3* db = OpenFile(path_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    Run(db, schema);
    sqlite3_close(db);
}

// The connection is closed on both the error path and the normal path.
void TestDatabase::Exec(const QString& sql) const {
    sqlite3* db = OpenFile(path_, SQLITE_OPEN_READWRITE);
    try {
        Run(db, sql);
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    sqlite3_close(db);
}

QString TestDatabase::Query(const QString& sql) const {
    sqlite3* db = OpenFile(path_, SQLITE_OPEN_READWRITE);
    QStringList rows;
    try {
        Run(db, sql, &rows);
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    sqlite3_close(db);
    // For example, two rows give "a|b; c|d", and no rows give an empty string.
    return rows.join(QStringLiteral("; "));
}

QString TestDatabase::Appointments() const {
    return Query(QStringLiteral(
        "SELECT Cod_evento, Data, Hora, Obs, ativado FROM agenda_pessoal ORDER BY Cod_evento"));
}

// If OpenFile throws, the object is never built, so the destructor never closes a null handle.
RawConnection::RawConnection(const QString& path) : db_(OpenFile(path, SQLITE_OPEN_READWRITE)) {}

RawConnection::~RawConnection() {
    sqlite3_close(db_);
}

void RawConnection::Exec(const QString& sql) {
    Run(db_, sql);
}
