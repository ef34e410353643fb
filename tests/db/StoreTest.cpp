// What reaches the table: the windows' four commands as they are stored, new rows with
// the table's defaults, updates of the written columns only, rows located by the table's
// key when the command does not select it, and the static snapshot of a result.
#include "DataSetHarness.h"
#include "DbTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The commands exactly as the windows store them.
const QString kPoll = QStringLiteral(
    "select data,hora,obs, ativado, Cod_evento\r\nfrom agenda_pessoal \r\nwhere \r\n"
    "data = :pData   and ativado = true\r\n");
// Selects no Cod_evento, so the dataset has to locate rows by the table's key on its own.
const QString kAlert = QStringLiteral(
    "select data,hora,obs, ativado\r\nfrom agenda_pessoal \r\nwhere \r\n"
    "cod_evento = :pCod_evento\r\n");
// Returns only rows whose data is null.
const QString kEntry =
    QStringLiteral("select  *\r\n from  Agenda_pessoal\r\nWhere data is null\r\n");
const QString kConsultation = QStringLiteral(
    "select  *\r\n from  Agenda_pessoal\r\nWhere data >= :pData1  and data <= :pData2\r\n"
    "order by Data , hora\r\n");

// 8 July 2005 at 10:30, and the rows around it.
constexpr double kDay = 38541;
// 10.5 / 24 = 0.4375, so kMinute is 38541.4375.
constexpr double kMinute = kDay + 10.5 / 24;

// SetUp inserts seven rows, Cod_evento 1 to 7 in insert order. Row 2 is one second late, row 3 is
// inactive, rows 4 and 5 fall at midnight of the day and the next, and row 7 has no date.
class Store : public testing::Test {
protected:
    void SetUp() override {
        db_.Exec(QStringLiteral("INSERT INTO agenda_pessoal (Data, Hora, Obs, ativado) VALUES"
                                " (%1, '10:30', 'devido', 1),"
                                " (%1 + 1.0 / 86400, '10:30', 'com segundos', 1),"
                                " (%1, '10:30', 'lido', 0),"
                                " (%2, '00:00', 'meia-noite', 1),"
                                " (%2 + 1, '00:00', 'meia-noite seguinte', 1),"
                                " (%1, '10:30', 'outro devido', 1),"
                                " (NULL, NULL, 'sem data', 1);")
                     .arg(kMinute, 0, 'g', 17)
                     .arg(kDay, 0, 'g', 17));
    }

    // Walks from First to Eof, so the cursor is left at Eof. Callers that need a row again call
    // First.
    static QStringList Column(TADODataSet& ds, const char* field) {
        QStringList values;
        for (ds.First(); !ds.Eof(); ds.Next())
            values << ds.FieldByName(QString::fromLatin1(field))->AsString();
        return values;
    }

    TestDatabase db_;
};

// Only rows 1 and 6 match. Row 2 is one second off and row 3 has ativado 0.
TEST_F(Store, PollFindsTheActiveRowsOfTheMinute) {
    DataSetHarness poll(db_.Path(), kPoll, QStringLiteral("ADOevento"));
    poll.Add<TDateTimeField>(QStringLiteral("data"));
    poll.Add<TWideStringField>(QStringLiteral("hora"), 5);
    poll.Add<TWideStringField>(QStringLiteral("obs"), 50, true);
    poll.Add<TBooleanField>(QStringLiteral("ativado"));
    poll.Add<TAutoIncField>(QStringLiteral("Cod_evento"), 0, true);
    TADODataSet& ds = poll.DataSet();
    ds.Parameters()->ParamByName(QStringLiteral("pData"))->Value = kMinute;
    ds.Open();
    EXPECT_EQ(ds.RecordCount(), 2);
    EXPECT_EQ(Column(ds, "obs"), QStringList({"devido", "outro devido"}));
    EXPECT_EQ(Column(ds, "Cod_evento"), QStringList({"1", "6"}));
    // A date with a time prints as dd/mm/yy hh:mm:ss. At midnight only the date is shown, as the
    // first Consultation row checks.
    EXPECT_EQ(Column(ds, "data"), QStringList({"08/07/05 10:30:00", "08/07/05 10:30:00"}));
    // The next poll: closed, given the next minute, opened again.
    ds.Close();
    // 1.0 / 1440 is one minute. No row lies at 10:31.
    ds.Parameters()->ParamByName(QStringLiteral("pData"))->Value = kMinute + 1.0 / 1440;
    ds.Open();
    EXPECT_EQ(ds.RecordCount(), 0);
    EXPECT_TRUE(ds.Eof());
}

