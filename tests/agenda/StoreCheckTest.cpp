// The store check over whole rows: the day, the time and the Ativado box as the user left
// them, stored from a new row and from an edited stored row, in both windows. A store the
// check refuses leaves the row pending with every value in place and the table as it was.
#include "StoreCheckFixture.h"
#include "StoreCheckOutcome.h"

#include <optional>
#include <tuple>

namespace {

struct Case {
    const char* name;
    const char* day = nullptr;   // Data as the date edit writes it; nullptr: empty
    const char* hora = nullptr;  // Hora as the mask writes it; nullptr: never typed
    std::optional<bool> ativado =
        std::nullopt;  // the Ativado box as the user left it; nullopt: untouched
    Expect entry = {};
    Expect consultation = {};  // unless given, as in the entry window
    int year = 2026;
    char dateSeparator = '/';
    char timeSeparator = ':';
    const char* shortDateFormat = "dd/mm/yy";
};

const Case kCases[] = {
    // A complete time: the day at that time. The entry window leaves ativado to the user.
    {.name = "CompleteTime",
     .day = "08/07/2005",
     .hora = "10:30",
     .entry = Stored("2005-07-08 10:30")},
    {.name = "CompleteTimeAtivadoUnticked",
     .day = "08/07/2005",
     .hora = "10:30",
     .ativado = false,
     .entry = Stored("2005-07-08 10:30")},
    {.name = "CompleteTimeAtivadoTicked",
     .day = "08/07/2005",
     .hora = "10:30",
     .ativado = true,
     .entry = Stored("2005-07-08 10:30")},
    {.name = "LastMinute",
     .day = "08/07/2005",
     .hora = "23:59",
     .entry = Stored("2005-07-08 23:59")},
    {.name = "Midnight",
     .day = "08/07/2005",
     .hora = "00:00",
     .ativado = false,
     .entry = Stored("2005-07-08 00:00")},

    // No time of day: the message, then the silent abort.
    {.name = "Hour25", .day = "08/07/2005", .hora = "25:00", .entry = Invalid()},
    {.name = "Hour99", .day = "08/07/2005", .hora = "99:59", .entry = Invalid()},
    {.name = "Minutes60", .day = "08/07/2005", .hora = "10:60", .entry = Invalid()},
    {.name = "Minutes99", .day = "08/07/2005", .hora = "00:99", .entry = Invalid()},
    {.name = "Hour24Minutes01", .day = "08/07/2005", .hora = "24:01", .entry = Invalid()},
    {.name = "Hour24Minutes59",
     .day = "08/07/2005",
     .hora = "24:59",
     .ativado = false,
     .entry = Invalid()},
    // Validity comes before the day is looked at.
    {.name = "InvalidWithoutDay", .day = nullptr, .hora = "24:30", .entry = Invalid()},
    // 24:00 passes the test; the conversion refuses it.
    {.name = "Hour24Minutes00",
     .day = "08/07/2005",
     .hora = "24:00",
     .entry = NotConvertible("08/07/05 24:00")},

    // What the mask leaves in positions nobody typed in: blanks.
    {.name = "DigitThenBlank",
     .day = "08/07/2005",
     .hora = "1 :3 ",
     .entry = Stored("2005-07-08 01:03")},
    {.name = "BlankThenDigit",
     .day = "08/07/2005",
     .hora = " 1: 3",
     .entry = Stored("2005-07-08 01:03")},
    {.name = "NoMinuteDigit",
     .day = "08/07/2005",
     .hora = "9 :  ",
     .entry = NotConvertible("08/07/05 9 :  ")},
    {.name = "NoHourDigit",
     .day = "08/07/2005",
     .hora = "  :30",
     .entry = NotConvertible("08/07/05   :30")},
    {.name = "TypedAndErased",
     .day = "08/07/2005",
     .hora = "  :  ",
     .entry = NotConvertible("08/07/05   :  ")},
    {.name = "HoraNeverTyped",
     .day = "08/07/2005",
     .hora = nullptr,
     .entry = Stored("2005-07-08 00:00")},

    // No day: a time on day 0 in the entry window; 30/12/99 read in the year window in
    // the consultation window.
    {.name = "NoDay",
     .day = nullptr,
     .hora = "10:30",
     .entry = Stored("1899-12-30 10:30"),
     .consultation = Stored("1999-12-30 10:30")},
    {.name = "NoDayNoHora",
     .day = nullptr,
     .hora = nullptr,
     .entry = NotConvertible(" "),
     .consultation = Stored("1999-12-30 00:00")},
    {.name = "NoDayIn2049",
     .day = nullptr,
     .hora = "10:30",
     .entry = Stored("1899-12-30 10:30"),
     .consultation = Stored("1999-12-30 10:30"),
     .year = 2049},
    {.name = "NoDayIn2050",
     .day = nullptr,
     .hora = "10:30",
     .entry = Stored("1899-12-30 10:30"),
     .consultation = Stored("2099-12-30 10:30"),
     .year = 2050},

    // The day text has two year digits: a day outside the hundred years around the
    // current one comes back 100 years off.
    {.name = "YearBeforeTheWindow",
     .day = "31/12/1975",
     .hora = "08:00",
     .entry = Stored("2075-12-31 08:00")},
    {.name = "FirstYearOfTheWindow",
     .day = "01/01/1976",
     .hora = "08:00",
     .entry = Stored("1976-01-01 08:00")},
    {.name = "LastYearOfTheWindow",
     .day = "31/12/2075",
     .hora = "08:00",
     .entry = Stored("2075-12-31 08:00")},
    {.name = "YearAfterTheWindow",
     .day = "01/01/2076",
     .hora = "08:00",
     .entry = Stored("1976-01-01 08:00")},
    // In 2051 the year written 00 is 2100, which has no 29 February.
    {.name = "LeapDayWithoutMatchInTheWindow",
     .day = "29/02/2000",
     .hora = "08:00",
     .entry = NotConvertible("29/02/00 08:00"),
     .year = 2051},

    // The windows differ in how they write the day: the entry window in the short date
    // format, the consultation window always with two year digits.
    {.name = "FourDigitShortDateFormat",
     .day = "31/12/1975",
     .hora = "08:00",
     .entry = Stored("1975-12-31 08:00"),
     .consultation = Stored("2075-12-31 08:00"),
     .shortDateFormat = "dd/mm/yyyy"},

    // Other separators: the mask writes the time separator in force, the day text the date
    // separator in force, and the conversion expects both.
    {.name = "TimeSeparatorDot",
     .day = "08/07/2005",
     .hora = "10.30",
     .entry = Stored("2005-07-08 10:30"),
     .timeSeparator = '.'},
    {.name = "TimeSeparatorDotIncomplete",
     .day = "08/07/2005",
     .hora = "1 .3 ",
     .entry = Stored("2005-07-08 01:03"),
     .timeSeparator = '.'},
    {.name = "TimeSeparatorDotInvalid",
     .day = "08/07/2005",
     .hora = "10.75",
     .entry = Invalid(),
     .timeSeparator = '.'},
    {.name = "TimeSeparatorDot2400",
     .day = "08/07/2005",
     .hora = "24.00",
     .entry = NotConvertible("08/07/05 24.00"),
     .timeSeparator = '.'},
    {.name = "DateSeparatorDash",
     .day = "08/07/2005",
     .hora = "10:30",
     .entry = Stored("2005-07-08 10:30"),
     .dateSeparator = '-'},
    {.name = "DateSeparatorDash2400",
     .day = "08/07/2005",
     .hora = "24:00",
     .entry = NotConvertible("08-07-05 24:00"),
     .dateSeparator = '-'},
    {.name = "DateSeparatorDashNoDay",
     .day = nullptr,
     .hora = "10:30",
     .entry = Stored("1899-12-30 10:30"),
     .consultation = Stored("1999-12-30 10:30"),
     .dateSeparator = '-'},
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

using Param = std::tuple<Case, TDataSetState, TVarianteGravacao>;

class StoreCheckRows : public StoreCheckTest, public testing::WithParamInterface<Param> {};

TEST_P(StoreCheckRows, StoresOrRefusesTheRow) {
    const auto& [c, state, variante] = GetParam();
    SetYear(c.year);
    FormatSettings.DateSeparator = QLatin1Char(c.dateSeparator);
    FormatSettings.TimeSeparator = QLatin1Char(c.timeSeparator);
    FormatSettings.ShortDateFormat = QString::fromLatin1(c.shortDateFormat);
    const bool consultation = variante == TVarianteGravacao::Consulta;
    const Expect& expect =
        consultation && c.consultation.outcome != Outcome::AsEntry ? c.consultation : c.entry;

    auto agenda = OpenAgenda(variante, state);
    if (c.day)
        agenda->Data->SetAsDateTime(At(c.day));
    else
        agenda->Data->Clear();
    if (c.hora)
        agenda->Hora->SetAsString(QString::fromUtf8(c.hora));
    else
        agenda->Hora->Clear();
    agenda->Obs->SetAsString(QStringLiteral("Dentista"));
    if (c.ativado) agenda->Ativado->SetAsBoolean(*c.ativado);
    const RowValues typed = ValuesOf(*agenda);
    const QString table = db_.Appointments();

    BoxAnswerer answerer;
    const QString error = PostError(agenda->DataSet());
    EXPECT_EQ(error, ErrorOf(expect));
    ExpectBoxesOf(expect, answerer.Seen());

    if (expect.outcome != Outcome::Stored) {
        EXPECT_EQ(agenda->DataSet().State(), state);
        EXPECT_EQ(ValuesOf(*agenda), typed);
        EXPECT_EQ(db_.Appointments(), table);
        return;
    }
    // The entry window leaves ativado as the user left it: untouched, a new row takes the
    // table's default (true) and a stored one keeps its own (false).
    const bool ativado = consultation || c.ativado.value_or(state == TDataSetState::dsInsert);
    const QString cod =
        state == TDataSetState::dsInsert ? QStringLiteral("2") : QStringLiteral("1");
    const QString data = Iso(Minute(expect.text));
    const QString ativadoText = ativado ? QStringLiteral("1") : QStringLiteral("0");
    EXPECT_EQ(agenda->DataSet().State(), TDataSetState::dsBrowse);
    // Exactly the minute, as the poll computes it.
    EXPECT_EQ(agenda->Data->AsDateTime(), Minute(expect.text));
    EXPECT_EQ(ValuesOf(*agenda),
              (RowValues{cod, data, typed.hora, QStringLiteral("Dentista"), ativadoText}));
    const QString hora =
        c.hora ? QStringLiteral("'%1'").arg(QString::fromUtf8(c.hora)) : QStringLiteral("NULL");
    EXPECT_EQ(StoredRow(cod), QStringList({data, hora, ativadoText}).join(QLatin1Char('|')));
}

std::string ParamName(const testing::TestParamInfo<Param>& info) {
    const auto& [c, state, variante] = info.param;
    return std::string(c.name) + (state == TDataSetState::dsInsert ? "_New" : "_Stored") +
           (variante == TVarianteGravacao::Inclusao ? "_Entry" : "_Consultation");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoreCheckRows,
    testing::Combine(testing::ValuesIn(kCases),
                     testing::Values(TDataSetState::dsInsert, TDataSetState::dsEdit),
                     testing::Values(TVarianteGravacao::Inclusao, TVarianteGravacao::Consulta)),
    ParamName);

}  // namespace
