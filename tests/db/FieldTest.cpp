// Field texts and values: the date-time text, booleans from text, nulls, and the reads a
// kind does not allow.
#include "DataSetHarness.h"
#include "DbTestSupport.h"
#include "rtl/FormatSettings.h"

#include <gtest/gtest.h>

namespace {

class Fields : public testing::Test {
protected:
    Fields() : harness_(db_.Path(), QStringLiteral("select * from agenda_pessoal")) {
        harness_.AddAgendaFields();
        harness_.DataSet().Open();
        harness_.DataSet().Append();
    }
    TField* Field(const char* name) { return harness_.Field(name); }

    TestDatabase db_;
    DataSetHarness harness_;
};

TEST_F(Fields, DateTimeText) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {38541, "08/07/05"},
        {38541 + 10.5 / 24, "08/07/05 10:30:00"},
        {38541 + 0.4 / 86400, "08/07/05"},  // milliseconds do not count
        {38541 + 59.0 / 86400, "08/07/05 00:00:59"},
        {0, "30/12/99"},
    };
    for (const auto& c : cases) {
        Field("Data")->SetAsDateTime(c.value);
        EXPECT_EQ(Field("Data")->AsString().toStdString(), c.text) << c.value;
        EXPECT_EQ(Field("Data")->AsDateTime(), c.value);
    }
    Field("Data")->SetAsString(QStringLiteral("31/12/05 23:55"));
    EXPECT_EQ(Field("Data")->AsString(), QStringLiteral("31/12/05 23:55:00"));
    EXPECT_THROW(Field("Data")->SetAsString(QStringLiteral("amanhã")), EConvertError);
}

TEST_F(Fields, NullsReadAsEmptyAndZero) {
    for (const char* name : {"Cod_evento", "Data", "Hora", "Obs", "ativado"}) {
        EXPECT_TRUE(Field(name)->IsNull()) << name;
        EXPECT_EQ(Field(name)->AsString(), QString()) << name;
    }
    EXPECT_EQ(Field("Data")->AsDateTime(), 0);
    EXPECT_FALSE(Field("ativado")->AsBoolean());
    EXPECT_EQ(Field("Cod_evento")->AsInteger(), 0);
    Field("Data")->SetAsString(QString());
    EXPECT_TRUE(Field("Data")->IsNull());
    Field("Obs")->SetAsString(QString());
    EXPECT_FALSE(Field("Obs")->IsNull()) << "an empty text is a text";
}

TEST_F(Fields, BooleanFromText) {
    const struct {
        const char* text;
        const char* value;  // "true", "false", "null" or the error
    } cases[] = {
        {"t", "true"},
        {"TRUE", "true"},
        {"Tr", "true"},
        {"F", "false"},
        {"fA", "false"},
        {"", "null"},
        {"sim", "'sim' is not a valid boolean value for field 'ativado'"},
        {"Trueish", "'Trueish' is not a valid boolean value for field 'ativado'"},
    };
    for (const auto& c : cases) {
        QString value;
        try {
            Field("ativado")->SetAsString(QString::fromUtf8(c.text));
            value = Field("ativado")->IsNull()      ? QStringLiteral("null")
                    : Field("ativado")->AsBoolean() ? QStringLiteral("true")
                                                    : QStringLiteral("false");
        } catch (const EDatabaseError& e) {
            value = e.Message();
        }
        EXPECT_EQ(value.toStdString(), c.value) << c.text;
    }
    Field("ativado")->SetAsBoolean(true);
    EXPECT_EQ(Field("ativado")->AsString(), QStringLiteral("True"));
    static_cast<TBooleanField*>(Field("ativado"))->SetDisplayValues(QStringLiteral("Sim;Não"));
    EXPECT_EQ(Field("ativado")->AsString(), QStringLiteral("Sim"));
    Field("ativado")->SetAsString(QStringLiteral("n"));
    EXPECT_EQ(Field("ativado")->AsString(), QStringLiteral("Não"));
}

TEST_F(Fields, TextsAreCutToTheFieldSize) {
    Field("Hora")->SetValue(QStringLiteral("10:30:00"));
    EXPECT_EQ(Field("Hora")->AsString(), QStringLiteral("10:30"));
    Field("Obs")->SetAsString(QString(60, QLatin1Char('x')));
    EXPECT_EQ(Field("Obs")->AsString().size(), 50);
}

TEST_F(Fields, ReadsOfAnotherKind) {
    Field("Obs")->SetAsString(QStringLiteral(" 42"));
    EXPECT_EQ(Field("Obs")->AsInteger(), 42);
    Field("Data")->SetAsDateTime(38541.5);
    EXPECT_EQ(Field("Data")->AsFloat(), 38541.5);
    Field("ativado")->SetAsBoolean(true);
    try {
        Field("ativado")->AsDateTime();
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("ADOagendaativado: Cannot access field 'ativado' "
                                              "as type DateTime"));
    }
}

TEST_F(Fields, ReadOnlyFieldNamesItself) {
    try {
        Field("Cod_evento")->SetAsInteger(5);
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("ADOagendaCod_evento: Field 'Cod_evento' cannot be modified"));
    }
}

}  // namespace
