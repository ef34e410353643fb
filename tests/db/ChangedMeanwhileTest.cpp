// Another program changes a row between its reading and its store: the store finds the row
// only while the columns it writes still hold what was read, so another program's change
// to one of them is never overwritten; the store then fails as for a deleted row and the
// row stays pending with what was typed.
#include "DataSetScript.h"
#include "DbTestSupport.h"

#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

const char* const kAll = "command select * from agenda_pessoal order by Cod_evento";
const char* const kNotFound =
    "Row cannot be located for updating. Some values may have been changed since it was last "
    "read.";

struct Meanwhile {
    const char* name;
    const char* row;      // the row's Data, Hora, Obs, ativado when read
    const char* other;    // what the other program does to row 1 before the store
    const char* written;  // the script's lines that write the row, ";"-separated
    bool refused;
    const char* stored;  // row 1 after the store, "Data|Hora|Obs|ativado"
};

// As the consultation window stores an edited row: the description typed, then Data and
// ativado written by the store check.
const char* const kConsultationStore = "set Obs meu;set Data 38541.4375;set ativado True";

const Meanwhile kCases[] = {
    {"HoraAndDataMoved", "38541.4375, '10:30', 'antes', 1",
     "UPDATE agenda_pessoal SET Hora = '11:00', Data = 38541.458333333336", kConsultationStore,
     true, "38541.4583333333|11:00|antes|1"},
    {"ObsEditedTwice", "38541.4375, '10:30', 'antes', 1",
     "UPDATE agenda_pessoal SET Obs = 'do outro'", "set Obs meu", true,
     "38541.4375|10:30|do outro|1"},
    {"MarkedAsRead", "38541.4375, '10:30', 'antes', 1", "UPDATE agenda_pessoal SET ativado = 0",
     kConsultationStore, true, "38541.4375|10:30|antes|0"},
    {"Deleted", "38541.4375, '10:30', 'antes', 1", "DELETE FROM agenda_pessoal", "set Obs meu",
     true, ""},
    {"ANullThatBecameAValue", "38541.4375, '10:30', NULL, 1",
     "UPDATE agenda_pessoal SET Obs = 'do outro'", "set Obs meu", true,
     "38541.4375|10:30|do outro|1"},
    // What the store does not write may have changed: the other program's change stays.
    {"OnlyColumnsNotWrittenChanged", "38541.4375, '10:30', 'antes', 1",
     "UPDATE agenda_pessoal SET Hora = '11:00', Data = 38541.458333333336", "set Obs meu", false,
     "38541.4583333333|11:00|meu|1"},
    {"TheSameValueWrittenAgain", "38541.4375, '10:30', 'antes', 1",
     "UPDATE agenda_pessoal SET Obs = 'antes'", kConsultationStore, false,
     "38541.4375|10:30|meu|1"},
    {"NullsCompareAsEqual", "NULL, NULL, NULL, 1", "UPDATE agenda_pessoal SET ativado = 1",
     "set Obs meu;set Data 38541.4375", false, "38541.4375|null|meu|1"},
    // Values as another program writes them are matched as they were read.
    {"DataWrittenAsAnotherProgramWritesIt",
     "julianday('2005-07-08 10:30:00') - julianday('1899-12-30'), '10:30', 'antes', 1", "",
     kConsultationStore, false, "38541.4375|10:30|meu|1"},
    {"NothingChanged", "38541.4375, '10:30', 'antes', 1", "", kConsultationStore, false,
     "38541.4375|10:30|meu|1"},
};

void PrintTo(const Meanwhile& c, std::ostream* out) {
    *out << c.name;
}

class ChangedMeanwhile : public testing::TestWithParam<Meanwhile> {};

TEST_P(ChangedMeanwhile, TheStoreFindsTheRowOnlyAsItWasRead) {
    const Meanwhile& c = GetParam();
    TestDatabase db;
    db.Exec(QStringLiteral("INSERT INTO agenda_pessoal (Data, Hora, Obs, ativado) VALUES (%1)")
                .arg(QString::fromUtf8(c.row)));
    TDataSetScript script(db.Path());
    script.Run(QString::fromLatin1(kAll));
    ASSERT_EQ(script.Run(QStringLiteral("open")), QStringLiteral("- | browse | ok"));
    script.Run(QStringLiteral("edit"));
    if (*c.other) db.Exec(QString::fromUtf8(c.other));
    for (const QString& line : QString::fromUtf8(c.written).split(QLatin1Char(';')))
        ASSERT_EQ(script.Run(line), QStringLiteral("- | edit | ok")) << line.toStdString();

    const QString row =
        QStringLiteral("SELECT Data, Hora, Obs, ativado FROM agenda_pessoal WHERE Cod_evento = 1");
    if (c.refused) {
        const QString refused =
            QStringLiteral("BeforePost(edit) | edit | ERROR: ") + QString::fromLatin1(kNotFound);
        EXPECT_EQ(script.Run(QStringLiteral("post")), refused);
        EXPECT_EQ(script.Run(QStringLiteral("value Obs")), QStringLiteral("- | edit | \"meu\""))
            << "the row stays pending as typed";
        EXPECT_EQ(script.Run(QStringLiteral("post")), refused) << "and is refused again";
    } else {
        EXPECT_EQ(script.Run(QStringLiteral("post")),
                  QStringLiteral("BeforePost(edit) | browse | ok"));
    }
    EXPECT_EQ(db.Query(row), QString::fromUtf8(c.stored));
}

INSTANTIATE_TEST_SUITE_P(Store, ChangedMeanwhile, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Meanwhile>& info) {
                             return std::string(info.param.name);
                         });

// A stored row is read back, so the next store of it compares with what was stored.
TEST(ChangedMeanwhile, ARowStoredTwiceFindsItselfAgain) {
    TestDatabase db;
    db.Exec(QStringLiteral("INSERT INTO agenda_pessoal (Obs) VALUES ('antes')"));
    TDataSetScript script(db.Path());
    script.Run(QString::fromLatin1(kAll));
    ASSERT_EQ(script.Run(QStringLiteral("open")), QStringLiteral("- | browse | ok"));
    for (const char* obs : {"primeiro", "segundo"}) {
        script.Run(QStringLiteral("edit"));
        script.Run(QStringLiteral("set Obs ") + QString::fromLatin1(obs));
        EXPECT_EQ(script.Run(QStringLiteral("post")),
                  QStringLiteral("BeforePost(edit) | browse | ok"));
    }
    script.Run(QStringLiteral("append"));
    script.Run(QStringLiteral("set Obs novo"));
    ASSERT_EQ(script.Run(QStringLiteral("post")),
              QStringLiteral("BeforePost(insert) | browse | ok"));
    script.Run(QStringLiteral("edit"));
    script.Run(QStringLiteral("set Obs novo outra vez"));
    EXPECT_EQ(script.Run(QStringLiteral("post")), QStringLiteral("BeforePost(edit) | browse | ok"));
    EXPECT_EQ(db.Query(QStringLiteral("SELECT Obs FROM agenda_pessoal ORDER BY Cod_evento")),
              QStringLiteral("segundo; novo outra vez"));
}

}  // namespace
