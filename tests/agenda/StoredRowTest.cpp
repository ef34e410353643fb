// The store check on a stored appointment changed in part, or not at all: Data always
// becomes the row's day at the time in Hora, whatever time of day it held before (the
// stored one holds 22:05:42 while its Hora says 07:15).
#include "StoreCheckFixture.h"
#include "StoreCheckOutcome.h"

#include <optional>
#include <tuple>

namespace {

struct Case {
    const char* name;
    // What the user changed; nullptr: left as stored.
    const char* day = nullptr;
    const char* hora = nullptr;
    const char* obs = nullptr;
    const char* data;  // the stored Data, "yyyy-mm-dd hh:mm"
};

const Case kCases[] = {
    {.name = "HoraChanged", .hora = "18:45", .data = "2011-03-03 18:45"},
    {.name = "DayChanged", .day = "04/04/2012", .data = "2012-04-04 07:15"},
    {.name = "DayWithATimeOfItsOwn", .day = "04/04/2012 13:14:15", .data = "2012-04-04 07:15"},
    {.name = "ObsChanged", .obs = "Reunião adiada", .data = "2011-03-03 07:15"},
    // A store asked directly runs the check on an unchanged row too.
    {.name = "Unchanged", .data = "2011-03-03 07:15"},
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

using Param = std::tuple<Case, TVarianteGravacao>;

class StoredAppointment : public StoreCheckTest, public testing::WithParamInterface<Param> {};

TEST_P(StoredAppointment, DataFollowsDayAndHora) {
    const auto& [c, variante] = GetParam();
    auto agenda = OpenAgenda(variante, TDataSetState::dsEdit);
    if (c.day) agenda->Data->SetAsDateTime(At(c.day));
    if (c.hora) agenda->Hora->SetAsString(QString::fromUtf8(c.hora));
    if (c.obs) agenda->Obs->SetAsString(QString::fromUtf8(c.obs));
    RowValues expected = ValuesOf(*agenda);

    BoxAnswerer answerer;
    EXPECT_EQ(PostError(agenda->DataSet()), QString());
    EXPECT_TRUE(answerer.Seen().empty());
    EXPECT_EQ(agenda->DataSet().State(), TDataSetState::dsBrowse);

    // Only the consultation window sets ativado, also on a row an alert marked as read.
    const bool consultation = variante == TVarianteGravacao::Consulta;
    expected.data = Iso(Minute(c.data));
    expected.ativado = consultation ? QStringLiteral("1") : QStringLiteral("0");
    EXPECT_EQ(ValuesOf(*agenda), expected);
    EXPECT_EQ(StoredRow(QStringLiteral("1")),
              QStringList({expected.data, QStringLiteral("'%1'").arg(agenda->Hora->AsString()),
                           expected.ativado})
                  .join(QLatin1Char('|')));
    EXPECT_EQ(db_.Query(QStringLiteral("SELECT Obs FROM agenda_pessoal")), expected.obs);
}

std::string ParamName(const testing::TestParamInfo<Param>& info) {
    const auto& [c, variante] = info.param;
    return std::string(c.name) +
           (variante == TVarianteGravacao::Inclusao ? "_Entry" : "_Consultation");
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredAppointment,
                         testing::Combine(testing::ValuesIn(kCases),
                                          testing::Values(TVarianteGravacao::Inclusao,
                                                          TVarianteGravacao::Consulta)),
                         ParamName);

}  // namespace
