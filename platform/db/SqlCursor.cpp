/*
 * Runs one SQLite query for a dataset and writes its rows back to the single table they come from.
 * The constructor prepares the command, first with the table's rowid added as a hidden last
 * column. Describe then fixes each column's name, kind, origin and writability, along with the
 * base table and the key; these stay fixed for the cursor's life. Run binds the parameters and
 * reads every row into typed Values, Stored values as the table holds them, and a Key. Insert,
 * Update and Delete build statements on the base table using that key, and ReadBack refreshes a
 * stored row from the table.
 */
#include "SqlCursor.h"

#include "../rtl/Exceptions.h"
#include "CommandText.h"
#include "Parameters.h"

#include <sqlite3.h>
#include <QMetaType>
#include <QRegularExpression>
#include <cstring>

namespace {

// Texts of the errors raised when a row cannot be written: no single base table, no usable key, or
// an update that matched no row.
const char* const kNoBaseTable = "Insufficient base table information for updating or refreshing.";
const char* const kNoKey = "Insufficient key column information for updating or refreshing.";
const char* const kRowGone =
    "Row cannot be located for updating. Some values may have been changed since it was last "
    "read.";

// Double-quotes a name for SQL, doubling any quote inside it: my"t becomes "my""t".
QString Quoted(QString name) {
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

// Case-insensitive equality that is false when either side is null, as the metadata calls give
// null for computed columns.
bool Same(const char* a, const char* b) {
    return a && b && sqlite3_stricmp(a, b) == 0;
}

// The kind a declared column type stands for: the provider's reading of the schema
// (BOOLEAN, DATETIME, then SQLite's own affinity rules).
TFieldType KindOfDeclared(const char* declared) {
    const QString type = QString::fromUtf8(declared ? declared : "").toUpper();
    // The order of the tests settles overlaps. BOOLEAN is boolean before anything else, and
    // DATETIME and TIMESTAMP are date-times before the INT test. BIGINT is an integer;
    // VARCHAR(40), an empty type and BLOB are text; and DECIMAL(10,2) falls through to float.
    if (type.contains(QLatin1String("BOOL"))) return TFieldType::ftBoolean;
    if (type.contains(QLatin1String("DATE")) || type.contains(QLatin1String("TIME")))
        return TFieldType::ftDateTime;
    if (type.contains(QLatin1String("INT"))) return TFieldType::ftInteger;
    if (type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("CLOB")) ||
        type.contains(QLatin1String("TEXT")) || type.isEmpty() ||
        type.contains(QLatin1String("BLOB")))
        return TFieldType::ftWideString;
    return TFieldType::ftFloat;  // REAL, FLOAT, DOUBLE, NUMERIC, DECIMAL ...
}

int DeclaredSize(const char* declared) {
    // The first number after an opening bracket: VARCHAR(40) gives 40, DECIMAL(10,2) gives 10, and
    // a type without one gives 0.
    static const QRegularExpression size(QStringLiteral("\\(\\s*(\\d+)"));
    const auto match = size.match(QString::fromUtf8(declared ? declared : ""));
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

QString Text(sqlite3_stmt* statement, int index) {
    // The text is fetched before its byte count, the order SQLite asks for, so the count is that
    // of the UTF-8 form; the explicit length also keeps any embedded zero bytes.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
    return QString::fromUtf8(text, sqlite3_column_bytes(statement, index));
}

QVariant ReadValue(sqlite3_stmt* statement, int index, TFieldType type) {
    const int storage = sqlite3_column_type(statement, index);
    // A null reads as null whatever the column's kind.
    if (storage == SQLITE_NULL) return QVariant();
    switch (type) {
        // For a known kind SQLite converts the stored value: a text '12' in an integer column
        // reads 12, and a date-time reads as the double a TDateTime is.
        case TFieldType::ftInteger:
        case TFieldType::ftAutoInc:
            return QVariant(static_cast<qlonglong>(sqlite3_column_int64(statement, index)));
        case TFieldType::ftFloat:
        case TFieldType::ftDateTime:
            return QVariant(sqlite3_column_double(statement, index));
        case TFieldType::ftBoolean:
            // A boolean stored as text is first tried as the words true or false, trimmed and with
            // case ignored. Other text goes through SQLite's numeric conversion, so '1' reads true
            // and 'yes' reads false.
            if (storage == SQLITE_TEXT) {
                const QString text = Text(statement, index).trimmed();
                if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
                if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
            }
            return QVariant(sqlite3_column_double(statement, index) != 0);
        case TFieldType::ftWideString:
            return Text(statement, index);
        case TFieldType::ftUnknown:
            break;
    }
    // A column of unknown kind keeps its storage class, and a blob is read as text here.
    switch (storage) {
        case SQLITE_INTEGER:
            return QVariant(static_cast<qlonglong>(sqlite3_column_int64(statement, index)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(statement, index));
        default:
            return Text(statement, index);
    }
}

// A value as the table holds it, its storage class kept: what a store compares the row with.
QVariant StoredValue(sqlite3_stmt* statement, int index) {
    // No kind is applied here, so a value bound back later keeps the storage class the table holds
    // and IS compares equal. A boolean column holding the text 'true' reads true in Values but
    // stays the text 'true' here, and blobs stay bytes.
    switch (sqlite3_column_type(statement, index)) {
        case SQLITE_NULL:
            return QVariant();
        case SQLITE_INTEGER:
            return QVariant(static_cast<qlonglong>(sqlite3_column_int64(statement, index)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(statement, index));
        case SQLITE_BLOB:
            return QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, index)),
                              sqlite3_column_bytes(statement, index));
        default:
            return Text(statement, index);
    }
}

// Only qlonglong and double are told apart, because ReadValue gives a column of unknown kind
// nothing but those and text.
TFieldType KindOfValue(const QVariant& value) {
    switch (value.metaType().id()) {
        case QMetaType::LongLong:
            return TFieldType::ftInteger;
        case QMetaType::Double:
            return TFieldType::ftFloat;
        default:
            return TFieldType::ftWideString;
    }
}

// Resets a statement when the run ends, so that it holds no lock on the file meanwhile.
struct ResetOnExit {
    sqlite3_stmt* statement;
    // Also runs when an exception leaves Run, so a failed bind or step still resets the statement.
    ~ResetOnExit() { sqlite3_reset(statement); }
};

}  // namespace

