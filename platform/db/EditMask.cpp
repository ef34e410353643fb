/*
 * Parses an edit mask into one element per shown character and converts between three texts: what
 * was typed per input position, what the field stores and what the edit shows. The constructor
 * strips the optional flag and blank parts and walks the pattern once. Every later method walks
 * that element list, counting input elements to map input positions to edit positions. Separators
 * are taken from FormatSettings when text is built, not when the mask is parsed.
 */
#include "EditMask.h"

#include "../rtl/FormatSettings.h"

namespace {

bool IsAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

}  // namespace

TEditMask::TEditMask(const QString& mask) {
    // The last two ";" parts are the flag and the blank when the mask has them.
    QString pattern = mask;
    const QStringList parts = mask.split(QLatin1Char(';'));
    // Three or more parts with single-character tails are read as pattern;flag;blank, and the
    // pattern is rejoined so that it may itself contain ';'. "!99:99;1;_" gives the pattern
    // "!99:99", literals saved and blank '_'. "99;0" sets only the flag. A tail longer than one
    // character leaves the whole mask as the pattern.
    if (parts.size() >= 3 && parts.at(parts.size() - 1).size() <= 1 &&
        parts.at(parts.size() - 2).size() <= 1) {
        const QString& blank = parts.at(parts.size() - 1);
        if (!blank.isEmpty()) blank_ = blank.at(0);
        // Any flag other than "0", including an empty one, saves the literals.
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
                // "><" together switch case conversion off.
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
                // A trailing backslash still adds a literal element, with a null symbol.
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
        // Input elements are counted in order, so a position at or beyond InputCount matches none
        // and is refused.
        if (index++ != position) continue;
        switch (element.symbol.unicode()) {
            case '0':
            case '9':
                return IsAsciiDigit(c);
            case '#':
                return IsAsciiDigit(c) || c == QLatin1Char('+') || c == QLatin1Char('-');
            case 'L':
            case 'l':
                return c.isLetter();
            case 'A':
            case 'a':
                return c.isLetterOrNumber();
            default:
                // C and c take any non-null character.
                return !c.isNull();
        }
    }
    return false;
}

QChar TEditMask::Literal(const Element& element) const {
    if (element.timeSeparator) return FormatSettings.TimeSeparator;
    if (element.dateSeparator) return FormatSettings.DateSeparator;
    return element.symbol;
}

int TEditMask::EditPosition(int inputPosition) const {
    int index = 0;
    for (int i = 0; i < EditLength(); ++i)
        if (elements_[static_cast<size_t>(i)].input && index++ == inputPosition) return i;
    return EditLength();
}

int TEditMask::InputAtOrAfter(int editPosition) const {
    int index = 0;
    for (int i = 0; i < EditLength(); ++i) {
        if (!elements_[static_cast<size_t>(i)].input) continue;
        // With the same mask, edit position 2 (the separator) yields input 2, the first input at
        // or after it.
        if (i >= editPosition) return index;
        ++index;
    }
    return index;
}

QChar TEditMask::LiteralAt(int editPosition) const {
    if (editPosition < 0 || editPosition >= EditLength()) return QChar();
    const Element& element = elements_[static_cast<size_t>(editPosition)];
    return element.input ? QChar() : Literal(element);
}

QString TEditMask::TypedFromFieldText(const QString& fieldText) const {
    QString typed;
    int at = 0;
    for (const Element& element : elements_) {
        if (!element.input) {
            // Each saved literal takes one character of the field text, so it is skipped: "12:34"
            // yields "1234". Without saved literals, the text is read straight through.
            if (saveLiterals_) ++at;
            continue;
        }
        typed += at < fieldText.size() ? fieldText.at(at) : QChar(QLatin1Char(' '));
        ++at;
    }
    // What a position cannot hold stands for nothing typed there.
    for (int i = 0; i < typed.size(); ++i)
        if (!Accepts(i, typed.at(i))) typed[i] = QLatin1Char(' ');
    return typed;
}

QString TEditMask::Text(const QString& typed, bool withLiterals, QChar unfilled) const {
    QString text;
    int position = 0;
    for (const Element& element : elements_) {
        if (!element.input) {
            if (withLiterals) text += Literal(element);
            continue;
        }
        const QChar c = position < typed.size() ? typed.at(position) : QChar(QLatin1Char(' '));
        // A space always counts as unfilled, even where the position would accept it.
        // ApplyEditMask("!99:99;1;_", "9   ") gives "9 :  ", and EditText gives "9_:__" for the
        // same input.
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
