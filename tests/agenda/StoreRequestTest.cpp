// The store check wherever a store comes from: a button, the pending-row check of an
// append or a move; what the user then sees; and a refusal of the database after it.
#include "StoreCheckFixture.h"
#include "StoreCheckOutcome.h"
#include "vcl/Application.h"

#include <tuple>

namespace {

// One way a store can be asked for. ask triggers it on the dataset, and after is the state
// expected once the check passes: dsBrowse for Post and First, and dsInsert for Append, which
// leaves the dataset inserting a new row.
struct Request {
    const char* name;
    void (*ask)(TDataSet&);
    TDataSetState after;  // once the row is stored
};

// Each entry is combined with both TVarianteGravacao values when the suite is instantiated, giving
// six cases.
const Request kRequests[] = {
    {"Post", [](TDataSet& ds) { ds.Post(); }, TDataSetState::dsBrowse},
    {"Append", [](TDataSet& ds) { ds.Append(); }, TDataSetState::dsInsert},
    {"First", [](TDataSet& ds) { ds.First(); }, TDataSetState::dsBrowse},
};

// Lets gtest print a parameter by its name rather than by the raw bytes of the struct with its
// function pointer.
void PrintTo(const Request& request, std::ostream* out) {
    *out << request.name;
}

using Param = std::tuple<Request, TVarianteGravacao>;

class StoreRequest : public StoreCheckTest, public testing::WithParamInterface<Param> {};

// Each attempt runs the whole check; the row stays pending until one passes.
TEST_P(StoreRequest, RefusedUntilTheTimeIsCorrected) {
    const auto& [request, variante] = GetParam();
    // Opening in dsInsert makes the row a new pending one, so the same sequence of attempts runs
    // for each way of asking.
    auto agenda = OpenAgenda(variante, TDataSetState::dsInsert);
    TADODataSet& ds = agenda->DataSet();
    agenda->Data->SetAsDateTime(At("08/07/2005"));
    agenda->Obs->SetAsString(QStringLiteral("Dentista"));
    const QString table = db_.Appointments();
    BoxAnswerer answerer;

    // "25:00" is refused by the time check itself, which shows one box and raises Invalid's error.
    agenda->Hora->SetAsString(QStringLiteral("25:00"));
    EXPECT_EQ(ErrorRaisedBy([&] { request.ask(ds); }), ErrorOf(Invalid()));
    ExpectBoxesOf(Invalid(), answerer.Seen());
    EXPECT_EQ(ds.State(), TDataSetState::dsInsert);
    // The refused time stays in the pending row as typed, which ValuesOf reports quoted.
    EXPECT_EQ(ValuesOf(*agenda).hora, QStringLiteral("\"25:00\""));

    // "24:00" passes the time check but fails the conversion of "08/07/05 24:00". No new box
    // appears and the table is unchanged.
    agenda->Hora->SetAsString(QStringLiteral("24:00"));
    EXPECT_EQ(ErrorRaisedBy([&] { request.ask(ds); }), ErrorOf(NotConvertible("08/07/05 24:00")));
    EXPECT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(ds.State(), TDataSetState::dsInsert);
    EXPECT_EQ(db_.Appointments(), table);

    // A valid time passes with no error text and no further box. The row is stored as number 2,
    // with Data set to the day at 10:30.
    agenda->Hora->SetAsString(QStringLiteral("10:30"));
    EXPECT_EQ(ErrorRaisedBy([&] { request.ask(ds); }), QString());
    EXPECT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(ds.State(), request.after);
    EXPECT_EQ(StoredRow(QStringLiteral("2")), QStringLiteral("2005-07-08 10:30:00.000|'10:30'|1"));
}

std::string ParamName(const testing::TestParamInfo<Param>& info) {
    // For example, Append with Consulta gives "Append_Consultation".
    const auto& [request, variante] = info.param;
    return std::string(request.name) +
           (variante == TVarianteGravacao::Inclusao ? "_Entry" : "_Consultation");
}

INSTANTIATE_TEST_SUITE_P(Requests, StoreRequest,
                         testing::Combine(testing::ValuesIn(kRequests),
                                          testing::Values(TVarianteGravacao::Inclusao,
                                                          TVarianteGravacao::Consulta)),
                         ParamName);

// A store asked from a window's handler: the refused time shows the plain message and
// nothing more; the conversion error reaches the default error display.
TEST_F(StoreCheckTest, WhatTheUserSeesWhenAHandlerStores) {
    // Only the out-of-range hour gets the program's message with no icon. Conversion failures,
    // including the blank mask "  :  ", reach the default display as Critical boxes carrying the
    // conversion text.
    struct {
        const char* hora;
        QMessageBox::Icon icon;
        const char* text;
    } const cases[] = {
        {"25:00", QMessageBox::NoIcon, "A hora informada é inválida"},
        {"24:00", QMessageBox::Critical, "'08/07/05 24:00' is not a valid date and time."},
        {"  :  ", QMessageBox::Critical, "'08/07/05   :  ' is not a valid date and time."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hora);
        // Each case gets its own agenda and its own answerer, so the count of boxes seen in one
        // case never includes those of another.
        auto agenda = OpenAgenda(TVarianteGravacao::Consulta, TDataSetState::dsEdit);
        agenda->Data->SetAsDateTime(At("08/07/2005"));
        agenda->Hora->SetAsString(QString::fromUtf8(c.hora));
        BoxAnswerer answerer;
        // Deliver runs the store as a window handler would. In every case a refused store makes it
        // return false and leaves exactly one box titled with the application title.
        EXPECT_FALSE(Application->Deliver([&] { agenda->DataSet().Post(); }));
        ASSERT_EQ(answerer.Seen().size(), 1u);
        EXPECT_EQ(answerer.Seen()[0].caption, QStringLiteral("Pravena - Alerta"));
        EXPECT_EQ(answerer.Seen()[0].icon, c.icon);
        EXPECT_EQ(answerer.Seen()[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(answerer.Seen()[0].buttons, QStringList{QStringLiteral("OK")});
        EXPECT_EQ(agenda->DataSet().State(), TDataSetState::dsEdit);
    }
}

// A row the database refuses after the check: the check's writes stay in the pending row.
TEST_F(StoreCheckTest, DatabaseRefusalAfterTheCheckKeepsItsWrites) {
    // The Obs length check is swapped for one that refuses the text 'recusado', so the store check
    // passes and only the database write fails.
    const TestDatabase refusing(
        ProgramSchema().replace(QStringLiteral("CHECK (Obs IS NULL OR length(Obs) <= 50)"),
                                QStringLiteral("CHECK (Obs IS NULL OR Obs <> 'recusado')")));
    Seed(refusing);
    for (const auto variante : {TVarianteGravacao::Inclusao, TVarianteGravacao::Consulta}) {
        SCOPED_TRACE(static_cast<int>(variante));
        auto agenda = OpenAgenda(variante, TDataSetState::dsEdit, &refusing);
        agenda->Hora->SetAsString(QStringLiteral("18:45"));
        agenda->Obs->SetAsString(QStringLiteral("recusado"));
        const QString table = refusing.Appointments();
        EXPECT_NE(PostError(agenda->DataSet()), QString());
        EXPECT_EQ(agenda->DataSet().State(), TDataSetState::dsEdit);
        const RowValues row = ValuesOf(*agenda);
        // Even though the write failed, Data already holds the row's day at the typed 18:45.
        EXPECT_EQ(row.data, QStringLiteral("2011-03-03 18:45:00.000"));
        // ativado is 1 only in the consultation variant.
        EXPECT_EQ(row.ativado, variante == TVarianteGravacao::Consulta ? QStringLiteral("1")
                                                                       : QStringLiteral("0"));
        EXPECT_EQ(refusing.Appointments(), table);
    }
}

}  // namespace
