#include "EditMask.h"

#include "../rtl/FormatSettings.h"

TEditMask::TEditMask(const QString& mask) {
    // The last two ";" parts are the flag and the blank when the mask has them.
    QString pattern = mask;
    const QStringList parts = mask.split(QLatin1Char(';'));
    if (parts.size() >= 3 && parts.at(parts.size() - 1).size() <= 1 &&
        parts.at(parts.size() - 2).size() <= 1) {
        const QString& blank = parts.at(parts.size() - 1);
        if (!blank.isEmpty()) blank_ = blank.at(0);
        saveLiterals_ = parts.at(parts.size() - 2) != QLatin1String("0");
        pattern = parts.mid(0, parts.size() - 2).join(QLatin1Char(';'));
    } else if (parts.size() == 2 && parts.at(1).size() <= 1) {
        saveLiterals_ = parts.at(1) != QLatin1String("0");
        pattern = parts.at(0);
    }
    int letterCase = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        Element element;
        element.letterCase = letterCase;
        switch (c.unicode()) {
            case '!':
                continue;
            case '>':
                if (i + 1 < pattern.size() && pattern.at(i + 1) == QLatin1Char('<')) {
                    letterCase = 0;
                    ++i;
                } else {
                    letterCase = 1;
                }
                continue;
            case '<':
                letterCase = -1;
                continue;
            case '\\':
                if (++i < pattern.size()) element.symbol = pattern.at(i);
                break;
            case ':':
                element.timeSeparator = true;
                break;
            case '/':
                element.dateSeparator = true;
                break;
            case '0':
            case '9':
            case '#':
            case 'L':
            case 'l':
            case 'A':
            case 'a':
            case 'C':
            case 'c':
                element.input = true;
                element.symbol = c;
                break;
            default:
                element.symbol = c;
                break;
        }
        elements_.push_back(element);
    }
}

int TEditMask::InputCount() const {
    int count = 0;
    for (const Element& element : elements_)
        count += element.input ? 1 : 0;
    return count;
}

bool TEditMask::Accepts(int position, QChar c) const {
    int index = 0;
    for (const Element& element : elements_) {
        if (!element.input) continue;
        if (index++ != position) continue;
        switch (element.symbol.unicode()) {
            case '0':
            case '9':
                return c.isDigit();
            case '#':
                return c.isDigit() || c == QLatin1Char('+') || c == QLatin1Char('-');
            case 'L':
            case 'l':
                return c.isLetter();
            case 'A':
            case 'a':
                return c.isLetterOrNumber();
            default:
                return !c.isNull();
        }
    }
    return false;
}

QString TEditMask::Text(const QString& typed, bool withLiterals, QChar unfilled) const {
    QString text;
    int position = 0;
    for (const Element& element : elements_) {
        if (!element.input) {
            if (!withLiterals) continue;
            if (element.timeSeparator)
                text += FormatSettings.TimeSeparator;
            else if (element.dateSeparator)
                text += FormatSettings.DateSeparator;
            else
                text += element.symbol;
            continue;
        }
        const QChar c = position < typed.size() ? typed.at(position) : QChar(QLatin1Char(' '));
        if (c != QLatin1Char(' ') && Accepts(position, c))
            text += element.letterCase > 0 ? c.toUpper() : element.letterCase < 0 ? c.toLower() : c;
        else
            text += unfilled;
        ++position;
    }
    return text;
}

QString TEditMask::FieldText(const QString& typedPerPosition) const {
    return Text(typedPerPosition, saveLiterals_, QLatin1Char(' '));
}

QString TEditMask::EditText(const QString& typedPerPosition) const {
    return Text(typedPerPosition, true, blank_);
}

QString ApplyEditMask(const QString& mask, const QString& typedPerPosition) {
    return TEditMask(mask).FieldText(typedPerPosition);
}
