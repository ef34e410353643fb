// The due-appointment poll: which rows of the table it finds for the clock's minute, where
// it places one alert window per row, and what it writes into each.
#include "BoxAnswerer.h"
#include "MonitorFixture.h"
#include "vcl/Application.h"

#include <QApplication>

namespace {

// Poll tests share the fixture and compare alerts by their description label.
class DuePoll : public MonitorTest {
protected:
    // Descriptions come in Alerts' order, oldest first, so the order of found rows is checked too.
    QStringList ShownDescriptions() const {
        QStringList shown;
        for (Tfrm_agendaPessoal_Resultado* alert : Alerts())
            shown << alert->Label2->Caption();
        return shown;
    }
};

// ---- Which rows are found

struct DueRow {
    TDateTime data;
    bool ativado;
    const char* obs;
};

// A clock, the rows stored before the poll, and the descriptions expected, in order.
struct FindCase {
    const char* what;
    TDateTime clock;
    std::vector<DueRow> rows;
    QStringList found;
};

// kDay has no fraction, so it is midnight of July 8; k1030 is 10:30 exactly.
const TDateTime kDay = At(2005, 7, 8);
const TDateTime k1030 = At(2005, 7, 8, 10, 30);

// A row is found when its Data equals the clock cut to the minute: 10:30:59.999 becomes 10:30 and
// matches k1030, while rows at 10:30:01 or 10:30:59 match no whole minute and are never found.
const FindCase kFindCases[] = {
    {"the rows of the clock's minute",
     At(2005, 7, 8, 10, 30, 12),
     {{k1030, true, "devido"},
      {At(2005, 7, 8, 10, 29), true, "antes"},
      {At(2005, 7, 8, 10, 31), true, "depois"},
      {At(2005, 7, 9, 10, 30), true, "outro dia"}},
     {QStringLiteral("devido")}},
    {"the clock's seconds and milliseconds are dropped",
     At(2005, 7, 8, 10, 30, 59, 999),
     {{k1030, true, "devido"}},
     {QStringLiteral("devido")}},
    {"inactive rows and rows with seconds are never found",
     At(2005, 7, 8, 10, 30),
     {{k1030, false, "lido"},
      {At(2005, 7, 8, 10, 30, 1), true, "com segundos"},
      {At(2005, 7, 8, 10, 30, 59), true, "com segundos"},
      {k1030, true, "devido"}},
     {QStringLiteral("devido")}},
    {"a day without a time of day is due at 00:00",
     At(2005, 7, 8, 0, 0, 40),
     {{kDay, true, "meia-noite"}, {kDay + 1, true, "dia seguinte"}},
     {QStringLiteral("meia-noite")}},
    {"the last minute of the day is that day's",
     At(2005, 7, 8, 23, 59, 59, 999),
     {{At(2005, 7, 8, 23, 59), true, "hoje"},
      {At(2005, 7, 9, 23, 59), true, "amanhã"},
      {kDay + 1, true, "meia-noite seguinte"}},
     {QStringLiteral("hoje")}},
    {"nothing due", At(2005, 7, 8, 10, 30), {{k1030, false, "lido"}}, {}},
};

class PollFinds : public DuePoll, public testing::WithParamInterface<FindCase> {};

TEST_P(PollFinds, TheActiveRowsOfTheMinute) {
    const FindCase& c = GetParam();
    for (const DueRow& row : c.rows)
        Add(row.data, QStringLiteral("10:30"), QString::fromUtf8(row.obs), row.ativado);
    SetNow(c.clock);
    const bool aborted = Poll();
    EXPECT_EQ(ShownDescriptions(), c.found) << c.what;
    // After the last alert the poll ends with the silent abort; without one it returns.
    EXPECT_EQ(aborted, !c.found.isEmpty()) << c.what;
    // The query stays open after the poll, with one record for each alert shown.
    EXPECT_TRUE(frm_Tolmera->ADOevento->Active());
    EXPECT_EQ(frm_Tolmera->ADOevento->RecordCount(), c.found.size());
    if (c.found.isEmpty()) {
        // Without alerts, the global form pointer still points to the start-up form.
        EXPECT_EQ(frm_agendaPessoal_Resultado, startupAlert_);
    }
    EXPECT_EQ(Stores(), 0) << "the poll only reads";
}

INSTANTIATE_TEST_SUITE_P(Minutes, PollFinds, testing::ValuesIn(kFindCases));

TEST_F(DuePoll, MinuteAndDayComeFromOneReadingOfTheClock) {
    // The clock passes midnight between two readings: the poll must not take the time of
    // the first and the day of the second.
    Add(At(2005, 7, 8, 23, 59), QStringLiteral("23:59"), QStringLiteral("dia velho"));
    Add(At(2005, 7, 9, 23, 59), QStringLiteral("23:59"), QStringLiteral("dia novo"));
    int readings = 0;
    // The first reading gives the last millisecond of July 8 and any later one gives July 9
    // midnight; a poll reading twice would find the July 9 row.
    SetClock(
        [&readings] { return readings++ == 0 ? At(2005, 7, 8, 23, 59, 59, 999) : At(2005, 7, 9); });
    EXPECT_TRUE(Poll());
    EXPECT_EQ(ShownDescriptions(), QStringList{QStringLiteral("dia velho")});
    // One reading proves minute and day came from the same value.
    EXPECT_EQ(readings, 1);
}

// ---- Where the windows go

QPoint Position(const TCustomForm* form) {
    // Position is compared as left and top only.
    return QPoint(form->Left(), form->Top());
}

// Three rows due at 10:30 and two due a minute later, 1.0/1440 of a day.
TEST_F(DuePoll, CascadesEachPollFromTheCorner) {
    for (int i = 0; i < 3; ++i)
        Add(k1030, QStringLiteral("10:30"), QStringLiteral("primeira %1").arg(i));
    for (int i = 0; i < 2; ++i)
        Add(k1030 + 1.0 / 1440, QStringLiteral("10:31"), QStringLiteral("segunda %1").arg(i));

    SetNow(At(2005, 7, 8, 10, 30, 5));
    EXPECT_TRUE(Poll());
    const auto first = Alerts();
    ASSERT_EQ(first.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Within one poll the n-th window sits at 20 times n on both axes: 20, 40 and 60 for the
        // first poll.
        EXPECT_EQ(Position(first[i]), QPoint(20, 20) * (i + 1));
        EXPECT_TRUE(first[i]->Widget()->isVisible());
    }
    EXPECT_EQ(frm_agendaPessoal_Resultado, first[2]) << "the newest window";
    ASSERT_TRUE(WaitActive(first[2])) << "the last one in front";
    // The point (100, 100) lies inside all three windows, so the window at that point is the one
    // in front.
    EXPECT_EQ(QApplication::topLevelAt(QPoint(100, 100)), first[2]->Widget());

    SetNow(At(2005, 7, 8, 10, 31, 5));
    EXPECT_TRUE(Poll());
    const auto all = Alerts();
    ASSERT_EQ(all.size(), 5u);
    // The second poll places its windows at 20 and 40 again, over the first poll's windows.
    EXPECT_EQ(Position(all[3]), QPoint(20, 20)) << "the count starts again";
    EXPECT_EQ(Position(all[4]), QPoint(40, 40));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Position(all[i]), QPoint(20, 20) * (i + 1)) << "earlier windows stay";
    ASSERT_TRUE(WaitActive(all[4]));
    EXPECT_EQ(QApplication::topLevelAt(QPoint(100, 100)), all[4]->Widget());
    EXPECT_EQ(frm_agendaPessoal_Resultado, all[4]);
    // The start-up form is never shown by the polls.
    EXPECT_FALSE(startupAlert_->Widget()->isVisible()) << "the start-up window stays hidden";
}

