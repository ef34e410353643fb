// Field texts and values: the date-time text, booleans from text, nulls, and the reads a
// kind does not allow.
#include "DataSetHarness.h"
#include "DbTestSupport.h"
#include "rtl/FormatSettings.h"

#include <gtest/gtest.h>

namespace {

// Each test works on one appended, unstored row, so every field starts null.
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

// Values count days, with the fraction as the time of day; the date reads day/month/two-digit
// year. Worked: adding 10.5/24 is 10 h 30 min, shown as 10:30:00. 0.4 s is under a second and a
// zero time is left off, so only the date shows, yet AsDateTime still returns the exact value set.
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
    // A time without seconds is accepted and shown with :00; a text that is no date raises
    // EConvertError.
    Field("Data")->SetAsString(QStringLiteral("31/12/05 23:55"));
    EXPECT_EQ(Field("Data")->AsString(), QStringLiteral("31/12/05 23:55:00"));
    EXPECT_THROW(Field("Data")->SetAsString(QStringLiteral("amanhã")), EConvertError);
}

// A null reads as empty text, 0 or false in each kind. An empty text clears a date-time to null
// but is a real value for a string field.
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

// Worked: any non-empty prefix of True or False, in any case, is accepted, and an empty text sets
// null. Anything else, including a text longer than True, raises EDatabaseError naming the text
// and the field.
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
    // Display values replace True and False as the field's text, and input is then matched against
    // them, so n selects Não.
    static_cast<TBooleanField*>(Field("ativado"))->SetDisplayValues(QStringLiteral("Sim;Não"));
    EXPECT_EQ(Field("ativado")->AsString(), QStringLiteral("Sim"));
    Field("ativado")->SetAsString(QStringLiteral("n"));
    EXPECT_EQ(Field("ativado")->AsString(), QStringLiteral("Não"));
}

// SetValue and SetAsString both cut to the field size: Hora's 5 keeps 10:30 of 10:30:00, and Obs
// keeps 50 of 60 characters.
TEST_F(Fields, TextsAreCutToTheFieldSize) {
    Field("Hora")->SetValue(QStringLiteral("10:30:00"));
    EXPECT_EQ(Field("Hora")->AsString(), QStringLiteral("10:30"));
    Field("Obs")->SetAsString(QString(60, QLatin1Char('x')));
    EXPECT_EQ(Field("Obs")->AsString().size(), 50);
}

// The size counts UTF-16 units, as the platform's wide strings do; a cut never splits a
// character: not a surrogate pair (an emoji), nor a letter from its combining accent or a
// flag's two halves.
TEST_F(Fields, TextsAreCutAtTheEndOfAWholeCharacter) {
    const QString emoji = QStringLiteral("\U0001F600");
    const QString flag = QStringLiteral("\U0001F1E7\U0001F1F7");  // two regional indicators
    const QString accented = QStringLiteral("e\u0301");           // e and a combining acute
    const struct {
        const char* name;
        const char* field;
        QString text;
        QString kept;
    } cases[] = {
        {"emoji after one letter", "Obs", QStringLiteral("a") + emoji.repeated(30),
         QStringLiteral("a") + emoji.repeated(24)},
        {"emoji across the limit", "Obs", QString(49, QLatin1Char('x')) + emoji,
         QString(49, QLatin1Char('x'))},
        {"emoji ending at the limit", "Obs", QString(48, QLatin1Char('x')) + emoji + emoji,
         QString(48, QLatin1Char('x')) + emoji},
        {"accent across the limit", "Obs", QString(49, QLatin1Char('x')) + accented,
         QString(49, QLatin1Char('x'))},
        {"flag across the limit", "Obs", QString(48, QLatin1Char('x')) + flag,
         QString(48, QLatin1Char('x'))},
        {"plain text", "Obs", QString(60, QLatin1Char('x')), QString(50, QLatin1Char('x'))},
        {"short text", "Obs", QStringLiteral("Reuni\u00e3o ") + emoji,
         QStringLiteral("Reuni\u00e3o ") + emoji},
        {"time with an emoji", "Hora", QStringLiteral("10:3") + emoji, QStringLiteral("10:3")},
    };
    // Worked: each emoji is two UTF-16 units, so a plus 24 emoji makes 49 and a 25th would reach
    // 51. The accented e would fit at 50 but its accent would not, so both go. The flag's first
    // half would fit at 50, but the pair is one character.
    for (const auto& c : cases) {
        Field(c.field)->SetAsString(c.text);
        EXPECT_EQ(Field(c.field)->AsString(), c.kept) << c.name;
        Field(c.field)->SetValue(c.text);
        EXPECT_EQ(Field(c.field)->AsString(), c.kept) << c.name;
    }
    // What is stored is what the field kept, every character whole.
    Field("Obs")->SetAsString(QStringLiteral("a") + emoji.repeated(30));
    // Posting stores the kept text; the query reads it back from the database file, not from the
    // field.
    harness_.DataSet().Post();
    EXPECT_EQ(db_.Query(QStringLiteral("SELECT Obs FROM agenda_pessoal")),
              QStringLiteral("a") + emoji.repeated(24));
}

// A string field reads as a number past a leading space, and a date-time reads as its float. A
// boolean cannot be read as a date-time, and the error is prefixed with the field's component
// name, which the harness forms from the dataset name and the column.
TEST_F(Fields, ReadsOfAnotherKind) {
    Field("Obs")->SetAsString(QStringLiteral(" 42"));
    EXPECT_EQ(Field("Obs")->AsInteger(), 42);
    Field("Data")->SetAsDateTime(38541.5);
    EXPECT_EQ(Field("Data")->AsFloat(), 38541.5);
    Field("ativado")->SetAsBoolean(true);
    try {
        Field("ativado")->AsDateTime();
        // Reached only if no exception was raised.
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("ADOagendaativado: Cannot access field 'ativado' "
                                              "as type DateTime"));
    }
}

// Cod_evento is added read-only, so setting it raises an error prefixed with the same kind of
// component name.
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
