// Reads commands, one a line with tab-separated fields, and prints one line for each:
//   fmt <pattern> <value>     the value written with the pattern (which may be empty)
//   parse <text>              the text read as a date-time, as a day count
//   parsetime <text>          the text read as a time alone, as a day count
//   val <text>                the text's whole number (ValWhole)
//   long <value>              DataPorExtenso of the value
//   set <name> <value>        changes a setting; "year" fixes the current year of the clock
// Day counts use "." as decimal point. A failure prints ERROR, a tab and its message. Empty
// lines and lines that begin with "#" print nothing.
#include "common/UtbSys.h"
#include "rtl/Conversions.h"
#include "rtl/DateTimeText.h"
#include "rtl/Exceptions.h"
#include "rtl/FormatSettings.h"

#include <QStringList>

#include <iostream>
#include <string>

namespace {

TDateTime DayCount(const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok) throw EConvertError(QStringLiteral("'%1' is not a day count").arg(text));
    return value;
}

QChar SingleChar(const QString& text) {
    if (text.size() != 1)
        throw EConvertError(QStringLiteral("'%1' is not one character").arg(text));
    return text[0];
}

QString Set(const QString& name, const QString& value) {
    if (name == u"DateSeparator") {
        FormatSettings.DateSeparator = SingleChar(value);
    } else if (name == u"TimeSeparator") {
        FormatSettings.TimeSeparator = SingleChar(value);
    } else if (name == u"DecimalSeparator") {
        FormatSettings.DecimalSeparator = SingleChar(value);
    } else if (name == u"ShortDateFormat") {
        FormatSettings.ShortDateFormat = value;
    } else if (name == u"ShortTimeFormat") {
        FormatSettings.ShortTimeFormat = value;
    } else if (name == u"LongTimeFormat") {
        FormatSettings.LongTimeFormat = value;
    } else if (name == u"window") {
        FormatSettings.TwoDigitYearCenturyWindow = StrToInt(value);
    } else if (name == u"year") {
        const TDateTime day = EncodeDate(StrToInt(value), 1, 1);
        SetClock([day] { return day; });
    } else {
        throw EConvertError(QStringLiteral("unknown setting '%1'").arg(name));
    }
    return QStringLiteral("OK");
}

QString Run(const QStringList& fields) {
    const QString& command = fields[0];
    const auto arity = [&](qsizetype count) {
        if (fields.size() != count + 1)
            throw EConvertError(QStringLiteral("'%1' takes %2 fields").arg(command).arg(count));
    };
    if (command == u"fmt") {
        arity(2);
        return FormatDateTime(fields[1], DayCount(fields[2]));
    }
    if (command == u"parse") {
        arity(1);
        return QString::number(StrToDateTime(fields[1]), 'f', 9);
    }
    if (command == u"parsetime") {
        arity(1);
        return QString::number(StrToTime(fields[1]), 'f', 9);
    }
    if (command == u"val") {
        arity(1);
        return QString::number(ValWhole(fields[1]));
    }
    if (command == u"long") {
        arity(1);
        return DataPorExtenso(DayCount(fields[1]));
    }
    if (command == u"set") {
        arity(2);
        return Set(fields[1], fields[2]);
    }
    throw EConvertError(QStringLiteral("unknown command '%1'").arg(command));
}

}  // namespace

int main() {
    FormatSettings = TFormatSettings{};
    FormatSettings.ShortDateFormat = QStringLiteral("dd/mm/yy");
    FormatSettings.ShortTimeFormat = QStringLiteral("hh:mm");
    FormatSettings.LongTimeFormat = QStringLiteral("hh:nn:ss");
    FormatSettings.DateSeparator = QLatin1Char('/');
    FormatSettings.TimeSeparator = QLatin1Char(':');
    FormatSettings.DecimalSeparator = QLatin1Char(',');
    FormatSettings.TwoDigitYearCenturyWindow = 50;
    FormatSettings.TimeAMString = QStringLiteral("AM");
    FormatSettings.TimePMString = QStringLiteral("PM");

    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        QString out;
        try {
            out = Run(QString::fromStdString(line).split(QLatin1Char('\t')));
        } catch (const Exception& e) {
            out = QStringLiteral("ERROR\t") + e.Message();
        }
        std::cout << out.toStdString() << '\n';
    }
    return 0;
}
