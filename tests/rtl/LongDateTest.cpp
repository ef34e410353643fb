/*
 * Checks DataPorExtenso, which writes a date as Portuguese long text, "Weekday, D de Month de
 * YYYY". It is tested first on fixed examples and then on 400 consecutive days. The time of day
 * never changes the text, and the expected Tuesday name is "Terçafeira", without a hyphen.
 */
#include "RtlFixture.h"
#include "common/UtbSys.h"

namespace {

// The examples cover day 0 (Saturday, 30 December 1899), years 1 and 9999, the leap day of 2000,
// and a time one second before midnight that must not move the date.
TEST(DataPorExtenso, WritesTheWorkedExamples) {
    struct Case {
        TDateTime date;
        const char* expected;
    } cases[] = {
        {At(2005, 7, 8), "Sexta-feira, 8 de Julho de 2005"},
        {At(2005, 7, 8, 23, 59, 59), "Sexta-feira, 8 de Julho de 2005"},
        {At(2005, 3, 1), "Terçafeira, 1 de Março de 2005"},
        {At(2000, 2, 29, 12), "Terçafeira, 29 de Fevereiro de 2000"},
        {At(2024, 1, 7), "Domingo, 7 de Janeiro de 2024"},
        {0, "Sábado, 30 de Dezembro de 1899"},
        {At(2024, 1, 8), "Segunda-feira, 8 de Janeiro de 2024"},
        {At(2024, 1, 10), "Quarta-feira, 10 de Janeiro de 2024"},
        {At(2024, 1, 11), "Quinta-feira, 11 de Janeiro de 2024"},
        {At(2023, 12, 31), "Domingo, 31 de Dezembro de 2023"},
        {At(1, 1, 1), "Segunda-feira, 1 de Janeiro de 1"},
        {At(9999, 12, 31), "Sexta-feira, 31 de Dezembro de 9999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(DataPorExtenso(c.date), QString::fromUtf8(c.expected));
    }
}

// The weekday list starts with Sunday because the first day tested is Sunday, 7 January 2024, so i
// % 7 picks the weekday. For example, i = 3 is 10 January, "Quarta-feira,".
TEST(DataPorExtenso, EveryDayHasItsWeekdayMonthAndTwoDe) {
    const char* const weekdays[] = {"Domingo,",      "Segunda-feira,", "Terçafeira,",
                                    "Quarta-feira,", "Quinta-feira,",  "Sexta-feira,",
                                    "Sábado,"};
    const char* const months[] = {"Janeiro",  "Fevereiro", "Março",    "Abril",
                                  "Maio",     "Junho",     "Julho",    "Agosto",
                                  "Setembro", "Outubro",   "Novembro", "Dezembro"};
    // From Sunday 7 January 2024 on, over more than a year.
    const TDateTime first = At(2024, 1, 7);
    for (int i = 0; i < 400; ++i) {
        // Adding 0.75 puts each date at 18:00 to show that the time part is ignored. The 400 days
        // pass through 29 February 2024 and into 2025.
        const TDateTime date = first + i + 0.75;
        int year, month, day;
        // DecodeDate gives the day, month and year that DataPorExtenso is checked against.
        DecodeDate(date, year, month, day);
        const QString text = DataPorExtenso(date);
        SCOPED_TRACE(text.toStdString());
        EXPECT_TRUE(text.startsWith(QString::fromUtf8(weekdays[i % 7])));
        const QString rest = QStringLiteral(" %1 de %2 de %3")
                                 .arg(day)
                                 .arg(QString::fromUtf8(months[month - 1]))
                                 .arg(year);
        EXPECT_TRUE(text.endsWith(rest));
        // Exactly two " de " and one ", " rule out doubled separators or extra words. No weekday
        // or month name contains either one.
        EXPECT_EQ(text.count(QStringLiteral(" de ")), 2);
        EXPECT_EQ(text.count(QStringLiteral(", ")), 1);
    }
}

}  // namespace
