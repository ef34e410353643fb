// The long-date text of the consultation window.
#pragma once

#include "rtl/DateTime.h"

#include <QString>

// The calendar day of the value in Brazilian Portuguese, as "Sexta-feira, 8 de Julho de 2005".
// The time of day and the process-wide settings play no part.
QString DataPorExtenso(TDateTime date);
