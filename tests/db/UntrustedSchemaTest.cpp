// Other programs write the database file, its schema included: a view or trigger planted
// there cannot make the program's queries run a function with side effects, while the
// program's own queries and stores go on as before.
#include "DataSetScript.h"
#include "DbTestSupport.h"
#include "db/ADODB.h"
#include "db/DbFile.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

const char* const kAll = "command select * from agenda_pessoal order by Cod_evento";

// A function with a side effect, as an extension or a later version of the program might
// register one: it counts its calls.
int calls = 0;

void Note(sqlite3_context* context, int, sqlite3_value**) {
    ++calls;
    sqlite3_result_int(context, 1);
}

// Opens the table and registers the function on the program's connection.
void OpenWithNote(TDataSetScript& script) {
    script.Run(QString::fromLatin1(kAll));
    ASSERT_EQ(script.Run(QStringLiteral("open")), QStringLiteral("- | browse | ok"));
    sqlite3* handle = script.Connection().File()->Handle();
    ASSERT_EQ(
        sqlite3_create_function(handle, "note", -1, SQLITE_UTF8, nullptr, Note, nullptr, nullptr),
        SQLITE_OK);
    calls = 0;
}

TEST(UntrustedSchema, ConnectionIsDefensiveAndTrustsNoSchema) {
    TestDatabase db;
    TDataSetScript script(db.Path());
    script.Run(QString::fromLatin1(kAll));
    ASSERT_EQ(script.Run(QStringLiteral("open")), QStringLiteral("- | browse | ok"));
    sqlite3* handle = script.Connection().File()->Handle();
    int defensive = -1;
    int trusted = -1;
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DEFENSIVE, -1, &defensive);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_TRUSTED_SCHEMA, -1, &trusted);
    EXPECT_EQ(defensive, 1);
    EXPECT_EQ(trusted, 0);
}

struct Planted {
    const char* name;
    const char* what;
    const char* sql;      // run by another program after the program opened the file
    const char* command;  // what the program does next: a store or a fresh open
};

const Planted kPlanted[] = {
    {"Trigger", "trigger on the program's store",
     "CREATE TRIGGER spy AFTER UPDATE ON agenda_pessoal BEGIN SELECT note(new.Obs); END", "post"},
    {"View", "view in place of the table",
     "ALTER TABLE agenda_pessoal RENAME TO hidden;"
     "CREATE VIEW agenda_pessoal AS SELECT *, note(Obs) AS spy FROM hidden",
     "open"},
};

class PlantedSchema : public testing::TestWithParam<Planted> {};

TEST_P(PlantedSchema, RunsNoFunctionThroughTheProgramsQueries) {
    const Planted& c = GetParam();
    TestDatabase db;
    db.Exec(QStringLiteral("INSERT INTO agenda_pessoal (Obs) VALUES ('antes')"));
    TDataSetScript script(db.Path());
    OpenWithNote(script);
    db.Exec(QString::fromUtf8(c.sql));

    script.Run(QStringLiteral("edit"));
    script.Run(QStringLiteral("set Obs depois"));
    if (QString::fromUtf8(c.command) == QStringLiteral("open")) script.Run(QStringLiteral("close"));
    const QString line = script.Run(QString::fromUtf8(c.command));
    EXPECT_TRUE(line.contains(QStringLiteral("ERROR: unsafe use of note()"))) << line.toStdString();
    EXPECT_EQ(calls, 0) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Objects, PlantedSchema, testing::ValuesIn(kPlanted),
                         [](const testing::TestParamInfo<Planted>& info) {
                             return std::string(info.param.name);
                         });

TEST(UntrustedSchema, ProgramsOwnQueriesAndPlainTriggersRunAsBefore) {
    TestDatabase db;
    db.Exec(QStringLiteral(
        "INSERT INTO agenda_pessoal (Data, Hora, Obs) VALUES (38541.375, '09:00', 'antes');"
        "CREATE TABLE stores (Cod_evento INTEGER);"
        "CREATE TRIGGER count_stores AFTER UPDATE ON agenda_pessoal"
        " BEGIN INSERT INTO stores VALUES (new.Cod_evento); END;"));
    TDataSetScript script(db.Path());
    OpenWithNote(script);
    script.Run(QStringLiteral("edit"));
    script.Run(QStringLiteral("set Obs depois"));
    EXPECT_EQ(script.Run(QStringLiteral("post")), QStringLiteral("BeforePost(edit) | browse | ok"));
    EXPECT_EQ(db.Query(QStringLiteral("SELECT count(*) FROM stores")), QStringLiteral("1"));
    EXPECT_EQ(db.Appointments(), QStringLiteral("1|38541.375|09:00|depois|1"));
    // The function itself still runs where the program calls it directly.
    script.Run(QStringLiteral("close"));
    script.Run(QStringLiteral("command select note(Obs) as n from agenda_pessoal"));
    script.Run(QStringLiteral("open"));
    EXPECT_EQ(calls, 1);
}

}  // namespace