TSqlCursor::TSqlCursor(std::shared_ptr<const TDbFile> file, const QString& commandText)
    : file_(std::move(file)) {
    // prepared ends as the text actually prepared, with or without the added rowid, and
    // TolerateDateTimes works on it.
    QString prepared = commandText;
    const qsizetype place = CommandText::HiddenKeyPlace(commandText);
    if (place >= 0) {
        // The rowid is inserted at the place HiddenKeyPlace gives, and the code below takes it as
        // the statement's last column.
        prepared = commandText.left(place) + QLatin1String(", rowid ") + commandText.mid(place);
        statement_ = file_->TryPrepare(prepared);
        if (statement_) {
            sqlite3_stmt* s = statement_.get();
            // The hidden key is kept only under three conditions: there is at least one visible
            // column, every visible column comes from the rowid's table and schema, and the
            // metadata marks the rowid's origin as a primary key. A join or a computed column
            // fails these tests.
            const int key = sqlite3_column_count(s) - 1;
            const char* table = sqlite3_column_table_name(s, key);
            const char* schema = sqlite3_column_database_name(s, key);
            const char* origin = sqlite3_column_origin_name(s, key);
            bool holds = key > 0 && table && schema && origin;
            for (int i = 0; holds && i < key; ++i)
                holds = Same(sqlite3_column_table_name(s, i), table) &&
                        Same(sqlite3_column_database_name(s, i), schema);
            int primaryKey = 0;
            holds = holds &&
                    sqlite3_table_column_metadata(file_->Handle(), schema, table, origin, nullptr,
                                                  nullptr, nullptr, &primaryKey,
                                                  nullptr) == SQLITE_OK &&
                    primaryKey;
            if (holds) {
                hiddenKey_ = key;
                schemaName_ = QString::fromUtf8(schema);
                tableName_ = QString::fromUtf8(table);
                table_ = Quoted(schemaName_) + QLatin1Char('.') + Quoted(tableName_);
                keySql_ = QStringLiteral("rowid");
            } else {
                // Otherwise the rowid form is dropped, and the command is prepared as written
                // below.
                statement_.reset();
            }
        }
    }
    if (!statement_) {
        prepared = commandText;
        statement_ = file_->Prepare(commandText);
    }
    Describe();
    // Describe runs on the statement first prepared; TolerateDateTimes may replace it afterwards,
    // but only with one of the same column count.
    TolerateDateTimes(prepared);
}

