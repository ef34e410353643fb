/*
 * Checks the typed time, then rewrites Data as that day at that time, before an appointment row is
 * stored.
 */
#include "ChecaGravacao.h"

#include "rtl/Conversions.h"
#include "rtl/DateTime.h"
#include "rtl/DateTimeText.h"
#include "vcl/Dialogs.h"

void ChecaGravacao(TVarianteGravacao variante, TWideStringField* hora, TDateTimeField* data,
                   TBooleanField* ativado) {
    // Positions 1-2 and 4-5 of "hh:mm"; blanks left by the mask read as nothing.
    const QString texto = hora->AsString();
    const int horas = ValWhole(texto.mid(0, 2));
    const int minutos = ValWhole(texto.mid(3, 2));
    // For "25:10", horas is 25, so the message shows and Abort raises the silent exception that
    // refuses the store before Data is touched.
    if (!IsValidTime(horas, minutos, 0, 0)) {
        ShowMessage(QStringLiteral("A hora informada é inválida"));
        Abort();
    }

    QString dia;
    if (variante == TVarianteGravacao::Inclusao)
        dia = data->IsNull() ? QString() : DateToStr(data->AsDateTime());
    else
        dia = FormatDateTime(QStringLiteral("dd/mm/yy"), data->AsDateTime());

    // For example, "08/07/05" and "10:30" give 8 July 2005 at 10:30; an empty day in Inclusao
    // leaves only " 10:30" to convert.
    const TDateTime valor = StrToDateTime(dia + QLatin1Char(' ') + texto);
    data->SetAsDateTime(valor);
    if (variante == TVarianteGravacao::Consulta) ativado->SetAsBoolean(true);
}
