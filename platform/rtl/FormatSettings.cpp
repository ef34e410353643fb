// The process-wide settings, and their reading from the user's locale.
#include "FormatSettings.h"

#include <QStringDecoder>

#include <langinfo.h>
#include <locale.h>

TFormatSettings FormatSettings;
TFormatSettings LocaleFormatSettings;

namespace {

// Locale strings come in the locale's own character set; UTF-8 is the norm, and a string
// that is not valid UTF-8 is taken as Latin-1.
QString FromLocale(const char* text) {
    if (text == nullptr) return {};
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString result = decoder(QByteArrayView(text));
    return decoder.hasError() ? QString::fromLatin1(text) : result;
}

QString LocaleItem(locale_t locale, nl_item item) {
    return FromLocale(nl_langinfo_l(item, locale));
}

}  // namespace

void GetLocaleFormatSettings() {
    // A locale object of its own, so that reading it changes nothing of the process's locale.
    TFormatSettings settings;
    TLocaleTimeInfo info;
    if (locale_t time = newlocale(LC_TIME_MASK, "", locale_t(nullptr))) {
        info.DateFormat = LocaleItem(time, D_FMT);
        info.TimeFormat = LocaleItem(time, T_FMT);
        info.AMString = LocaleItem(time, AM_STR);
        info.PMString = LocaleItem(time, PM_STR);
        freelocale(time);
    }
    if (locale_t numeric = newlocale(LC_NUMERIC_MASK, "", locale_t(nullptr))) {
        info.DecimalPoint = LocaleItem(numeric, RADIXCHAR);
        freelocale(numeric);
    }
    ApplyLocaleTimeInfo(settings, info);
    FormatSettings = settings;
    LocaleFormatSettings = settings;
}
