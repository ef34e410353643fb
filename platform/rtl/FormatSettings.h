// The process-wide date and time settings under which every date and time text of the
// program is written and read. Read from the user's locale (LC_TIME) at start; the
// program sets some of them afterwards.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

struct TFormatSettings {
    QChar DateSeparator = QLatin1Char('/');
    QChar TimeSeparator = QLatin1Char(':');
    QChar DecimalSeparator = QLatin1Char(',');
    QString ShortDateFormat = QStringLiteral("dd/mm/yy");
    QString LongDateFormat = QStringLiteral("dddd, d' de 'mmmm' de 'yyyy");
    QString ShortTimeFormat = QStringLiteral("hh:mm");
    QString LongTimeFormat = QStringLiteral("hh:nn:ss");
    QString TimeAMString = QStringLiteral("AM");
    QString TimePMString = QStringLiteral("PM");
    int TwoDigitYearCenturyWindow = 50;
};

extern TFormatSettings FormatSettings;

// Replaces FormatSettings with the values of the user's locale (LC_TIME, then LC_ALL and
// LANG as the C library orders them); settings the locale does not give keep the
// defaults above.
void GetLocaleFormatSettings();
