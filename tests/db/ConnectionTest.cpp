// The connection: its string, when it opens, and the file it cannot open (missing, not a
// database, held by another program), after which the next open tries again.
#include "DataSetScript.h"
#include "DbTestSupport.h"
#include "db/ConnectionString.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <ostream>

namespace {

// Script line giving the dataset its command; ordering by the key makes the first row, which get
// reads, predictable.
const char* const kAll = "command select * from agenda_pessoal order by Cod_evento";

// Parses the connection string the program writes and reads single settings back by key.
TEST(ConnectionString, ReadsKeysAndValuesAsTheProgramWritesThem) {
    const TConnectionString settings(ProgramConnectionString(
        QStringLiteral("C:\\Arquivos de programas\\Pravena\\dados_agenda.mdb")));
    EXPECT_EQ(settings.Value(QStringLiteral("provider")),
              QStringLiteral("Microsoft.Jet.OLEDB.4.0"));
    EXPECT_EQ(settings.Value(QStringLiteral("Data Source")),
              QStringLiteral("C:\\Arquivos de programas\\Pravena\\dados_agenda.mdb"));
    EXPECT_EQ(settings.Value(QStringLiteral("Mode")), QStringLiteral("Share Deny None"));
    // Present with an empty value: Has and Value together tell an empty setting from an absent
    // one.
    EXPECT_TRUE(settings.Has(QStringLiteral("Extended Properties")));
    EXPECT_EQ(settings.Value(QStringLiteral("Extended Properties")), QString());
    EXPECT_EQ(settings.Value(QStringLiteral("Jet OLEDB:Don't Copy Locale on Compact")),
              QStringLiteral("False"));
    EXPECT_EQ(settings.Value(QStringLiteral("Jet OLEDB:SFP")), QStringLiteral("False"));
    // 19 settings in all, so every key of the program's string must be read as exactly one
    // setting.
    EXPECT_EQ(settings.Settings().size(), 19u);
}

// Worked: the leading and doubled separators add nothing, and the spaces round a key and value are
// trimmed. Lookup of a finds A, and double quotes keep the ; inside. Doubled single quotes inside
// single quotes give one quote, the later E wins, and a segment without = (junk) is no setting.
TEST(ConnectionString, QuotedValuesAndStraySeparators) {
    const TConnectionString settings(
        QStringLiteral(";A = 1 ; B=\"x;y\";C='it''s';D=\"\";;E=last;E=again;junk"));
    EXPECT_EQ(settings.Value(QStringLiteral("a")), QStringLiteral("1"));
    EXPECT_EQ(settings.Value(QStringLiteral("B")), QStringLiteral("x;y"));
    EXPECT_EQ(settings.Value(QStringLiteral("C")), QStringLiteral("it's"));
    EXPECT_TRUE(settings.Has(QStringLiteral("D")));
    EXPECT_EQ(settings.Value(QStringLiteral("D")), QString());
    EXPECT_EQ(settings.Value(QStringLiteral("E")), QStringLiteral("again"));
    EXPECT_FALSE(settings.Has(QStringLiteral("junk")));
}

// The connection opens only with the first dataset open, and closing the dataset leaves it
// connected.
TEST(Connection, OpensWithTheFirstDatasetAndStaysOpen) {
    TestDatabase db;
    TDataSetScript script(db.Path());
    EXPECT_FALSE(script.Connection().Connected());
    script.Run(QString::fromLatin1(kAll));
    // A reply reads as the event fired (or -), the dataset state and the outcome, separated by ' |
    // '.
    EXPECT_EQ(script.Run(QStringLiteral("open")), QStringLiteral("- | browse | ok"));
    EXPECT_TRUE(script.Connection().Connected());
    script.Run(QStringLiteral("close"));
    EXPECT_TRUE(script.Connection().Connected());
}

// One connection string the open must refuse, with the error text expected for it.
struct RefusedConnection {
    const char* name;
    const char* connectionString;  // %1: the database file
    const char* message;           // %1: the database file
};

const RefusedConnection kRefused[] = {
    {"OtherProvider", "Provider=SQLOLEDB;Data Source=%1",
     "Provider 'SQLOLEDB' cannot be found. It may not be properly installed."},
    {"NoProvider", "Data Source=%1", "The connection string names no Provider."},
    {"NoDataSource", "Provider=Microsoft.Jet.OLEDB.4.0;User ID=Admin",
     "The connection string names no Data Source."},
    {"RelativePath", "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=dados_agenda.mdb",
     "'dados_agenda.mdb' is not a valid path."},
    {"MissingFile", "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1.missing",
     "Could not find file '%1.missing'."},
};

class ConnectionRefused : public testing::TestWithParam<RefusedConnection> {};

TEST_P(ConnectionRefused, OpenFailsAndLeavesAllClosed) {
    const RefusedConnection& refused = GetParam();
    TestDatabase db;
    TDataSetScript script(db.Path());
    script.Connection().SetConnectionString(
        QString::fromUtf8(refused.connectionString).arg(db.Path()));
    // Clearing the Provider property leaves the string alone to name the provider, so the
    // NoProvider case fails. ProviderPropertyStandsInWhenTheStringNamesNone keeps the property
    // instead.
    script.Connection().SetProvider(QString());
    script.Run(QString::fromLatin1(kAll));
    // The refusal arrives as the open's reply line with the dataset inactive, and the connection
    // is left closed.
    EXPECT_EQ(script.Run(QStringLiteral("open")),
              QStringLiteral("- | inactive | ERROR: ") +
                  QString::fromUtf8(refused.message).arg(db.Path()));
    EXPECT_FALSE(script.Connection().Connected());
}

// Each case's name becomes the suffix of its test name.
INSTANTIATE_TEST_SUITE_P(Connection, ConnectionRefused, testing::ValuesIn(kRefused),
                         [](const testing::TestParamInfo<RefusedConnection>& info) {
                             return std::string(info.param.name);
                         });

// SQLite's own messages name the file, as every other message of the provider does.
struct EngineMessage {
    const char* name;
    const char* schema;   // the file's; null for the program's
    const char* damage;   // a folder made beside the file ("-journal"); null for none
    const char* message;  // %1: the file
};

// NoSuchTable opens a file whose schema has only the table outra. DiskIOError keeps the program's
// schema but puts a folder at the path SQLite uses for its rollback journal, the file path plus
// -journal.
const EngineMessage kEngineMessages[] = {
    {"NoSuchTable", "CREATE TABLE outra (x);", nullptr, "no such table: agenda_pessoal (in '%1')."},
    {"DiskIOError", nullptr, "-journal", "disk I/O error (in '%1')."},
};

// Lets gtest print a failing parameter by its name instead of the struct's bytes.
void PrintTo(const EngineMessage& c, std::ostream* out) {
    *out << c.name;
}

class EngineMessageNamesTheFile : public testing::TestWithParam<EngineMessage> {};

TEST_P(EngineMessageNamesTheFile, WhenTheDatasetOpens) {
    const EngineMessage& c = GetParam();
    TestDatabase db(c.schema ? QString::fromUtf8(c.schema) : ProgramSchema());
    if (c.damage) {
        // ASSERT stops the case if the folder cannot be made, since the expected error would then
        // not arise.
        ASSERT_TRUE(QDir().mkdir(db.Path() + QString::fromUtf8(c.damage)));
    }
    TDataSetScript script(db.Path());
    script.Run(QString::fromLatin1(kAll));
    EXPECT_EQ(script.Run(QStringLiteral("open")), QStringLiteral("- | inactive | ERROR: ") +
                                                      QString::fromUtf8(c.message).arg(db.Path()));
}

INSTANTIATE_TEST_SUITE_P(Connection, EngineMessageNamesTheFile, testing::ValuesIn(kEngineMessages),
                         [](const testing::TestParamInfo<EngineMessage>& info) {
                             return std::string(info.param.name);
                         });

// The string names only Data Source, yet the open succeeds: the connection's Provider property
// supplies the provider. Unlike ConnectionRefused, this test leaves that property as it is.
TEST(Connection, ProviderPropertyStandsInWhenTheStringNamesNone) {
    TestDatabase db;
    TDataSetScript script(db.Path());
    script.Connection().SetConnectionString(QStringLiteral("Data Source=") + db.Path());
    script.Run(QString::fromLatin1(kAll));
    EXPECT_EQ(script.Run(QStringLiteral("open")), QStringLiteral("- | browse | ok"));
}

// DRIVE_C names the folder that a Windows C: path maps to. The test points it at the test folder
// so that C:\dados_agenda.mdb resolves to the test file.
TEST(Connection, WindowsDataSourceIsMappedToTheDriveFolder) {
    TestDatabase db;
    const QByteArray saved = qgetenv("DRIVE_C");
    qputenv("DRIVE_C", db.Folder().toUtf8());
    TDataSetScript script(db.Path());
    script.Connection().SetConnectionString(
        ProgramConnectionString(QStringLiteral("C:\\dados_agenda.mdb")));
    script.Run(QString::fromLatin1(kAll));
    EXPECT_EQ(script.Run(QStringLiteral("open")), QStringLiteral("- | browse | ok"));
    EXPECT_EQ(script.Connection().DataSourcePath(), db.Path());
    // The environment is process-wide, so it is restored; isNull tells an unset variable from an
    // empty one, so the earlier state comes back exactly.
    if (saved.isNull())
        qunsetenv("DRIVE_C");
    else
        qputenv("DRIVE_C", saved);
}

// A failed open neither creates the file nor sticks: once the file is copied into place, the same
// script opens it and reads the row inserted into the source.
TEST(Connection, MissingFileFailsUntilItExists) {
    TestDatabase source;
    source.Exec(QStringLiteral("INSERT INTO agenda_pessoal (Obs) VALUES ('chegou')"));
    const QString path = source.Folder() + QStringLiteral("/later.mdb");
    TDataSetScript script(path);
    script.Run(QString::fromLatin1(kAll));
    EXPECT_EQ(script.Run(QStringLiteral("open")),
              QStringLiteral("- | inactive | ERROR: Could not find file '%1'.").arg(path));
    EXPECT_FALSE(script.Connection().Connected());
    EXPECT_FALSE(QFile::exists(path)) << "the program never creates the file";
    ASSERT_TRUE(QFile::copy(source.Path(), path));
    EXPECT_EQ(script.Run(QStringLiteral("open")), QStringLiteral("- | browse | ok"));
    EXPECT_EQ(script.Run(QStringLiteral("get Obs")), QStringLiteral("- | browse | chegou"));
}

// 4096 bytes of 'x' carry no SQLite header, so the open reports an unrecognised format rather than
// a missing file.
TEST(Connection, FileThatIsNoDatabase) {
    TestDatabase db;
    const QString path = db.Folder() + QStringLiteral("/texto.mdb");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    TDataSetScript script(path);
    script.Run(QString::fromLatin1(kAll));
    EXPECT_EQ(script.Run(QStringLiteral("open")),
              QStringLiteral("- | inactive | ERROR: Unrecognized database format '%1'.").arg(path));
    EXPECT_FALSE(script.Connection().Connected());
}

// Only the start of the reply is checked, up to and including the path; any text after it is left
// open.
TEST(Connection, FolderInsteadOfAFile) {
    TestDatabase db;
    const QString path = db.Folder() + QStringLiteral("/pasta.mdb");
    ASSERT_TRUE(QDir().mkdir(path));
    TDataSetScript script(path);
    script.Run(QString::fromLatin1(kAll));
    const QString line = script.Run(QStringLiteral("open"));
    EXPECT_TRUE(line.startsWith(
        QStringLiteral("- | inactive | ERROR: Cannot open the database file '%1'").arg(path)))
        << line.toStdString();
}

// Another program holds the whole file (an exclusive transaction): the open waits a
// bounded time, fails naming the file, and succeeds once the other program is done.
TEST(Connection, FileHeldExclusivelyByAnotherProgram) {
    TestDatabase db;
    TDataSetScript script(db.Path());
    script.Run(QString::fromLatin1(kAll));
    const QString locked = QStringLiteral(
                               "- | inactive | ERROR: Could not use '%1'; file already in use "
                               "by another program.")
                               .arg(db.Path());
    {
        RawConnection other(db.Path());
        other.Exec(QStringLiteral("BEGIN EXCLUSIVE"));
        other.Exec(QStringLiteral("INSERT INTO agenda_pessoal (Obs) VALUES ('do outro')"));
        // While the other connection holds its exclusive transaction, the script's open fails with
        // the locked message after its wait and stays disconnected.
        EXPECT_EQ(script.Run(QStringLiteral("open")), locked);
        EXPECT_FALSE(script.Connection().Connected());
        other.Exec(QStringLiteral("COMMIT"));
    }
    // The retried open succeeds and sees the row the other program committed.
    EXPECT_EQ(script.Run(QStringLiteral("open")), QStringLiteral("- | browse | ok"));
    EXPECT_EQ(script.Run(QStringLiteral("get Obs")), QStringLiteral("- | browse | do outro"));
}

// A store while another program holds a write lock fails after the wait and keeps the row
// pending with its values; the same store succeeds once the lock is gone.
TEST(Connection, StoreWhileAnotherProgramWrites) {
    TestDatabase db;
    db.Exec(QStringLiteral("INSERT INTO agenda_pessoal (Obs) VALUES ('antes')"));
    TDataSetScript script(db.Path());
    script.Run(QString::fromLatin1(kAll));
    ASSERT_EQ(script.Run(QStringLiteral("open")), QStringLiteral("- | browse | ok"));
    script.Run(QStringLiteral("edit"));
    script.Run(QStringLiteral("set Obs depois"));
    {
        RawConnection other(db.Path());
        // BEGIN IMMEDIATE takes SQLite's reserved lock: other connections may still read but not
        // write, so the open works and only the store fails.
        other.Exec(QStringLiteral("BEGIN IMMEDIATE"));
        const QString line = script.Run(QStringLiteral("post"));
        // BeforePost runs before the store is tried; after the failure the dataset stays in edit
        // and the reply names the file.
        EXPECT_TRUE(line.startsWith(QStringLiteral("BeforePost(edit) | edit | ERROR: ")))
            << line.toStdString();
        EXPECT_TRUE(line.contains(db.Path())) << line.toStdString();
        // The pending value survives the failed store.
        EXPECT_EQ(script.Run(QStringLiteral("value Obs")), QStringLiteral("- | edit | \"depois\""));
        other.Exec(QStringLiteral("ROLLBACK"));
    }
    // Repeating the same post with no new edit succeeds once the lock is released, and the dataset
    // returns to browse.
    EXPECT_EQ(script.Run(QStringLiteral("post")), QStringLiteral("BeforePost(edit) | browse | ok"));
    // Only Obs changed; the rest of the row is as the first insert left it.
    EXPECT_EQ(db.Appointments(), QStringLiteral("1|null|null|depois|1"));
}

}  // namespace

