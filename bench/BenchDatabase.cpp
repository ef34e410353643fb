/*
 * Builds benchmark database files with SQLite directly and reads back how SQLite runs statements.
 * TBenchDatabase creates the schema in a side file and inserts every row through one prepared
 * statement inside a single transaction. On Finish it commits and renames the file into place, so
 * Add, AddFiller and AddSpread must all come before Finish. QueryPlan and LookupPlan ask SQLite
 * for a statement's plan on a finished file. TStatementLog records the SQL a program connection
 * actually runs, so a benchmark can check which statements use an index.
 */
#include "BenchDatabase.h"

#include "db/ADOConnection.h"
#include "db/DbFile.h"
#include "rtl/DateTimeText.h"

#include <sqlite3.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <stdexcept>

// A leftover .part from an interrupted build is deleted first. The schema runs before BEGIN, so
// all rows added later share one transaction that only Finish commits.
TBenchDatabase::TBenchDatabase(const QString& path)
    : path_(path), building_(path + QStringLiteral(".part")) {
    QFile schema(QStringLiteral(AGENDA_SCHEMA_SQL));
    if (!schema.open(QIODevice::ReadOnly)) throw std::runtime_error("schema not found");
    QDir().mkpath(QFileInfo(path).path());
    QFile::remove(building_);
    Check(sqlite3_open_v2(building_.toUtf8().constData(), &db_,
                          SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr));
    Exec(schema.readAll().constData());
    Exec("BEGIN");
    Check(sqlite3_prepare_v2(db_,
                             "INSERT INTO agenda_pessoal (Data, Hora, Obs, ativado) "
                             "VALUES (?, ?, ?, ?)",
                             -1, &insert_, nullptr));
}

TBenchDatabase::~TBenchDatabase() {
    sqlite3_finalize(insert_);
    sqlite3_close(db_);
}

void TBenchDatabase::DropDataIndex() {
    Exec("DROP INDEX agenda_pessoal_Data");
}

// SQLite copies the time text (TRANSIENT), but obs is bound as STATIC, so it must stay valid until
// the step; the literals passed here do.
void TBenchDatabase::Add(TDateTime data, const QString& hora, const char* obs, bool active) {
    const QByteArray horaText = hora.toLatin1();
    sqlite3_bind_double(insert_, 1, data);
    sqlite3_bind_text(insert_, 2, horaText.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert_, 3, obs, -1, SQLITE_STATIC);
    sqlite3_bind_int(insert_, 4, active ? 1 : 0);
    Check(sqlite3_step(insert_));
    sqlite3_reset(insert_);
}

void TBenchDatabase::AddFiller(int count) {
    // Every tenth row (i = 0, 10, 20 and so on) gets ativado 0, and all rows share the Hora text
    // 10:30.
    constexpr TDateTime kStart = 36526;  // 1 January 2000
    for (int i = 0; i < count; ++i)
        Add(kStart + i / MinsPerDay, QStringLiteral("10:30"), "compromisso de teste", i % 10 != 0);
}

void TBenchDatabase::AddSpread(int count, TDateTime first, TDateTime last,
                               const std::vector<TDateTime>& freeDays) {
    // For example, first 0, last 3650 and count 1000 give a step of 3.65 days. A slot is skipped
    // when its day is free, or when it falls exactly at the midnight ending a free day. The slot
    // still advances on a skip, so with skips the last rows land beyond last.
    const double step = (last - first) / count;
    const auto taken = [&freeDays](TDateTime data) {
        return std::any_of(freeDays.begin(), freeDays.end(), [data](TDateTime day) {
            return std::floor(data) == day || data == day + 1;
        });
    };
    for (int added = 0, slot = 0; added < count; ++slot) {
        const TDateTime data = first + slot * step;
        if (taken(data)) continue;
        Add(data, FormatDateTime(QStringLiteral("hh:nn"), data), "compromisso de teste",
            added % 10 != 0);
        ++added;
    }
}

// The statement is finalized and both handles nulled before commit and close, so the destructor's
// repeat calls get null, which SQLite ignores. The old file is removed first because QFile::rename
// does not overwrite an existing file.
void TBenchDatabase::Finish() {
    sqlite3_finalize(insert_);
    insert_ = nullptr;
    Exec("COMMIT");
    sqlite3_close(db_);
    db_ = nullptr;
    QFile::remove(path_);
    if (!QFile::rename(building_, path_)) throw std::runtime_error("cannot place the file");
}

void TBenchDatabase::Exec(const char* sql) {
    Check(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr));
}

// SQLITE_DONE and SQLITE_ROW count as success because step returns them. The message comes from
// the connection when one exists, else from the code.
void TBenchDatabase::Check(int rc) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
}

QStringList QueryPlan(const QString& path, const QString& command) {
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    QStringList plan;
    const QByteArray sql = (QStringLiteral("EXPLAIN QUERY PLAN ") + command).toUtf8();
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK &&
        sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) == SQLITE_OK) {
        // Column 3 of each EXPLAIN QUERY PLAN row holds the step's text, such as a SCAN or SEARCH
        // line.
        while (sqlite3_step(statement) == SQLITE_ROW)
            plan << QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(statement, 3)));
    } else {
        plan << QStringLiteral("no plan: %1").arg(QString::fromUtf8(sqlite3_errmsg(db)));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return plan;
}

// The callback appends each statement's text as prepared to statements_, which is passed as its
// context; the destructor unregisters it so nothing writes into the list once it is gone.
TStatementLog::TStatementLog(const TADOConnection& connection) : db_(connection.File()->Handle()) {
    sqlite3_trace_v2(
        db_, SQLITE_TRACE_STMT,
        [](unsigned, void* context, void* statement, void*) {
            if (const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement)))
                static_cast<QStringList*>(context)->append(QString::fromUtf8(sql));
            return 0;
        },
        &statements_);
}

TStatementLog::~TStatementLog() {
    sqlite3_trace_v2(db_, 0, nullptr, nullptr);
}

QString TStatementLog::Last(const QString& word) const {
    for (auto it = statements_.crbegin(); it != statements_.crend(); ++it)
        if (it->trimmed().startsWith(word, Qt::CaseInsensitive)) return *it;
    return QString();
}

QString LookupPlan(const QString& path, const QString& statement, const QString& lookup) {
    // An empty statement, as Last gives when none ran, yields empty without opening the file. A
    // SCAN anywhere in the plan also yields empty, even when the lookup appears.
    if (statement.isEmpty()) return QString();
    const QString plan = QueryPlan(path, statement).join(QStringLiteral("; "));
    return plan.contains(lookup) && !plan.contains(QLatin1String("SCAN ")) ? plan : QString();
}
