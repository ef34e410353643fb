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
// The system's own settings as GetLocaleFormatSettings read them, which the program's later
// changes of FormatSettings leave alone (the date edits take their year digits from it).
// The defaults above until it has run.
extern TFormatSettings LocaleFormatSettings;

// Replaces FormatSettings and LocaleFormatSettings with the values of the user's locale
// (LC_TIME, then LC_ALL and LANG as the C library orders them); settings the locale does
// not give keep the defaults above.
void GetLocaleFormatSettings();

// The items of the C library's locale that the settings are taken from: the strftime formats
// of a date and of a time, the AM and PM markers and the decimal point.
struct TLocaleTimeInfo {
    QString DateFormat;
    QString TimeFormat;
    QString AMString;
    QString PMString;
    QString DecimalPoint;
};

// Converts the locale items into settings: the formats become patterns ("%d/%m/%y" gives
// "dd/mm/yy", "%H:%M:%S" gives "hh:nn:ss"), whose first character that is not a letter is
// taken as the separator. An empty item, or a format with a conversion that has no pattern
// letter (month and weekday names, for one), keeps what the settings hold.
void ApplyLocaleTimeInfo(TFormatSettings& settings, const TLocaleTimeInfo& info);
