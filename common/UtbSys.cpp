/*
 * Builds a date's long Portuguese text from its decoded day, month and year and two fixed name
 * tables.
 */
#include "common/UtbSys.h"

namespace {

// Indexed by DayOfWeek, 1 = Sunday. Tuesday's name is written without its hyphen.
const char16_t* const kWeekdays[] = {u"Domingo",      u"Segunda-feira", u"Terçafeira",
                                     u"Quarta-feira", u"Quinta-feira",  u"Sexta-feira",
                                     u"Sábado"};

const char16_t* const kMonths[] = {u"Janeiro",  u"Fevereiro", u"Março",    u"Abril",
                                   u"Maio",     u"Junho",     u"Julho",    u"Agosto",
                                   u"Setembro", u"Outubro",   u"Novembro", u"Dezembro"};

}  // namespace

QString DataPorExtenso(TDateTime date) {
    int year, month, day;
    DecodeDate(date, year, month, day);
    // Both tables are zero-based, so DayOfWeek's 1..7 and the month's 1..12 drop by one: 8 July
    // 2005 gives weekday 6, index 5, and month 7, index 6, for "Sexta-feira, 8 de Julho de 2005".
    return QString::fromUtf16(kWeekdays[DayOfWeek(date) - 1]) + QStringLiteral(", ") +
           QString::number(day) + QStringLiteral(" de ") + QString::fromUtf16(kMonths[month - 1]) +
           QStringLiteral(" de ") + QString::number(year);
}