namespace {

// A file deleted under the open connection: the next open fails naming it, and finds it
// again once it is put back. (Stores: RecoveryTest.cpp.)
TEST(Connection, FileDeletedWhileOpen) {
    TestDatabase db;
    db.Exec(QStringLiteral("INSERT INTO agenda_pessoal (Obs) VALUES ('antes')"));
    TDataSetScript script(db.Path());
    script.Run(QString::fromLatin1(kAll));
    ASSERT_EQ(script.Run(QStringLiteral("open")), QStringLiteral("- | browse | ok"));

    const QString backup = db.Folder() + QStringLiteral("/backup.mdb");
    ASSERT_TRUE(QFile::copy(db.Path(), backup));
    // Removed under the open connection. Closing the dataset next still leaves the connection
    // connected, yet the following open reports the file missing.
    ASSERT_TRUE(QFile::remove(db.Path()));
    script.Run(QStringLiteral("close"));
    EXPECT_EQ(script.Run(QStringLiteral("open")),
              QStringLiteral("- | inactive | ERROR: Could not find file '%1'.").arg(db.Path()));
    // Putting the copy back lets the next open succeed and read the original row.
    ASSERT_TRUE(QFile::copy(backup, db.Path()));
    EXPECT_EQ(script.Run(QStringLiteral("open")), QStringLiteral("- | browse | ok"));
    EXPECT_EQ(script.Run(QStringLiteral("get Obs")), QStringLiteral("- | browse | antes"));
}

}  // namespace