void TSqlCursor::TolerateDateTimes(const QString& prepared) {
    // Only a cursor with a base table has declared column types to consult.
    if (tableName_.isEmpty()) return;
    const QByteArray schema = schemaName_.toUtf8();
    const QByteArray table = tableName_.toUtf8();
    // The callback tells WithTolerantDateTimes whether a name is a column of the base table whose
    // declared type KindOfDeclared reads as a date-time, by the same rules Describe uses.
    const QString tolerant = CommandText::WithTolerantDateTimes(prepared, [&](const QString& name) {
        const char* declared = nullptr;
        return sqlite3_table_column_metadata(file_->Handle(), schema.constData(), table.constData(),
                                             name.toUtf8().constData(), &declared, nullptr, nullptr,
                                             nullptr, nullptr) == SQLITE_OK &&
               KindOfDeclared(declared) == TFieldType::ftDateTime;
    });
    if (tolerant == prepared) return;
    // The conditions changed, not the columns: kept only when SQLite agrees.
    TStatement statement = file_->TryPrepare(tolerant);
    // The column count check keeps columns_, built from the first statement, aligned with the new
    // one; if preparing fails, the first statement stays.
    if (statement &&
        sqlite3_column_count(statement.get()) == sqlite3_column_count(statement_.get()))
        statement_ = std::move(statement);
}

// Two cursors agree when all of these match: column count, base table, key expression, use of a
// hidden key, key column, and each column's name, kind, writability and origin. The declared Size
// is not compared.
bool TSqlCursor::SameColumns(const TSqlCursor& other) const {
    if (columns_.size() != other.columns_.size() || table_ != other.table_ ||
        keySql_ != other.keySql_ || (hiddenKey_ < 0) != (other.hiddenKey_ < 0) ||
        keyColumn_ != other.keyColumn_)
        return false;
    for (size_t j = 0; j < columns_.size(); ++j) {
        const Column& a = columns_[j];
        const Column& b = other.columns_[j];
        if (a.def.Name != b.def.Name || a.def.DataType != b.def.DataType ||
            a.def.Writable != b.def.Writable || a.origin != b.origin)
            return false;
    }
    return true;
}

