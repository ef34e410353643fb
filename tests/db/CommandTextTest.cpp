// What the layer reads of a command text: which comparisons of a date-time column with a
// parameter become a range, and where the hidden key column goes.
#include "db/CommandText.h"

#include <gtest/gtest.h>

namespace {

// Each case runs through WithTolerantDateTimes with a predicate that accepts only the column data.
// A case counts as rewritten exactly when the returned text differs from the input, so a rewrite
// that happened to give back the same text would read as no rewrite.
TEST(CommandText, OnlyAStandaloneEqualityOfADateTimeColumnWithAParameterBecomesARange) {
    const struct {
        const char* text;
        // True when the comparison must be rewritten into a range; every other case must come back
        // unchanged.
        bool tolerant;
    } cases[] = {
        {"select * from t where data = :pData   and ativado = true", true},
        {"select * from t where Data == :p", true},
        {"select * from t where \"data\" = :p order by hora", true},
        {"select * from t where [data] = @p;", true},
        {"select * from t where ativado = 1 or not data = :p limit 3", true},
        {"select * from t where data = :p group by hora", true},
        // Not alone, not a date-time column, not a parameter, or not at the top level.
        {"select * from t where hora = :p", false},
        {"select * from t where data = 38541.4375", false},
        {"select * from t where data = :p + 1", false},
        {"select * from t where 1 + data = :p", false},
        {"select * from t where t.data = :p", false},
        {"select * from t where (data = :p)", false},
        {"select * from t where x in (select y from u where data = :p)", false},
        {"select * from t where data >= :p", false},
        {"select * from t where obs = 'data = :p'", false},
        {"select * from t where obs = 1 -- data = :p", false},
        {"select data = :p from t", false},
    };
    // Compared without regard to case, so the Data == case qualifies while hora never does.
    const auto isDateTime = [](const QString& column) {
        return column.compare(QLatin1String("data"), Qt::CaseInsensitive) == 0;
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QString result = CommandText::WithTolerantDateTimes(text, isDateTime);
        EXPECT_EQ(result != text, c.tolerant) << c.text << "\n -> " << result.toStdString();
        if (c.tolerant) {
            EXPECT_TRUE(result.contains(QLatin1String(" BETWEEN "))) << c.text;
        }
    }
}

TEST(CommandText, TheRangeKeepsTheRestOfTheText) {
    const QString text = QStringLiteral(
        "select data,hora from agenda_pessoal where data = :pData and ativado = true");
    // The first arg turns %1 into a fresh %1 and %2 into the tolerance printed to 17 significant
    // digits. That leaves one placeholder, which takes '-' for the lower end and '+' for the
    // upper. The CASE shifts only an integer or real parameter and passes any other unchanged.
    const QString bound =
        QStringLiteral(
            "(CASE WHEN typeof(:pData) IN ('integer', 'real') THEN :pData %1 %2 ELSE "
            ":pData END)")
            .arg(QStringLiteral("%1"), QString::number(CommandText::kDateTimeTolerance, 'g', 17));
    // With every column accepted, only the comparison changes: it becomes a parenthesised BETWEEN
    // of the two bounds, while the select list and the trailing and ativado = true stay exactly as
    // written.
    EXPECT_EQ(CommandText::WithTolerantDateTimes(text, [](const QString&) { return true; }),
              QStringLiteral("select data,hora from agenda_pessoal where (data BETWEEN ") +
                  bound.arg(QLatin1Char('-')) + QStringLiteral(" AND ") +
                  bound.arg(QLatin1Char('+')) + QStringLiteral(") and ativado = true"));
}

TEST(CommandText, HiddenKeyPlace) {
    const struct {
        const char* text;
        // The index of the top-level from keyword, or -1. Worked: in '  SELECT a, (select b from
        // u) from t' the inner from at 22 is skipped and the outer one at 30 is returned. A from
        // inside quotes or a leading comment is skipped too, while distinct, an update, a text
        // with no from and an unclosed quote give -1.
        int place;
    } cases[] = {
        {"select a from t", 9},
        {"  SELECT a, (select b from u) from t", 30},
        {"select 'from' as a from t", 19},
        {"select a from t -- all of it", 9},
        {"-- the list\nselect a from t", 21},
        {"select distinct a from t", -1},
        {"update t set a = 1", -1},
        {"select 1", -1},
        {"select 'open from t", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommandText::HiddenKeyPlace(QString::fromUtf8(c.text)), c.place) << c.text;
}

}  // namespace
