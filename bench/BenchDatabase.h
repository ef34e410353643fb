// Database files for the benchmarks: many appointments one minute apart from 1 January 2000
// or spread over years (a tenth of them already read), then the rows each benchmark asks
// for. A file is built once under a temporary name and put in place whole, so an
// interrupted build is redone.
#pragma once

#include "rtl/DateTime.h"

#include <QString>
#include <QStringList>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
class TADOConnection;

class TBenchDatabase {
public:
    // A new file at path + ".part" with the program's schema.
    explicit TBenchDatabase(const QString& path);
    ~TBenchDatabase();
    TBenchDatabase(const TBenchDatabase&) = delete;
    TBenchDatabase& operator=(const TBenchDatabase&) = delete;

    void DropDataIndex();
    void Add(TDateTime data, const QString& hora, const char* obs, bool active);
    // count appointments one minute apart from 1 January 2000, a tenth of them read.
    void AddFiller(int count);
    // count appointments evenly spaced from first on, about (last - first) / count days
    // apart, each with its own time of day, a tenth of them read; none falls on the days in
    // freeDays (whose lists run up to midnight of the next day, so none at that moment either).
    void AddSpread(int count, TDateTime first, TDateTime last,
                   const std::vector<TDateTime>& freeDays);
    // Stores everything and puts the file at its path.
    void Finish();

private:
    void Exec(const char* sql);
    void Check(int rc);

    QString path_;
    QString building_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
};

// The plan SQLite makes for a command on a file (its parameters unbound), one line per
// step, as EXPLAIN QUERY PLAN words it.
QStringList QueryPlan(const QString& path, const QString& command);

// The SQL of the statements that run on an open connection while the log lives, in order:
// what the data-access layer makes of a command text or of a store.
class TStatementLog {
public:
    explicit TStatementLog(const TADOConnection& connection);
    ~TStatementLog();
    TStatementLog(const TStatementLog&) = delete;
    TStatementLog& operator=(const TStatementLog&) = delete;

    // The last statement that starts with this word (case ignored); empty when none ran.
    QString Last(const QString& word) const;

private:
    sqlite3* db_;
    QStringList statements_;
};

// The plan of a statement, one line, when some step of it is the lookup named (for
// example "USING INDEX agenda_pessoal_Data" or "USING INTEGER PRIMARY KEY") and no step
// scans a table; empty otherwise.
QString LookupPlan(const QString& path, const QString& statement, const QString& lookup);
