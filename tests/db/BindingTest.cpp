// Binding persistent fields to the result's columns: by name without regard to case, of
// the kind the column's declared type stands for; and the fields a dataset makes for
// itself when it declares none.
#include "DataSetHarness.h"
#include "DbTestSupport.h"

#include <gtest/gtest.h>

namespace {

// An empty table uses the program's own schema. An empty error means Open must succeed; otherwise
// it is the exact message Open must raise.
struct Binding {
    const char* name;
    const char* table;  // CREATE TABLE agenda_pessoal ...
    const char* error;  // empty when the open succeeds
};

// Each case changes one thing about agenda_pessoal: the case of the names plus an extra column, a
// missing Obs, or a declared type that maps to another field kind. VARCHAR gives WideString and
// REAL gives Float where DateTime is declared, and INTEGER PRIMARY KEY without AUTOINCREMENT gives
// Integer instead of AutoInc.
const Binding kBindings[] = {
    {"ProgramSchema", "", ""},
    {"NamesInOtherCase",
     "CREATE TABLE agenda_pessoal (COD_EVENTO INTEGER PRIMARY KEY AUTOINCREMENT, data DATETIME,"
     " HORA VARCHAR(5), obs TEXT, Ativado BOOLEAN, Outra INTEGER)",
     ""},
    {"MissingColumn",
     "CREATE TABLE agenda_pessoal (Cod_evento INTEGER PRIMARY KEY AUTOINCREMENT, Data DATETIME,"
     " Hora VARCHAR(5), ativado BOOLEAN)",
     "ADOagenda: Field 'Obs' not found"},
    {"DateAsText",
     "CREATE TABLE agenda_pessoal (Cod_evento INTEGER PRIMARY KEY AUTOINCREMENT, Data VARCHAR(20),"
     " Hora VARCHAR(5), Obs VARCHAR(50), ativado BOOLEAN)",
     "ADOagenda: Type mismatch for field 'Data', expecting: DateTime actual: WideString"},
    {"DateAsReal",
     "CREATE TABLE agenda_pessoal (Cod_evento INTEGER PRIMARY KEY AUTOINCREMENT, Data REAL,"
     " Hora VARCHAR(5), Obs VARCHAR(50), ativado BOOLEAN)",
     "ADOagenda: Type mismatch for field 'Data', expecting: DateTime actual: Float"},
    {"FlagAsInteger",
     "CREATE TABLE agenda_pessoal (Cod_evento INTEGER PRIMARY KEY AUTOINCREMENT, Data DATETIME,"
     " Hora VARCHAR(5), Obs VARCHAR(50), ativado INTEGER)",
     "ADOagenda: Type mismatch for field 'ativado', expecting: Boolean actual: Integer"},
    {"NumberWithoutAutoincrement",
     "CREATE TABLE agenda_pessoal (Cod_evento INTEGER PRIMARY KEY, Data DATETIME,"
     " Hora VARCHAR(5), Obs VARCHAR(50), ativado BOOLEAN)",
     "ADOagenda: Type mismatch for field 'Cod_evento', expecting: AutoInc actual: Integer"},
    {"TimeAsNumber",
     "CREATE TABLE agenda_pessoal (Cod_evento INTEGER PRIMARY KEY AUTOINCREMENT, Data DATETIME,"
     " Hora INTEGER, Obs VARCHAR(50), ativado BOOLEAN)",
     "ADOagenda: Type mismatch for field 'Hora', expecting: WideString actual: Integer"},
};

void PrintTo(const Binding& binding, std::ostream* out) {
    *out << binding.name;
}

class FieldBinding : public testing::TestWithParam<Binding> {};

TEST_P(FieldBinding, Open) {
    const Binding& binding = GetParam();
    // Only the first character is checked, so an empty table string selects ProgramSchema().
    TestDatabase db(*binding.table ? QString::fromUtf8(binding.table) : ProgramSchema());
    // The command names Agenda_pessoal in another case and with CR LF breaks; every case uses the
    // same command.
    DataSetHarness harness(db.Path(), QStringLiteral("select  *\r\n from  Agenda_pessoal\r\n"));
    // The persistent fields are declared before Open, so Open binds them to the result's columns
    // instead of making fields of its own.
    harness.AddAgendaFields();
    try {
        // Opening without an exception is accepted only when no error was expected. An
        // EDatabaseError must carry exactly the expected message.
        harness.DataSet().Open();
        EXPECT_STREQ("", binding.error);
        EXPECT_TRUE(harness.DataSet().Active());
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message().toStdString(), binding.error);
        // A failed bind leaves the dataset closed but the connection open, and the declared Data
        // field holds no value.
        EXPECT_FALSE(harness.DataSet().Active());
        EXPECT_TRUE(harness.Connection().Connected());
        EXPECT_EQ(harness.Field("Data")->Value(), QVariant());
    }
}