// Both bounds are inclusive: kDay + 1 brings in "meia-noite seguinte". Rows are ordered by Data,
// then hora, so "com segundos", one second after 10:30, comes after the three 10:30 rows.
TEST_F(Store, ConsultationListsTheDayWithBothBoundsOrdered) {
    DataSetHarness consultation(db_.Path(), kConsultation);
    consultation.AddAgendaFields();
    TADODataSet& ds = consultation.DataSet();
    ds.Parameters()->ParamByName(QStringLiteral("pData1"))->Value = kDay;
    ds.Parameters()->ParamByName(QStringLiteral("pData2"))->Value = kDay + 1;
    ds.Open();
    EXPECT_EQ(Column(ds, "Obs"), QStringList({"meia-noite", "devido", "lido", "outro devido",
                                              "com segundos", "meia-noite seguinte"}));
    EXPECT_EQ(Column(ds, "Data").first(), QStringLiteral("08/07/05"));
}

// The appended row has a Data, so it no longer fits "data is null". The snapshot still holds it
// until the next open, after which one row remains.
TEST_F(Store, EntryListsTheRowsWithoutDataAndKeepsWhatItStores) {
    DataSetHarness entry(db_.Path(), kEntry);
    entry.AddAgendaFields();
    TADODataSet& ds = entry.DataSet();
    ds.Open();
    EXPECT_EQ(Column(ds, "Obs"), QStringList({"sem data"}));
    ds.Append();
    entry.Field("Data")->SetAsDateTime(kDay + 2);
    entry.Field("Obs")->SetAsString(QStringLiteral("novo"));
    ds.Post();
    // The static snapshot keeps the stored row though it no longer fits the condition,
    // and shows what the table gave it.
    EXPECT_EQ(ds.RecordCount(), 2);
    // The table assigns 8 after the seven SetUp rows and fills ativado with its default true,
    // while Hora stays null.
    EXPECT_EQ(entry.Field("Cod_evento")->AsInteger(), 8);
    EXPECT_TRUE(entry.Field("ativado")->AsBoolean());
    EXPECT_TRUE(entry.Field("Hora")->IsNull());
    ds.Close();
    ds.Open();
    EXPECT_EQ(ds.RecordCount(), 1);
}

