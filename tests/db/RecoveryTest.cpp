// A store refused because of the file (write-protected, deleted) keeps the row pending as
// typed, and the same store asked again once the file is writable or back goes through,
// without the dataset being opened again. A file replaced while open is written at its
// path; one whose table no longer gives the same columns refuses the store.
#include "DataSetScript.h"
#include "DbTestSupport.h"
#include "FileAccess.h"
#include "FileFaults.h"

#include <gtest/gtest.h>
#include <QFile>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

const char* const kAll = "command select * from agenda_pessoal order by Cod_evento";

struct RecoveryCase {
    FileFault fault;
    bool newRow;  // a row typed into a new row (append), else an edited stored row
};

void PrintTo(const RecoveryCase& c, std::ostream* out) {
    *out << c.fault.name << (c.newRow ? "/NewRow" : "/EditedRow");
}

class StoreAfterTheFileRecovers : public testing::TestWithParam<RecoveryCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(noOverride_.Active());
        db_.Exec(
            QStringLiteral("INSERT INTO agenda_pessoal (Data, Hora, Obs) "
                           "VALUES (38541.4375, '10:30', 'antes')"));
        backup_ = db_.Folder() + QStringLiteral("/backup.mdb");
        ASSERT_TRUE(QFile::copy(db_.Path(), backup_));
    }
    void TearDown() override { ChangeMode(db_.Path(), 0644); }

    WithoutFileOverride noOverride_;
    TestDatabase db_;
    QString backup_;
};

TEST_P(StoreAfterTheFileRecovers, TheSameStoreGoesThroughWithTheRowAsTyped) {
    const RecoveryCase& c = GetParam();
    TDataSetScript script(db_.Path());
    script.Run(QString::fromLatin1(kAll));
    if (c.fault.beforeOpen) {
        ASSERT_TRUE(c.fault.cause(db_.Path(), backup_));
    }
    ASSERT_EQ(script.Run(QStringLiteral("open")), QStringLiteral("- | browse | ok"));
    if (!c.fault.beforeOpen) {
        ASSERT_TRUE(c.fault.cause(db_.Path(), backup_));
    }

    const QString state = c.newRow ? QStringLiteral("insert") : QStringLiteral("edit");
    script.Run(c.newRow ? QStringLiteral("append") : QStringLiteral("edit"));
    script.Run(QStringLiteral("set Data 38542.5"));
    script.Run(QStringLiteral("type Hora 1200"));
    script.Run(QStringLiteral("set Obs digitado"));
    const QString refused = QStringLiteral("BeforePost(%1) | %1 | ERROR: ").arg(state) +
                            QString::fromUtf8(c.fault.refused).arg(db_.Path());
    EXPECT_EQ(script.Run(QStringLiteral("post")), refused);
    EXPECT_EQ(script.Run(QStringLiteral("post")), refused) << "asked again, still refused";
    EXPECT_EQ(script.Run(QStringLiteral("get Obs")),
              QStringLiteral("- | %1 | digitado").arg(state));

    ASSERT_TRUE(c.fault.mend(db_.Path(), backup_));
    EXPECT_EQ(script.Run(QStringLiteral("post")),
              QStringLiteral("BeforePost(%1) | browse | ok").arg(state));
    const QString typed = QStringLiteral("38542.5|12:00|digitado|1");
    EXPECT_EQ(db_.Query(QStringLiteral("SELECT Data, Hora, Obs, ativado FROM agenda_pessoal "
                                       "ORDER BY Cod_evento")),
              c.newRow ? QStringLiteral("38541.4375|10:30|antes|1; ") + typed : typed);

    // The dataset goes on storing to the file without being opened again.
    script.Run(QStringLiteral("edit"));
    script.Run(QStringLiteral("set Obs outra vez"));
    EXPECT_EQ(script.Run(QStringLiteral("post")), QStringLiteral("BeforePost(edit) | browse | ok"));
    EXPECT_EQ(db_.Query(QStringLiteral("SELECT Obs FROM agenda_pessoal ORDER BY Cod_evento DESC "
                                       "LIMIT 1")),
              QStringLiteral("outra vez"));
}