INSTANTIATE_TEST_SUITE_P(Columns, FieldBinding, testing::ValuesIn(kBindings),
                         [](const testing::TestParamInfo<Binding>& info) {
                             return std::string(info.param.name);
                         });

// With no persistent fields, the dataset has none before Open, one per result column while open
// and none again after Close.
TEST(DefaultFields, OnePerColumnOfTheColumnsKindWhileOpen) {
    TestDatabase db;
    // The inserted row takes the default 'padrão' for Extra. Its Data is stored as 38541.4375, so
    // the computed Data + 1 reads 38542.4375.
    db.Exec(QStringLiteral(
        "ALTER TABLE agenda_pessoal ADD COLUMN Extra TEXT DEFAULT 'padrão';"
        "INSERT INTO agenda_pessoal (Data, Hora, Obs) VALUES (38541.4375, '10:30', 'x');"));
    DataSetHarness harness(db.Path(),
                           QStringLiteral("select *, length(Obs) as n, Data + 1 as amanha,"
                                          " null as nada from agenda_pessoal"));
    TADODataSet& ds = harness.DataSet();
    EXPECT_EQ(ds.FieldCount(), 0);
    ds.Open();
    // Fields follow the column order of select *, then the computed ones. length() maps to
    // Integer, Data + 1 to Float and the bare null to WideString.
    const char* const expected[][2] = {
        {"Cod_evento", "TAutoIncField"}, {"Data", "TDateTimeField"},
        {"Hora", "TWideStringField"},    {"Obs", "TWideStringField"},
        {"ativado", "TBooleanField"},    {"Extra", "TWideStringField"},
        {"n", "TIntegerField"},          {"amanha", "TFloatField"},
        {"nada", "TWideStringField"},
    };
    ASSERT_EQ(ds.FieldCount(), 9);
    for (int i = 0; i < ds.FieldCount(); ++i) {
        EXPECT_EQ(ds.Fields(i)->FieldName(), QString::fromLatin1(expected[i][0]));
        EXPECT_EQ(ds.Fields(i)->ClassName(), QString::fromLatin1(expected[i][1]));
    }
    // "HORA" finds Hora without regard to case, and its size 5 comes from VARCHAR(5).
    EXPECT_EQ(ds.FieldByName(QStringLiteral("HORA"))->Size(), 5);
    // The AUTOINCREMENT key becomes a read-only TAutoIncField.
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("Cod_evento"))->ReadOnly());
    EXPECT_EQ(ds.FieldByName(QStringLiteral("n"))->AsInteger(), 1);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("amanha"))->AsFloat(), 38542.4375);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Extra"))->AsString(), QStringLiteral("padrão"));
    // Columns the command computes take no input.
    EXPECT_FALSE(ds.FieldByName(QStringLiteral("n"))->CanModify());
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("Obs"))->CanModify());
    // Closing discards the fields the dataset made for itself.
    ds.Close();
    EXPECT_EQ(ds.FieldCount(), 0);
}

}  // namespace