// The command holds no key, yet each post reaches only the row whose number was given.
TEST_F(Store, AlertCommandUpdatesTheRowItWasGivenTheNumberOf) {
    DataSetHarness alert(db_.Path(), kAlert, QStringLiteral("adoEventoGrava"));
    alert.Add<TDateTimeField>(QStringLiteral("data"));
    alert.Add<TWideStringField>(QStringLiteral("hora"), 5);
    alert.Add<TWideStringField>(QStringLiteral("obs"), 50);
    alert.Add<TBooleanField>(QStringLiteral("ativado"));
    TADODataSet& ds = alert.DataSet();

    // Mark as read: only ativado of row 6 changes.
    ds.Parameters()->ParamByName(QStringLiteral("pCod_evento"))->Value = 6;
    ds.Open();
    ASSERT_EQ(ds.RecordCount(), 1);
    ds.Edit();
    alert.Field("ativado")->SetAsBoolean(false);
    ds.Post();
    // Row 3 was already inactive, so "3; 6" means that row 6 alone changed.
    EXPECT_EQ(db_.Query(QStringLiteral("SELECT Cod_evento FROM agenda_pessoal WHERE ativado = 0")),
              QStringLiteral("3; 6"));

    // Postpone row 1: Data and Hora change together, the rest stays.
    ds.Close();
    ds.Parameters()->ParamByName(QStringLiteral("pCod_evento"))->Value = 1;
    ds.Open();
    ds.Edit();
    // Ten minutes later: kMinute + 10 / 1440 is 10:40.
    alert.Field("data")->SetAsDateTime(kMinute + 10.0 / 1440);
    alert.Field("hora")->SetAsString(QStringLiteral("10:40"));
    ds.Post();
    // Data is compared within 1e-9 rather than for equality, since the stored double may differ in
    // its last bits. The count of 7 shows the post added no row.
    EXPECT_EQ(db_.Query(QStringLiteral("SELECT Hora, Obs, ativado, abs(Data - %1) < 1e-9 FROM "
                                       "agenda_pessoal WHERE Cod_evento = 1")
                            .arg(kMinute + 10.0 / 1440, 0, 'g', 17)),
              QStringLiteral("10:40|devido|1|1"));
    EXPECT_EQ(db_.Query(QStringLiteral("SELECT count(*) FROM agenda_pessoal")),
              QStringLiteral("7"));
}

TEST_F(Store, UpdateSendsOnlyTheColumnsWrittenSinceTheEditBegan) {
    DataSetHarness consultation(db_.Path(), kConsultation);
    consultation.AddAgendaFields();
    TADODataSet& ds = consultation.DataSet();
    // Equal bounds select the rows at exactly 10:30: 1, 3 and 6. The first is asserted to be row
    // 1.
    ds.Parameters()->ParamByName(QStringLiteral("pData1"))->Value = kMinute;
    ds.Parameters()->ParamByName(QStringLiteral("pData2"))->Value = kMinute;
    ds.Open();
    ASSERT_EQ(consultation.Field("Cod_evento")->AsInteger(), 1);
    // Another program changes the description after the rows were read.
    db_.Exec(QStringLiteral("UPDATE agenda_pessoal SET Obs = 'mudado lá' WHERE Cod_evento = 1"));
    ds.Edit();
    consultation.Field("ativado")->SetAsBoolean(false);
    // Only ativado was written, so the update leaves the Obs that the other program wrote.
    ds.Post();
    EXPECT_EQ(db_.Query(QStringLiteral("SELECT Obs, ativado FROM agenda_pessoal WHERE "
                                       "Cod_evento = 1")),
              QStringLiteral("mudado lá|0"));
    // The stored row is read back.
    EXPECT_EQ(consultation.Field("Obs")->AsString(), QStringLiteral("mudado lá"));
}

TEST_F(Store, InsertLeavesUnwrittenColumnsToTheTablesDefaults) {
    // Extra is added before the open. The dataset never writes it, so the insert leaves it to the
    // table default.
    db_.Exec(QStringLiteral("ALTER TABLE agenda_pessoal ADD COLUMN Extra TEXT DEFAULT 'padrão'"));
    DataSetHarness entry(db_.Path(), kEntry);
    entry.AddAgendaFields();
    TADODataSet& ds = entry.DataSet();
    ds.Open();
    ds.Append();
    entry.Field("Hora")->SetAsString(QStringLiteral("07:15"));
    // The value is written as null, yet ativado still takes its default of 1.
    entry.Field("ativado")->Clear();  // written as null: the default still applies
    ds.Post();
    EXPECT_EQ(db_.Query(QStringLiteral(
                  "SELECT Cod_evento, Data, Hora, Obs, ativado, Extra FROM agenda_pessoal "
                  "WHERE Cod_evento = 8")),
              QStringLiteral("8|null|07:15|null|1|padrão"));
    EXPECT_EQ(entry.Field("Cod_evento")->AsString(), QStringLiteral("8"));
    EXPECT_TRUE(entry.Field("ativado")->AsBoolean());
}

