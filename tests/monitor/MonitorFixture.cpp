#include "MonitorFixture.h"

#include "BoxAnswerer.h"
#include "db/ADODB.h"
#include "rtl/FormatSettings.h"
#include "vcl/Application.h"

#include <QDir>
#include <QFile>

namespace {

QString SqlText(const QVariant& value) {
    if (value.isNull()) return QStringLiteral("NULL");
    QString text = value.toString();
    text.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

// A column read with quote(): NULL or a quoted text.
QVariant Unquoted(const QString& quoted) {
    if (quoted == QLatin1String("NULL")) return QVariant();
    QString text = quoted.mid(1, quoted.size() - 2);
    text.replace(QStringLiteral("''"), QStringLiteral("'"));
    return text;
}

}  // namespace

void MonitorTest::SetUp() {
    // The system's settings as a locale other than the program's would give them; the
    // main window's creation puts the program's own formats in place.
    FormatSettings = TFormatSettings{};
    FormatSettings.ShortDateFormat = QStringLiteral("m/d/yyyy");
    FormatSettings.ShortTimeFormat = QStringLiteral("h:nn");
    FormatSettings.LongTimeFormat = QStringLiteral("hh:nn:ss");
    NomeUsuario.clear();

    db_ = std::make_unique<TestDatabase>();
    db_->Exec(
        QStringLiteral("CREATE TABLE stores (Cod_evento INTEGER);"
                       "CREATE TRIGGER count_stores AFTER UPDATE ON agenda_pessoal"
                       " BEGIN INSERT INTO stores VALUES (new.Cod_evento); END;"));
    // Drive C: with the program's folder being the database's own.
    ASSERT_TRUE(drive_.isValid());
    ASSERT_TRUE(QDir(drive_.path()).mkdir(QStringLiteral("Arquivos de programas")));
    ASSERT_TRUE(QFile::link(db_->Folder(),
                            drive_.path() + QStringLiteral("/Arquivos de programas/Pravena")));
    oldDrive_ = qgetenv("DRIVE_C");
    qputenv("DRIVE_C", drive_.path().toUtf8());

    now_ = At(2005, 7, 8, 9, 0);
    SetClock([this] { return now_; });

    // What the main block does between the single-instance guard and the loop.
    new TApplication(nullptr);
    RegisterDbClasses();
    Application->Initialize();
    Application->SetTitle(QStringLiteral("Pravena - Alerta"));
    Application->SetHintPause(200);
    Application->SetHintHidePause(2300);
    Application->CreateForm(DM);
    Application->CreateForm(frm_Tolmera);
    Application->CreateForm(frm_agendaPessoal_Resultado);
    startupAlert_ = frm_agendaPessoal_Resultado;
    Application->SetShowMainForm(false);
}

void MonitorTest::TearDown() {
    delete Application;
    DM = nullptr;
    frm_Tolmera = nullptr;
    frm_agendaPessoal_Resultado = nullptr;
    SetClock({});
    if (oldDrive_.isNull())
        qunsetenv("DRIVE_C");
    else
        qputenv("DRIVE_C", oldDrive_);
    FormatSettings = TFormatSettings{};
}

TDateTime At(int year, int month, int day, int hour, int minute, int second, int msec) {
    return EncodeDate(year, month, day) + EncodeTime(hour, minute, second, msec);
}

int MonitorTest::Add(TDateTime data, const QVariant& hora, const QVariant& obs, bool ativado,
                     int number) {
    const QString columns = number ? QStringLiteral("Cod_evento, ") : QString();
    const QString key = number ? QString::number(number) + QStringLiteral(", ") : QString();
    db_->Exec(QStringLiteral("INSERT INTO agenda_pessoal (%1Data, Hora, Obs, ativado) "
                             "VALUES (%2%3, %4, %5, %6)")
                  .arg(columns, key, QString::number(data, 'g', 17), SqlText(hora), SqlText(obs),
                       QString::number(ativado ? 1 : 0)));
    return db_->Query(QStringLiteral("SELECT max(Cod_evento) FROM agenda_pessoal")).toInt();
}

Appointment MonitorTest::Row(int number) const {
    const QString row =
        db_->Query(QStringLiteral("SELECT printf('%.17g', Data), quote(Hora), quote(Obs), ativado "
                                  "FROM agenda_pessoal WHERE Cod_evento = %1")
                       .arg(number));
    const QStringList columns = row.split(QLatin1Char('|'));
    EXPECT_EQ(columns.size(), 4) << "no row " << number;
    if (columns.size() != 4) return {};
    return {columns[0].toDouble(), Unquoted(columns[1]), Unquoted(columns[2]),
            columns[3] == QLatin1String("1")};
}

int MonitorTest::RowCount() const {
    return db_->Query(QStringLiteral("SELECT count(*) FROM agenda_pessoal")).toInt();
}

int MonitorTest::Stores() const {
    return db_->Query(QStringLiteral("SELECT count(*) FROM stores")).toInt();
}

bool MonitorTest::Poll() {
    try {
        frm_Tolmera->checa_evento();
    } catch (const EAbort&) {
        return true;
    }
    return false;
}

std::vector<Tfrm_agendaPessoal_Resultado*> MonitorTest::Alerts() const {
    std::vector<Tfrm_agendaPessoal_Resultado*> alerts;
    for (TCustomForm* form : Application->Forms())
        if (auto* alert = dynamic_cast<Tfrm_agendaPessoal_Resultado*>(form))
            if (alert != startupAlert_) alerts.push_back(alert);
    return alerts;
}

Tfrm_agendaPessoal_Resultado* MonitorTest::PollOne() {
    const size_t before = Alerts().size();
    EXPECT_TRUE(Poll()) << "a poll that shows alerts ends with the silent abort";
    const auto alerts = Alerts();
    EXPECT_EQ(alerts.size(), before + 1);
    if (alerts.size() != before + 1) return nullptr;
    EXPECT_TRUE(WaitActive(alerts.back()));
    return alerts.back();
}

QString MonitorTest::ProgramDatabasePath() const {
    return drive_.path() + QStringLiteral("/Arquivos de programas/Pravena/dados_agenda.mdb");
}

bool WaitActive(TCustomForm* form) {
    return WaitUntil([form] { return form->Widget()->isVisible() && form->Active(); });
}