std::vector<RecoveryCase> RecoveryCases() {
    std::vector<RecoveryCase> cases;
    for (const FileFault& fault : kFileFaults)
        for (bool newRow : {true, false})
            cases.push_back({fault, newRow});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Files, StoreAfterTheFileRecovers, testing::ValuesIn(RecoveryCases()),
                         [](const testing::TestParamInfo<RecoveryCase>& info) {
                             return std::string(info.param.fault.name) +
                                    (info.param.newRow ? "_NewRow" : "_EditedRow");
                         });

// Another file put in the place of the open one: a store goes to the file at the path, as
// the next open would read it, when its table gives the command the same columns.
TEST(StoreAfterAReplacement, GoesToTheFileAtThePath) {
    TestDatabase db;
    db.Exec(QStringLiteral("INSERT INTO agenda_pessoal (Obs) VALUES ('antes')"));
    TDataSetScript script(db.Path());
    script.Run(QString::fromLatin1(kAll));
    ASSERT_EQ(script.Run(QStringLiteral("open")), QStringLiteral("- | browse | ok"));

    TestDatabase other;
    other.Exec(QStringLiteral("INSERT INTO agenda_pessoal (Obs) VALUES ('antes'), ('outro')"));
    ASSERT_TRUE(QFile::remove(db.Path()));
    ASSERT_TRUE(QFile::copy(other.Path(), db.Path()));

    script.Run(QStringLiteral("edit"));
    script.Run(QStringLiteral("set Obs depois"));
    EXPECT_EQ(script.Run(QStringLiteral("post")), QStringLiteral("BeforePost(edit) | browse | ok"));
    script.Run(QStringLiteral("append"));
    script.Run(QStringLiteral("set Obs novo"));
    EXPECT_EQ(script.Run(QStringLiteral("post")),
              QStringLiteral("BeforePost(insert) | browse | ok"));
    EXPECT_EQ(db.Query(QStringLiteral("SELECT Obs FROM agenda_pessoal ORDER BY Cod_evento")),
              QStringLiteral("depois; outro; novo"));
}

TEST(StoreAfterAReplacement, RefusedWhenTheTableGivesOtherColumns) {
    TestDatabase db;
    db.Exec(QStringLiteral("INSERT INTO agenda_pessoal (Obs) VALUES ('antes')"));
    TDataSetScript script(db.Path());
    script.Run(QString::fromLatin1(kAll));
    ASSERT_EQ(script.Run(QStringLiteral("open")), QStringLiteral("- | browse | ok"));

    // The same table with one more column, as another version of the product may have it.
    TestDatabase other(ProgramSchema() +
                       QStringLiteral("ALTER TABLE agenda_pessoal ADD COLUMN Local TEXT;"));
    other.Exec(QStringLiteral("INSERT INTO agenda_pessoal (Obs) VALUES ('antes')"));
    ASSERT_TRUE(QFile::remove(db.Path()));
    ASSERT_TRUE(QFile::copy(other.Path(), db.Path()));

    script.Run(QStringLiteral("edit"));
    script.Run(QStringLiteral("set Obs depois"));
    EXPECT_EQ(script.Run(QStringLiteral("post")),
              QStringLiteral("BeforePost(edit) | edit | ERROR: The database file '%1' was replaced "
                             "while in use by one whose table differs; nothing was stored. Open "
                             "the data again.")
                  .arg(db.Path()));
    EXPECT_EQ(db.Query(QStringLiteral("SELECT Obs FROM agenda_pessoal")), QStringLiteral("antes"));
    script.Run(QStringLiteral("close"));
    ASSERT_EQ(script.Run(QStringLiteral("open")), QStringLiteral("- | browse | ok"));
    script.Run(QStringLiteral("edit"));
    script.Run(QStringLiteral("set Obs depois"));
    EXPECT_EQ(script.Run(QStringLiteral("post")), QStringLiteral("BeforePost(edit) | browse | ok"));
    EXPECT_EQ(db.Query(QStringLiteral("SELECT Obs FROM agenda_pessoal")), QStringLiteral("depois"));
}

}  // namespace
