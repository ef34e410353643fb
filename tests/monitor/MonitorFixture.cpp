/*
 * Builds the program for each monitor test: a private runtime folder, a fake drive C: whose
 * program folder links to a fresh test database, format settings like the system's, and a clock
 * read from now_. It then runs the program's own start-up. Helpers read and write agenda_pessoal
 * through SQLite connections opened for each statement, so the program's connection sees those
 * changes as another program's. A trigger on updates fills the stores table that Stores counts.
 * Poll runs the poll directly and reports its EAbort; Alerts and PollOne inspect the alert forms
 * it creates. TearDown undoes SetUp.
 */
#include "MonitorFixture.h"

#include "BoxAnswerer.h"
#include "db/ADODB.h"
#include "monitor/Tolmeras.h"
#include "rtl/FormatSettings.h"
#include "vcl/Application.h"
#include "win/Mutex.h"

#include <sqlite3.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

void MonitorTest::SetUp() {
    // A runtime folder of the test's own holds the single-instance mutex.
    ASSERT_TRUE(runtime_.isValid());
    // The old value is kept so TearDown can restore it, or unset the variable when this read gave
    // a null array.
    oldRuntime_ = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtime_.path().toUtf8());

    // The platform's units as the program starts them, then the system's settings as a
    // locale other than the program's would give them; the main window's creation puts
    // the program's own formats in place.
    InitUnits(nullptr);
    // Resetting to defaults first keeps one test's formats out of the next; with m/d/yyyy, July 8
    // 2005 reads 7/8/2005, unlike the 08/07/05 the poll tests expect once the program's formats
    // are in place.
    FormatSettings = TFormatSettings{};
    FormatSettings.ShortDateFormat = QStringLiteral("m/d/yyyy");
    FormatSettings.ShortTimeFormat = QStringLiteral("h:nn");
    FormatSettings.LongTimeFormat = QStringLiteral("hh:nn:ss");
    // An empty name leaves nothing between the greeting word and its comma, unless a test sets
    // one.
    NomeUsuario.clear();

    db_ = std::make_unique<TestDatabase>();
    // The trigger fires after every UPDATE of agenda_pessoal, including Edit's, and records the
    // row's number; Add's inserts are not counted.
    db_->Exec(
        QStringLiteral("CREATE TABLE stores (Cod_evento INTEGER);"
                       "CREATE TRIGGER count_stores AFTER UPDATE ON agenda_pessoal"
                       " BEGIN INSERT INTO stores VALUES (new.Cod_evento); END;"));
    // Drive C: with the program's folder being the database's own.
    ASSERT_TRUE(drive_.isValid());
    // The program folder under the fake drive is a link to the database's folder, so the program's
    // fixed path reaches the test file.
    ASSERT_TRUE(QDir(drive_.path()).mkdir(QStringLiteral("Arquivos de programas")));
    ASSERT_TRUE(QFile::link(db_->Folder(),
                            drive_.path() + QStringLiteral("/Arquivos de programas/Pravena")));
    oldDrive_ = qgetenv("DRIVE_C");
    qputenv("DRIVE_C", drive_.path().toUtf8());

    // The clock lambda reads now_ on every call, so SetNow changes later readings without
    // installing a new clock.
    now_ = At(2005, 7, 8, 9, 0);
    SetClock([this] { return now_; });

    // The main block's start-up, as the program runs it.
    const TStartUp start = StartUp();
    // Start-up must not be refused; the mutex it returns is closed in TearDown.
    ASSERT_FALSE(start.refused);
    mutex_ = start.mutex;
    // The alert form made at start-up is remembered so Alerts can leave it out.
    startupAlert_ = frm_agendaPessoal_Resultado;
}

void MonitorTest::TearDown() {
    DoneUnits();
    // Terminate ends every loop that starts after it, as the platform's quit message ends
    // the modal loops of a program that is ending; the loop's start clears that.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    // exec returns once the queued exit runs, after events already pending have been handled.
    QCoreApplication::exec();
    if (mutex_) CloseHandle(mutex_);
    // The global form pointers are cleared so the next test's start-up does not find this test's
    // forms.
    DM = nullptr;
    frm_Tolmera = nullptr;
    frm_agendaPessoal_Resultado = nullptr;
    frm_AgendaPessoal = nullptr;
    frm_AgendaPessoalConsulta = nullptr;
    // An empty function clears the test clock.
    SetClock({});
    const auto restore = [](const char* name, const QByteArray& value) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    };
    restore("DRIVE_C", oldDrive_);
    restore("XDG_RUNTIME_DIR", oldRuntime_);
    FormatSettings = TFormatSettings{};
}

TDateTime At(int year, int month, int day, int hour, int minute, int second, int msec) {
    // Date and time add up as days and fractions of a day, e.g. At(2005, 7, 8, 10, 30) is that
    // day's number plus 10.5/24 = 0.4375.
    return EncodeDate(year, month, day) + EncodeTime(hour, minute, second, msec);
}

