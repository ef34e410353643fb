// A dataset's command on the database file: runs it with the parameters' values, reads the
// whole result, and writes rows back to the one table it selects from. Internal to the db
// library.
//
// Rows are located for updates and deletes by the table's rowid, like a client cursor that
// fetches the key with every row whether the command selects it or not. For a command
// that starts with SELECT (not SELECT DISTINCT), the cursor prepares it with "rowid" added
// as a hidden last column (before the FROM that ends the select list, so that positional
// ORDER BY references keep their meaning), and keeps that form only when SQLite reports
// every column, the hidden one included, as coming from one and the same table and the
// hidden one as that table's rowid (or the INTEGER PRIMARY KEY that stands for it). A
// join, a compound select, a computed column or a table without rowid fails that test (or
// that prepare), and the command then runs as written: its rows can still be written back
// when its columns come from one table and include that table's INTEGER PRIMARY KEY;
// otherwise the result is read-only. Only where the column goes is read from the text;
// whether it holds is asked of SQLite, so that what is accepted is what the database
// itself resolves.
//
// A condition "<date-time column> = :parameter" of the command runs as a range of half a
// millisecond either side of the value (see CommandText.h): the moments that other
// programs write differ from the platform's by microseconds.
//
// An update finds its row by the key and by the values that the columns it writes held
// when the row was read (the optimistic lock's check), so that it never overwrites what
// another program changed in them meanwhile; a row changed or deleted is not found and
// the store fails.
#pragma once

#include "DataSet.h"
#include "DbFile.h"

class TParameters;

class TSqlCursor {
public:
    TSqlCursor(std::shared_ptr<const TDbFile> file, const QString& commandText);

    // Runs the command; the values of the parameters that it names are bound (an
    // undeclared one raises "Parameter '%s' not found", named by owner).
    void Run(const TParameters& parameters, const TComponent* owner,
             std::vector<TColumnDef>& columns, std::vector<TDataRow>& rows);

    // Sends the written, non-null columns of a new row; the row then holds what the table
    // holds (its key, the defaults of the other columns).
    void Insert(TDataRow& row, const std::vector<bool>& written) const;
    // Sends the written columns of a stored row, then reads it back. A row that no longer
    // holds what was read in those columns raises, and nothing is stored.
    void Update(TDataRow& row, const std::vector<bool>& written) const;
    void Delete(const TDataRow& row) const;

    // Whether another cursor gives the same columns from the same table, keyed the same way:
    // rows read through one can be written through the other.
    bool SameColumns(const TSqlCursor& other) const;

private:
    struct Column {
        TColumnDef def;
        QString origin;  // the table column it shows, empty when computed
    };

    void Describe();
    void TolerateDateTimes(const QString& prepared);
    void CheckKey(const TDataRow& row) const;
    void ReadBack(TDataRow& row, qlonglong key) const;
    QVariant Read(int index, TFieldType type) const;
    void Bind(sqlite3_stmt* statement, int index, const QVariant& value) const;

    std::shared_ptr<const TDbFile> file_;
    TStatement statement_;
    int hiddenKey_ = -1;  // the hidden rowid column, the last one; -1 when none
    QString schemaName_;  // the one table the columns come from, and its schema
    QString tableName_;
    QString table_;       // the same, quoted for SQL; empty when none
    QString keySql_;      // how that table's rowid is named in SQL; empty when unknown
    int keyColumn_ = -1;  // the selected column that holds the rowid, without a hidden one
    std::vector<Column> columns_;
};
