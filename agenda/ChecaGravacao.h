// The check both editing windows run before an appointment row is stored (their
// ADOagendaBeforePost): the time typed in Hora must be a time of day, and Data becomes
// the row's day at that time. It refuses the store with the silent abort (after telling
// the user) or with the conversion error, and writes nothing unless both checks pass.
#pragma once

#include "db/DB.h"

enum class TVarianteGravacao {
    // Entry window: the day is Data in the short date format ("" when null); ativado is
    // left as the user set it.
    Inclusao,
    // Consultation window: the day is Data (0 when null) written "dd/mm/yy"; ativado is
    // set on every store.
    Consulta,
};

void ChecaGravacao(TVarianteGravacao variante, TWideStringField* hora, TDateTimeField* data,
                   TBooleanField* ativado);