namespace {

// Values go in and out as the C interface binds and reads them: date-times exactly.
void Bind(sqlite3_stmt* statement, int index, const QVariant& value) {
    // Doubles bind as REAL, ints and bools as INTEGER, anything else as UTF-8 text;
    // SQLITE_TRANSIENT makes SQLite copy the text, whose temporary buffer ends with the statement.
    if (value.isNull())
        sqlite3_bind_null(statement, index);
    else if (value.typeId() == QMetaType::Double)
        sqlite3_bind_double(statement, index, value.toDouble());
    else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::Bool)
        sqlite3_bind_int(statement, index, value.toInt());
    else
        sqlite3_bind_text(statement, index, value.toString().toUtf8().constData(), -1,
                          SQLITE_TRANSIENT);
}

QVariant Column(sqlite3_stmt* statement, int index) {
    switch (sqlite3_column_type(statement, index)) {
        case SQLITE_NULL:
            return QVariant();
        case SQLITE_FLOAT:
        case SQLITE_INTEGER:
            return sqlite3_column_double(statement, index);
        default:
            return QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(statement, index)));
    }
}

// Runs one statement with its values; the first row's columns.
QVariantList RunSql(const QString& path, const char* sql, const QVariantList& values) {
    // Each call opens and closes its own connection, so nothing stays open between calls.
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    QVariantList row;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) ==
            SQLITE_OK &&
        sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) {
        for (int i = 0; i < values.size(); ++i)
            Bind(statement, i + 1, values[i]);
        // Only the first step runs, so at most one row is returned; a statement without a row must
        // finish with SQLITE_DONE, or the test records the error message.
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(statement); ++i)
                row << Column(statement, i);
        } else {
            EXPECT_EQ(rc, SQLITE_DONE) << sqlite3_errmsg(db);
        }
    } else {
        ADD_FAILURE() << "cannot run " << sql << ": " << sqlite3_errmsg(db);
    }
    // Finalize and close run on every path; SQLite accepts null for both when open or prepare
    // failed.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return row;
}

}  // namespace

int MonitorTest::Add(TDateTime data, const QVariant& hora, const QVariant& obs, bool ativado,
                     int number) {
    // A number of 0 binds NULL for Cod_evento, leaving the number to the table.
    RunSql(db_->Path(),
           "INSERT INTO agenda_pessoal (Cod_evento, Data, Hora, Obs, ativado) "
           "VALUES (?, ?, ?, ?, ?)",
           {number ? QVariant(number) : QVariant(), data, hora, obs, QVariant(ativado ? 1 : 0)});
    // The largest number in the table is returned, which is the new row's when numbers only grow.
    return db_->Query(QStringLiteral("SELECT max(Cod_evento) FROM agenda_pessoal")).toInt();
}

void MonitorTest::Edit(int number, TDateTime data, const QVariant& hora, const QVariant& obs) {
    RunSql(db_->Path(),
           "UPDATE agenda_pessoal SET Data = ?, Hora = ?, Obs = ? WHERE Cod_evento = ?",
           {data, hora, obs, number});
}

Appointment MonitorTest::Row(int number) const {
    const QVariantList row = RunSql(
        db_->Path(), "SELECT Data, Hora, Obs, ativado FROM agenda_pessoal WHERE Cod_evento = ?",
        {number});
    // A missing row records a failure and yields a default Appointment.
    EXPECT_EQ(row.size(), 4) << "no row " << number;
    if (row.size() != 4) return {};
    // ativado is true only when the stored value is 1.
    return {row[0].toDouble(), row[1], row[2], row[3].toInt() == 1};
}

int MonitorTest::RowCount() const {
    return db_->Query(QStringLiteral("SELECT count(*) FROM agenda_pessoal")).toInt();
}

int MonitorTest::Stores() const {
    return db_->Query(QStringLiteral("SELECT count(*) FROM stores")).toInt();
}

bool MonitorTest::Poll() {
    try {
        // The poll is called directly, not through the timer; it ends with EAbort when it has
        // shown alerts.
        frm_Tolmera->checa_evento();
    } catch (const EAbort&) {
        return true;
    }
    return false;
}

std::vector<Tfrm_agendaPessoal_Resultado*> MonitorTest::Alerts() const {
    std::vector<Tfrm_agendaPessoal_Resultado*> alerts;
    // Every form of the application is checked by type, and the start-up alert is skipped.
    for (TCustomForm* form : Application->Forms())
        if (auto* alert = dynamic_cast<Tfrm_agendaPessoal_Resultado*>(form))
            if (alert != startupAlert_) alerts.push_back(alert);
    return alerts;
}

Tfrm_agendaPessoal_Resultado* MonitorTest::PollOne() {
    const size_t before = Alerts().size();
    EXPECT_TRUE(Poll()) << "a poll that shows alerts ends with the silent abort";
    const auto alerts = Alerts();
    // Exactly one new alert is required; otherwise nullptr is returned, which callers check with
    // ASSERT_NE.
    EXPECT_EQ(alerts.size(), before + 1);
    if (alerts.size() != before + 1) return nullptr;
    EXPECT_TRUE(WaitActive(alerts.back()));
    return alerts.back();
}

QString MonitorTest::ProgramDatabasePath() const {
    // The path goes through the link made in SetUp, so it names the test database's file.
    return drive_.path() + QStringLiteral("/Arquivos de programas/Pravena/dados_agenda.mdb");
}

bool WaitActive(TCustomForm* form) {
    // Visibility and activation are checked together on each wait, since a shown window may not be
    // active yet.
    return WaitUntil([form] { return form->Widget()->isVisible() && form->Active(); });
}
