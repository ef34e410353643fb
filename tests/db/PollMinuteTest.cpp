// The poll's command finds the rows of its minute however they were written: by the
// program (the day count plus the minutes as a fraction of a day) or by another program
// (SQLite's julianday, which lands some microseconds off), and still not a row whose time
// has seconds or milliseconds of its own.
#include "DataSetHarness.h"
#include "DbTestSupport.h"

#include <gtest/gtest.h>

namespace {

const QString kPoll = QStringLiteral(
    "select data,hora,obs, ativado, Cod_evento\r\nfrom agenda_pessoal \r\nwhere \r\n"
    "data = :pData   and ativado = true\r\n");

// 8 July 2005, and 10:30 on it as the poll computes it.
constexpr double kDay = 38541;
constexpr double kMinute = kDay + (10 * 60 + 30) / 1440.0;
constexpr double kMillisecond = 1.0 / 86400000;

class PollMinute : public testing::Test {
protected:
    PollMinute() : poll_(db_.Path(), kPoll, QStringLiteral("ADOevento")) {
        poll_.Add<TDateTimeField>(QStringLiteral("data"));
        poll_.Add<TWideStringField>(QStringLiteral("hora"), 5);
        poll_.Add<TWideStringField>(QStringLiteral("obs"), 50, true);
        poll_.Add<TBooleanField>(QStringLiteral("ativado"));
        poll_.Add<TAutoIncField>(QStringLiteral("Cod_evento"), 0, true);
    }

    // The descriptions of the rows the poll finds for a minute.
    QStringList Due(double minute) {
        TADODataSet& ds = poll_.DataSet();
        ds.Close();
        ds.Parameters()->ParamByName(QStringLiteral("pData"))->Value = minute;
        ds.Open();
        QStringList found;
        for (ds.First(); !ds.Eof(); ds.Next())
            found << ds.FieldByName(QStringLiteral("obs"))->AsString();
        return found;
    }

    TestDatabase db_;
    DataSetHarness poll_;
};

TEST_F(PollMinute, FindsTheMinuteHoweverItWasWrittenButNotOtherTimes) {
    const struct {
        const char* obs;
        const char* data;  // SQL for the row's Data
        bool due;          // found by the poll of 10:30
    } rows[] = {
        {"pelo programa", "%1", true},
        {"julianday", "julianday('2005-07-08 10:30:00') - julianday('1899-12-30')", true},
        {"julianday sem segundos", "julianday('2005-07-08 10:30') - 2415018.5", true},
        {"dia mais fração", "julianday('2005-07-08') - julianday('1899-12-30') + 630 / 1440.0",
         true},
        {"ruído de cálculo", "%1 + 0.1 * %2", true},
        {"com um segundo", "%1 + 1.0 / 86400", false},
        {"com um milissegundo", "%1 + %2", false},
        {"um milissegundo antes", "%1 - %2", false},
        {"minuto seguinte", "julianday('2005-07-08 10:31:00') - julianday('1899-12-30')", false},
        {"dia seguinte", "julianday('2005-07-09 10:30:00') - julianday('1899-12-30')", false},
    };
    QStringList due;
    for (const auto& row : rows) {
        const QString data =
            QString::fromUtf8(row.data)
                .replace(QLatin1String("%1"), QString::number(kMinute, 'g', 17))
                .replace(QLatin1String("%2"), QString::number(kMillisecond, 'g', 17));
        db_.Exec(QStringLiteral("INSERT INTO agenda_pessoal (Data, Hora, Obs, ativado) "
                                "VALUES (%1, '10:30', '%2', 1)")
                     .arg(data, QString::fromUtf8(row.obs)));
        if (row.due) due << QString::fromUtf8(row.obs);
    }
    db_.Exec(
        QStringLiteral("INSERT INTO agenda_pessoal (Data, Hora, Obs, ativado) VALUES "
                       "(julianday('2005-07-08 10:30:00') - julianday('1899-12-30'), "
                       "'10:30', 'lido', 0)"));
    EXPECT_EQ(Due(kMinute), due);
    EXPECT_EQ(Due(kMinute + 1.0 / 1440), QStringList({"minuto seguinte"}));
    EXPECT_EQ(Due(kDay + 10.0 / 24), QStringList());
}

// Every minute of a day, written by another program, is found by the poll of that minute
// and by no other.
TEST_F(PollMinute, EveryMinuteOfADayWrittenByAnotherProgram) {
    db_.Exec(QStringLiteral(
        "WITH RECURSIVE m(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM m WHERE i < 1439) "
        "INSERT INTO agenda_pessoal (Data, Hora, Obs, ativado) "
        "SELECT julianday('2005-07-08', printf('+%d minutes', i)) - julianday('1899-12-30'), "
        "strftime('%H:%M', '2005-07-08', printf('+%d minutes', i)), i, 1 FROM m"));
    int missed = 0;
    for (int i = 0; i < 1440; ++i) {
        const QStringList found = Due(kDay + i / 1440.0);
        if (found != QStringList({QString::number(i)})) ++missed;
    }
    EXPECT_EQ(missed, 0) << "minutes not found exactly once";
}

// A parameter given as text compares as it did: only an equal value.
TEST_F(PollMinute, ATextParameterComparesExactly) {
    db_.Exec(QStringLiteral("INSERT INTO agenda_pessoal (Data, Obs) VALUES (%1, 'exato'), "
                            "(%1 + 0.1 * %2, 'quase'), (0, 'zero')")
                 .arg(kMinute, 0, 'g', 17)
                 .arg(kMillisecond, 0, 'g', 17));
    TADODataSet& ds = poll_.DataSet();
    ds.Parameters()->ParamByName(QStringLiteral("pData"))->Value =
        QString::number(kMinute, 'g', 17);
    ds.Open();
    EXPECT_EQ(ds.RecordCount(), 1);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("obs"))->AsString(), QStringLiteral("exato"));
    ds.Close();
    ds.Parameters()->ParamByName(QStringLiteral("pData"))->Value = QStringLiteral("amanhã");
    ds.Open();
    EXPECT_EQ(ds.RecordCount(), 0);
}

}  // namespace