// Thirty windows in one poll put the last at 30 times 20 = 600.
TEST_F(DuePoll, ThirtiethWindowLiesAt600Whatever) {
    for (int i = 0; i < 30; ++i)
        Add(k1030, QStringLiteral("10:30"), QStringLiteral("n %1").arg(i));
    SetNow(k1030);
    EXPECT_TRUE(Poll());
    const auto alerts = Alerts();
    ASSERT_EQ(alerts.size(), 30u);
    EXPECT_EQ(Position(alerts[29]), QPoint(600, 600));
    // Its client size stays 532 by 358 even at 600, 600.
    EXPECT_EQ(alerts[29]->ClientWidth(), 532) << "placed, not squeezed onto the screen";
    EXPECT_EQ(alerts[29]->ClientHeight(), 358);
}

// ---- What each window shows

struct TextCase {
    const char* what;
    TDateTime data;
    QVariant hora;
    QVariant obs;
    const char* greeting;
    const char* description;
    const char* dateTime;
};

// The greeting shows the date as dd/mm/yy and the time text as stored in Hora; the date-time label
// shows Data, without the time part when Data falls at midnight, e.g. kDay shows 08/07/05.
const TextCase kTextCases[] = {
    {"the greeting in full", k1030, QStringLiteral("10:30"), QStringLiteral("Consulta no dentista"),
     "Olá , você agendou um compromisso para o dia 08/07/05 às 10:30", "Consulta no dentista",
     "08/07/05 10:30:00"},
    {"no description", k1030, QStringLiteral("10:30"), QVariant(),
     "Olá , você agendou um compromisso para o dia 08/07/05 às 10:30", "", "08/07/05 10:30:00"},
    {"no time text", k1030, QVariant(), QStringLiteral("x"),
     "Olá , você agendou um compromisso para o dia 08/07/05 às ", "x", "08/07/05 10:30:00"},
    {"the time text as stored, the date-time as Data holds it", k1030, QStringLiteral("9:15"),
     QStringLiteral("escrito por outro programa"),
     "Olá , você agendou um compromisso para o dia 08/07/05 às 9:15", "escrito por outro programa",
     "08/07/05 10:30:00"},
    {"an appointment at midnight shows the date alone", kDay, QStringLiteral("00:00"),
     QStringLiteral("virada"), "Olá , você agendou um compromisso para o dia 08/07/05 às 00:00",
     "virada", "08/07/05"},
    {"a description of fifty characters", At(2005, 12, 31, 23, 59), QStringLiteral("23:59"),
     QStringLiteral("12345678901234567890123456789012345678901234567890"),
     "Olá , você agendou um compromisso para o dia 31/12/05 às 23:59",
     "12345678901234567890123456789012345678901234567890", "31/12/05 23:59:00"},
};