void TSqlCursor::Describe() {
    sqlite3_stmt* s = statement_.get();
    sqlite3* db = file_->Handle();
    // The hidden rowid column, when present, is the last one and is left out of the described
    // columns.
    const int count = hiddenKey_ >= 0 ? hiddenKey_ : sqlite3_column_count(s);
    const char* baseTable = nullptr;
    const char* baseSchema = nullptr;
    bool oneTable = true;
    QString aliasName;
    int aliasColumn = -1;
    for (int i = 0; i < count; ++i) {
        Column column;
        column.def.Name = QString::fromUtf8(sqlite3_column_name(s, i));
        const char* table = sqlite3_column_table_name(s, i);
        const char* schema = sqlite3_column_database_name(s, i);
        const char* origin = sqlite3_column_origin_name(s, i);
        const char* declared = nullptr;
        int primaryKey = 0;
        int autoIncrement = 0;
        // A column that comes straight from a table takes its kind from the declared type, or
        // ftAutoInc when SQLite reports AUTOINCREMENT. Only such columns get an origin, so only
        // they can be writable.
        if (table && schema && origin &&
            sqlite3_table_column_metadata(db, schema, table, origin, &declared, nullptr, nullptr,
                                          &primaryKey, &autoIncrement) == SQLITE_OK) {
            column.origin = QString::fromUtf8(origin);
            column.def.DataType = autoIncrement ? TFieldType::ftAutoInc : KindOfDeclared(declared);
            column.def.Size = DeclaredSize(declared);
            // The first table seen becomes the base table, and a column from any other table or
            // schema means no base table. Computed columns do not count against it.
            if (!baseTable) {
                baseTable = table;
                baseSchema = schema;
            } else if (!Same(baseTable, table) || !Same(baseSchema, schema)) {
                oneTable = false;
            }
            // The first column that is a primary key declared exactly INTEGER is the candidate
            // alias of the rowid.
            if (primaryKey && Same(declared, "INTEGER") && aliasColumn < 0) {
                aliasColumn = i;
                aliasName = column.origin;
            }
        } else {
            const char* computed = sqlite3_column_decltype(s, i);
            column.def.DataType = computed ? KindOfDeclared(computed) : TFieldType::ftUnknown;
            column.def.Size = DeclaredSize(computed);
        }
        columns_.push_back(column);
    }
    // With a hidden key, the constructor has already set these.
    if (hiddenKey_ < 0 && oneTable && baseTable) {
        schemaName_ = QString::fromUtf8(baseSchema);
        tableName_ = QString::fromUtf8(baseTable);
        table_ = Quoted(schemaName_) + QLatin1Char('.') + Quoted(tableName_);
        // An INTEGER PRIMARY KEY is the rowid only when it is the whole primary key.
        if (aliasColumn >= 0) {
            // Counts the table's primary key columns. With PRIMARY KEY(a, b) the count is 2, so an
            // INTEGER column a is not the rowid: the cursor gets no key, and Update and Delete
            // raise the key error.
            TStatement keys = file_->Prepare(
                QStringLiteral("SELECT count(*) FROM pragma_table_info(?1, ?2) WHERE pk > 0"));
            // The table and schema texts belong to the first statement, so SQLITE_TRANSIENT has
            // SQLite copy them.
            sqlite3_bind_text(keys.get(), 1, baseTable, -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(keys.get(), 2, baseSchema, -1, SQLITE_TRANSIENT);
            if (sqlite3_step(keys.get()) == SQLITE_ROW && sqlite3_column_int(keys.get(), 0) == 1) {
                keySql_ = Quoted(aliasName);
                keyColumn_ = aliasColumn;
            }
        }
    }
    // A column is writable only with a base table and an origin column, so a join has no writable
    // column at all and an expression never is one.
    for (Column& column : columns_)
        column.def.Writable = !table_.isEmpty() && !column.origin.isEmpty();
}

// Binds by the value's QVariant type, not by the column's kind, so the database compares numbers
// with numbers.
void TSqlCursor::Bind(sqlite3_stmt* statement, int index, const QVariant& value) const {
    int rc = SQLITE_OK;
    if (value.isNull()) {
        rc = sqlite3_bind_null(statement, index);
    } else {
        switch (value.metaType().id()) {
            case QMetaType::Bool:
                // A boolean is stored as 1 or 0.
                rc = sqlite3_bind_int(statement, index, value.toBool() ? 1 : 0);
                break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Long:
            case QMetaType::ULong:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Short:
            case QMetaType::UShort:
                rc = sqlite3_bind_int64(statement, index, value.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(statement, index, value.toDouble());
                break;
            // Bytes, the form StoredValue gives blobs, bind as a blob, so an IS comparison matches
            // the stored blob. SQLITE_TRANSIENT copies them because the local buffer ends with the
            // case.
            case QMetaType::QByteArray: {
                const QByteArray bytes = value.toByteArray();
                rc = sqlite3_bind_blob(statement, index, bytes.constData(),
                                       static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
                break;
            }
            default: {
                // Every other type, QString among them, binds as its UTF-8 text.
                const QByteArray text = value.toString().toUtf8();
                rc = sqlite3_bind_text(statement, index, text.constData(),
                                       static_cast<int>(text.size()), SQLITE_TRANSIENT);
                break;
            }
        }
    }
    // A bind error goes to the file's own failure handling.
    if (rc != SQLITE_OK) file_->Fail(rc);
}

void TSqlCursor::Run(const TParameters& parameters, const TComponent* owner,
                     std::vector<TColumnDef>& columns, std::vector<TDataRow>& rows) {
    sqlite3_stmt* s = statement_.get();
    // Resetting and clearing the bindings starts each run fresh, with no row position and no value
    // left from a previous run.
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    ResetOnExit reset{s};
    int unnamed = 0;
    for (int i = 1; i <= sqlite3_bind_parameter_count(s); ++i) {
        const char* name = sqlite3_bind_parameter_name(s, i);
        const TParameter* parameter = nullptr;
        // A place written with ':', '@' or '$' is looked up by its name without that sign and
        // raises when not declared. Other places, such as '?', take the declared parameters in
        // list order.
        if (name && std::strchr(":@$", name[0])) {
            parameter = parameters.ParamByName(QString::fromUtf8(name + 1));
        } else if (unnamed < parameters.Count()) {
            parameter = parameters.Items(unnamed++);
        } else {
            // When unnamed places outnumber the parameters, the error names the place's position.
            DatabaseError(QString::fromLatin1(DbText::ParameterNotFound).arg(i), owner);
        }
        Bind(s, i, parameter->Value);
    }
    rows.clear();
    const int count = static_cast<int>(columns_.size());
    for (;;) {
        const int rc = sqlite3_step(s);
        if (rc == SQLITE_DONE) break;
        // Any step result other than a row or the end fails through the file.
        if (rc != SQLITE_ROW) file_->Fail(rc);
        TDataRow row;
        row.Values.reserve(count);
        row.Stored.reserve(count);
        for (int j = 0; j < count; ++j) {
            // Values hold the typed value the fields show, while Stored keeps the table's own form
            // for the checks Update makes.
            row.Values.push_back(ReadValue(s, j, columns_[j].def.DataType));
            row.Stored.push_back(StoredValue(s, j));
        }
        // The key is the hidden rowid, else the value of the INTEGER PRIMARY KEY column, else it
        // stays null.
        if (hiddenKey_ >= 0)
            row.Key = QVariant(static_cast<qlonglong>(sqlite3_column_int64(s, hiddenKey_)));
        else if (keyColumn_ >= 0)
            row.Key = row.Values[keyColumn_];
        rows.push_back(std::move(row));
    }
    // A computed column without a declared type takes the kind of its first value.
    columns.clear();
    for (int j = 0; j < count; ++j) {
        TColumnDef def = columns_[j].def;
        // Example: count(*) has no declared type, so its first value, a qlonglong, makes it an
        // integer column. A column that is null in every row, or a query with no rows, gives text.
        // columns_ keeps ftUnknown, so each run decides again.
        if (def.DataType == TFieldType::ftUnknown) {
            def.DataType = TFieldType::ftWideString;
            for (const TDataRow& row : rows) {
                if (!row.Values[j].isNull()) {
                    def.DataType = KindOfValue(row.Values[j]);
                    break;
                }
            }
        }
        columns.push_back(def);
    }
}

void TSqlCursor::CheckKey(const TDataRow& row) const {
    // Update and Delete need both a base table and the row's key. A row whose key stayed null,
    // such as one inserted while the table had no usable key, can be neither changed nor deleted.
    if (table_.isEmpty()) throw EOleException(QString::fromLatin1(kNoBaseTable));
    if (keySql_.isEmpty() || row.Key.isNull()) throw EOleException(QString::fromLatin1(kNoKey));
}

void TSqlCursor::Insert(TDataRow& row, const std::vector<bool>& written) const {
    if (table_.isEmpty()) throw EOleException(QString::fromLatin1(kNoBaseTable));
    file_->CheckStillAtPath();
    QStringList names;
    std::vector<QVariant> values;
    for (size_t j = 0; j < columns_.size(); ++j) {
        // A null that was written is left out like a column nothing wrote: the table's
        // default, or its null, fills it.
        const QString name = Quoted(columns_[j].origin);
        // written holds one flag per column of columns_. A column that appears twice in the query
        // is sent once, from its first appearance.
        if (!written[j] || row.Values[j].isNull() || !columns_[j].def.Writable ||
            names.contains(name))
            continue;
        names << name;
        values.push_back(row.Values[j]);
    }
    // Example: with only name written, the text is INSERT INTO "main"."t" ("name") VALUES (?).
    // With nothing to send, DEFAULT VALUES lets the table fill every column.
    const QString sql =
        names.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table_)
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(table_, names.join(QLatin1Char(',')),
                       QStringList(names.size(), QStringLiteral("?")).join(QLatin1Char(',')));
    TStatement statement = file_->Prepare(sql);
    for (size_t i = 0; i < values.size(); ++i)
        Bind(statement.get(), static_cast<int>(i + 1), values[i]);
    file_->Execute(statement.get());
    // ReadBack finds the new row by its rowid. This holds also when the key is an INTEGER PRIMARY
    // KEY, which is the rowid itself.
    ReadBack(row, sqlite3_last_insert_rowid(file_->Handle()));
}

void TSqlCursor::Update(TDataRow& row, const std::vector<bool>& written) const {
    CheckKey(row);
    file_->CheckStillAtPath();
    // The row is found by its key and, for each column written, by the value it held when
    // read: a row that another program changed in one of them meanwhile is not found, and
    // its change is not overwritten. IS, so that a null matches a null.
    QStringList names;
    QStringList unchanged;
    std::vector<QVariant> values;
    std::vector<QVariant> read;
    for (size_t j = 0; j < columns_.size(); ++j) {
        const QString name = Quoted(columns_[j].origin);
        // Only writable columns that were written are set, each origin once. A written null is
        // sent as null here, unlike in Insert.
        if (!written[j] || !columns_[j].def.Writable || names.contains(name)) continue;
        names << name;
        values.push_back(row.Values[j]);
        // Stored is empty after a failed read-back, and the row is then matched by its key alone.
        if (j < row.Stored.size()) {
            unchanged << name + QLatin1String(" IS ?");
            read.push_back(row.Stored[j]);
        }
    }
    if (names.isEmpty()) return;  // nothing was written: nothing to send
    unchanged.prepend(keySql_ + QLatin1String(" = ?"));
    // Example: with name written, the statement is UPDATE "main"."t" SET "name" = ? WHERE rowid =
    // ? AND "name" IS ?, bound in that order with the new value, the key and then the stored
    // value.
    TStatement statement = file_->Prepare(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3")
                                              .arg(table_, names.join(QLatin1String(" = ?, ")),
                                                   unchanged.join(QLatin1String(" AND "))));
    int index = 0;
    for (const QVariant& value : values)
        Bind(statement.get(), ++index, value);
    Bind(statement.get(), ++index, row.Key);
    for (const QVariant& value : read)
        Bind(statement.get(), ++index, value);
    file_->Execute(statement.get());
    // When no row changed, the key or one of the compared values no longer matches, and the change
    // is refused.
    if (sqlite3_changes(file_->Handle()) == 0) throw EOleException(QString::fromLatin1(kRowGone));
    // row.Key here is a rowid or an INTEGER PRIMARY KEY value, both 64-bit integers.
    ReadBack(row, row.Key.toLongLong());
}

void TSqlCursor::Delete(const TDataRow& row) const {
    CheckKey(row);
    file_->CheckStillAtPath();
    // A row another program deleted meanwhile is gone as asked: no error.
    TStatement statement =
        file_->Prepare(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table_, keySql_));
    Bind(statement.get(), 1, row.Key);
    file_->Execute(statement.get());
}

void TSqlCursor::ReadBack(TDataRow& row, qlonglong key) const {
    // The row is stored by now: failing to read it back must not make it look unstored,
    // so a failure here keeps the values as they were sent; what the table holds is then
    // unknown, and the next store finds the row by its key alone.
    if (!keySql_.isEmpty()) row.Key = QVariant(key);
    // Stored is emptied first, so any failure below leaves it empty.
    row.Stored.clear();
    QStringList names;
    std::vector<size_t> shown;
    for (size_t j = 0; j < columns_.size(); ++j) {
        // Only writable columns have an origin in the base table to select.
        if (!columns_[j].def.Writable) continue;
        names << Quoted(columns_[j].origin);
        shown.push_back(j);
    }
    if (names.isEmpty()) return;
    // Without a key column the row is looked up by rowid, which is what Insert passes in.
    TStatement statement =
        file_->TryPrepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                              .arg(names.join(QLatin1Char(',')), table_,
                                   keySql_.isEmpty() ? QStringLiteral("rowid") : keySql_));
    // If the statement cannot be prepared, the row keeps the values it was sent with.
    if (!statement) return;
    sqlite3_bind_int64(statement.get(), 1, key);
    if (sqlite3_step(statement.get()) == SQLITE_ROW) {
        // Stored gets one slot per column, null for the columns not read back. The Values of the
        // columns read take the table's form, such as a default the table filled in or a value its
        // type affinity converted.
        row.Stored.resize(columns_.size());
        for (size_t k = 0; k < shown.size(); ++k) {
            const int index = static_cast<int>(k);
            row.Values[shown[k]] =
                ReadValue(statement.get(), index, columns_[shown[k]].def.DataType);
            row.Stored[shown[k]] = StoredValue(statement.get(), index);
        }
    }
}
