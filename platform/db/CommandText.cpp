#include "CommandText.h"

#include <vector>

namespace {

// One token of a command text: a word (a name or a keyword), a quoted name, a parameter, a
// quoted text, or one other character ("==" being one). Blanks and comments are not tokens.
struct Token {
    enum Kind { Word, QuotedName, Parameter, Literal, Symbol } kind;
    qsizetype begin;
    qsizetype end;
    int depth;  // parentheses open around it

    QString Text(const QString& text) const { return text.mid(begin, end - begin); }
    bool Is(const QString& text, const char* word) const {
        return (kind == Word || kind == Symbol) &&
               Text(text).compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
};

bool IsNameChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// The tokens, or false when a quote is not closed.
bool Tokens(const QString& text, std::vector<Token>& tokens) {
    const qsizetype n = text.size();
    int depth = 0;
    for (qsizetype i = 0; i < n;) {
        const QChar c = text[i];
        const QChar next = i + 1 < n ? text[i + 1] : QChar();
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            // A comment left open runs to the end of the text, as SQLite reads it.
            const qsizetype end = text.indexOf(QLatin1Char('\n'), i);
            i = end < 0 ? n : end + 1;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const qsizetype end = text.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') ||
                   c == QLatin1Char('[')) {
            const qsizetype end = text.indexOf(c == QLatin1Char('[') ? QLatin1Char(']') : c, i + 1);
            if (end < 0) return false;
            tokens.push_back(
                {c == QLatin1Char('\'') ? Token::Literal : Token::QuotedName, i, end + 1, depth});
            i = end + 1;
        } else if (IsNameChar(c)) {
            qsizetype end = i;
            while (end < n && IsNameChar(text[end]))
                ++end;
            tokens.push_back({Token::Word, i, end, depth});
            i = end;
        } else if ((c == QLatin1Char(':') || c == QLatin1Char('@') || c == QLatin1Char('$')) &&
                   !next.isNull() && (IsNameChar(next) || next == QLatin1Char('$'))) {
            qsizetype end = i + 1;
            while (end < n && (IsNameChar(text[end]) || text[end] == QLatin1Char('$')))
                ++end;
            tokens.push_back({Token::Parameter, i, end, depth});
            i = end;
        } else {
            if (c == QLatin1Char(')')) --depth;
            const qsizetype length = c == QLatin1Char('=') && next == QLatin1Char('=') ? 2 : 1;
            tokens.push_back({Token::Symbol, i, i + length, depth});
            if (c == QLatin1Char('(')) ++depth;
            i += length;
        }
    }
    return true;
}

// A quoted name without its quotes (a doubled quote inside stands for one).
QString Unquoted(const QString& name) {
    if (name.startsWith(QLatin1Char('['))) return name.mid(1, name.size() - 2);
    const QString quote = name.left(1);
    return name.mid(1, name.size() - 2).replace(quote + quote, quote);
}

}  // namespace

namespace CommandText {

qsizetype HiddenKeyPlace(const QString& text) {
    std::vector<Token> tokens;
    if (!Tokens(text, tokens) || tokens.empty() || !tokens[0].Is(text, "select")) return -1;
    if (tokens.size() > 1 && tokens[1].Is(text, "distinct")) return -1;
    for (const Token& token : tokens)
        if (token.depth == 0 && token.Is(text, "from")) return token.begin;
    return -1;
}

// A comparison with a date-time column is made a range because the platform and other
// programs compute the same moment differently: the program's minute is the day count plus
// the minutes over the minutes of a day, another program's (SQLite's julianday difference)
// lands some microseconds away, and "=" on the doubles misses it. Half a millisecond either
// side matches every value the platform would take for that moment and nothing a
// millisecond or more away, and a range on the column is still served by an index on it.
// The bounds are computed in SQL from the parameter's one value; a value that is no number
// keeps the exact comparison (as text or null it compares as before).
QString WithTolerantDateTimes(const QString& text,
                              const std::function<bool(const QString& column)>& isDateTime) {
    std::vector<Token> tokens;
    if (!Tokens(text, tokens)) return text;
    const auto at = [&tokens](size_t i) -> const Token* {
        return i < tokens.size() && tokens[i].depth == 0 ? &tokens[i] : nullptr;
    };
    const auto oneOf = [&text](const Token* token, std::initializer_list<const char*> words) {
        for (const char* word : words)
            if (token && token->Is(text, word)) return true;
        return false;
    };
    const QString tolerance = QString::number(kDateTimeTolerance, 'g', 17);
    QString result;
    qsizetype copied = 0;
    for (size_t i = 1; i + 2 < tokens.size(); ++i) {
        const Token* column = at(i);
        const Token* equals = at(i + 1);
        const Token* parameter = at(i + 2);
        if (!column || !equals || !parameter ||
            (column->kind != Token::Word && column->kind != Token::QuotedName) ||
            !oneOf(equals, {"=", "=="}) || parameter->kind != Token::Parameter ||
            !oneOf(at(i - 1), {"where", "and", "or", "not"}))
            continue;
        if (i + 3 < tokens.size() &&
            !oneOf(at(i + 3), {"and", "or", "order", "group", "limit", ";"}))
            continue;
        const QString name = column->Text(text);
        if (!isDateTime(column->kind == Token::QuotedName ? Unquoted(name) : name)) continue;
        const QString value = parameter->Text(text);
        const QString bound = QStringLiteral(
            "(CASE WHEN typeof(%1) IN ('integer', 'real') THEN %1 %2 %3 ELSE %1 END)");
        result += text.mid(copied, column->begin - copied) + QLatin1Char('(') + name +
                  QLatin1String(" BETWEEN ") + bound.arg(value, QStringLiteral("-"), tolerance) +
                  QLatin1String(" AND ") + bound.arg(value, QStringLiteral("+"), tolerance) +
                  QLatin1Char(')');
        copied = parameter->end;
        i += 2;
    }
    return copied == 0 ? text : result + text.mid(copied);
}

}  // namespace CommandText