class PollWrites : public DuePoll, public testing::WithParamInterface<TextCase> {};

TEST_P(PollWrites, TheAppointmentIntoTheLabels) {
    const TextCase& c = GetParam();
    const int number = Add(c.data, c.hora, c.obs);
    // 30 seconds is 30/86400 of a day, still within the row's minute.
    SetNow(c.data + 30.0 / 86400);
    Tfrm_agendaPessoal_Resultado* alert = PollOne();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->Label4->Caption(), QString::fromUtf8(c.greeting)) << c.what;
    EXPECT_EQ(alert->Label2->Caption(), QString::fromUtf8(c.description)) << c.what;
    EXPECT_EQ(alert->lblDataHora->Caption(), QString::fromUtf8(c.dateTime)) << c.what;
    EXPECT_EQ(alert->lblNumero->Caption(), QString::number(number));
    // Each alert starts with the first choice selected and the same caption as the start-up form.
    EXPECT_EQ(alert->RadioGroup1->ItemIndex(), 0);
    EXPECT_EQ(alert->Caption(), startupAlert_->Caption());
}

INSTANTIATE_TEST_SUITE_P(Rows, PollWrites, testing::ValuesIn(kTextCases));

TEST_F(DuePoll, NumberWithoutGroupSeparators) {
    // The row is stored with number 1234567, which the label must show without group separators.
    Add(k1030, QStringLiteral("10:30"), QStringLiteral("grande"), true, 1234567);
    SetNow(k1030);
    Tfrm_agendaPessoal_Resultado* alert = PollOne();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->lblNumero->Caption(), QStringLiteral("1234567"));
}

TEST_F(DuePoll, TheUsersNameFollowsOla) {
    // Nothing in the program assigns the name; were it set, it would come right after "Olá ".
    NomeUsuario = QStringLiteral("Maria");
    Add(k1030, QStringLiteral("10:30"), QStringLiteral("x"));
    SetNow(k1030);
    Tfrm_agendaPessoal_Resultado* alert = PollOne();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(
        alert->Label4->Caption(),
        QStringLiteral("Olá Maria, você agendou um compromisso para o dia 08/07/05 às 10:30"));
}

TEST_F(DuePoll, TheSameMinuteAskedTwiceAlertsTwice) {
    // The clock set back: the poll keeps nothing from one tick to the next.
    Add(k1030, QStringLiteral("10:30"), QStringLiteral("de novo"));
    SetNow(k1030);
    EXPECT_TRUE(Poll());
    // Two polls at the same minute both find the row, since ativado is unchanged and the poll
    // keeps no record of earlier alerts.
    EXPECT_TRUE(Poll());
    EXPECT_EQ(ShownDescriptions(),
              QStringList({QStringLiteral("de novo"), QStringLiteral("de novo")}));
}

}  // namespace