TEST_F(Store, RowsWrittenByAnotherProgramAreSeenByTheNextOpen) {
    DataSetHarness entry(db_.Path(), kEntry);
    entry.AddAgendaFields();
    TADODataSet& ds = entry.DataSet();
    ds.Open();
    EXPECT_EQ(ds.RecordCount(), 1);
    db_.Exec(QStringLiteral("INSERT INTO agenda_pessoal (Obs) VALUES ('de fora')"));
    // The count stays 1 because an open dataset is a snapshot. Only the open after Close sees the
    // new row.
    EXPECT_EQ(ds.RecordCount(), 1);  // a snapshot
    ds.Close();
    ds.Open();
    EXPECT_EQ(Column(ds, "Obs"), QStringList({"sem data", "de fora"}));
}

TEST_F(Store, RowDeletedByAnotherProgramCannotBeUpdated) {
    DataSetHarness entry(db_.Path(), kEntry);
    entry.AddAgendaFields();
    TADODataSet& ds = entry.DataSet();
    ds.Open();
    db_.Exec(QStringLiteral("DELETE FROM agenda_pessoal WHERE Data IS NULL"));
    ds.Edit();
    entry.Field("Obs")->SetAsString(QStringLiteral("tarde demais"));
    // The post throws EOleException and the dataset stays in dsEdit, with the row still pending.
    // The table still holds six rows.
    EXPECT_THROW(ds.Post(), EOleException);
    EXPECT_EQ(ds.State(), TDataSetState::dsEdit);
    EXPECT_EQ(db_.Query(QStringLiteral("SELECT count(*) FROM agenda_pessoal")),
              QStringLiteral("6"));
    // Deleting it is not an error: it is gone as asked.
    ds.Cancel();
    // Cancel leaves edit first. Delete of the row already gone succeeds and leaves the snapshot
    // empty.
    ds.Delete();
    EXPECT_EQ(ds.RecordCount(), 0);
}

// The hidden key goes last, so positional references in the command keep their meaning,
// and the rows are still located by it.
TEST_F(Store, PositionalOrderingWithTheHiddenKey) {
    DataSetHarness harness(
        db_.Path(), QStringLiteral("select Obs, ativado from agenda_pessoal order by 1 desc"));
    TADODataSet& ds = harness.DataSet();
    ds.Open();
    EXPECT_EQ(Column(ds, "Obs"), QStringList({"sem data", "outro devido", "meia-noite seguinte",
                                              "meia-noite", "lido", "devido", "com segundos"}));
    ds.First();
    // The second row in that order is "outro devido", row 6, so "3; 6" shows the right row was
    // changed.
    ds.Next();
    ds.Edit();
    harness.Field("ativado")->SetAsBoolean(false);
    ds.Post();
    EXPECT_EQ(db_.Query(QStringLiteral("SELECT Cod_evento FROM agenda_pessoal WHERE ativado = 0")),
              QStringLiteral("3; 6"));
}

// A command whose rows cannot be located (no key among computed columns) reads fine
// and refuses writes with the provider's error, keeping the row pending.
TEST_F(Store, ResultWithoutKeyIsReadOnly) {
    DataSetHarness computed(db_.Path(),
                            QStringLiteral("select Obs, upper(Obs) as grande from agenda_pessoal"));
    TADODataSet& ds = computed.DataSet();
    ds.Open();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("grande"))->AsString(), QStringLiteral("DEVIDO"));
    ds.Edit();
    // grande is a computed column, so writing it throws EDatabaseError at once. Obs can still be
    // set.
    EXPECT_THROW(ds.FieldByName(QStringLiteral("grande"))->SetAsString(QStringLiteral("x")),
                 EDatabaseError);
    ds.FieldByName(QStringLiteral("Obs"))->SetAsString(QStringLiteral("x"));
    try {
        ds.Post();
        FAIL() << "stored without a key";
    } catch (const EOleException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Insufficient key column information for updating or "
                                              "refreshing."));
    }
    // The refused post leaves the dataset in dsEdit.
    EXPECT_EQ(ds.State(), TDataSetState::dsEdit);
}

}  // namespace
