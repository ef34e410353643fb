// The printf-like filling of the runtime's messages.
#include "Conversions.h"

#include "Exceptions.h"

// Fills %s and %d alike with the next argument as given, and %% with one %; any other % and a
// trailing % stay as they are, and unused arguments are dropped. For example, "%s of %d" with
// {"3","5"} gives "3 of 5".
QString Format(const QString& format, const QStringList& args) {
    QString out;
    qsizetype next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        const QChar kind = i + 1 < format.size() ? format[i + 1] : QChar();
        if (c != QLatin1Char('%') || kind.isNull()) {
            out += c;
        } else if (kind == QLatin1Char('%')) {
            out += c;
            ++i;
        } else if (kind == QLatin1Char('s') || kind == QLatin1Char('d')) {
            if (next == args.size())
                throw EConvertError(
                    QStringLiteral("Format '%1' invalid or incompatible with argument")
                        .arg(format));
            out += args[next++];
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}
