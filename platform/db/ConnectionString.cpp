/*
 * Parses the text once, at construction, into an ordered list of key and value pairs, and answers
 * Has and Value by scanning that list with case-insensitive key comparison. A repeated key is kept
 * every time it appears, and a piece whose key trims to empty is dropped.
 */
#include "ConnectionString.h"

TConnectionString::TConnectionString(const QString& text) {
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype equals = text.indexOf(QLatin1Char('='), i);
        const qsizetype semicolon = text.indexOf(QLatin1Char(';'), i);
        // A semicolon before the next equals sign ends a piece that has no value; for ";a=1" the
        // empty first piece is skipped by jumping past index 0.
        if (equals < 0 || (semicolon >= 0 && semicolon < equals)) {
            // A piece without "=": nothing to set (stray separators, a trailing blank).
            if (semicolon < 0) break;
            i = semicolon + 1;
            continue;
        }
        const QString key = text.mid(i, equals - i).trimmed();
        i = equals + 1;
        // Only spaces are skipped here, so a value starting with a tab is read unquoted.
        while (i < n && text[i] == QLatin1Char(' '))
            ++i;
        QString value;
        if (i < n && (text[i] == QLatin1Char('"') || text[i] == QLatin1Char('\''))) {
            const QChar quote = text[i++];
            while (i < n) {
                if (text[i] == quote) {
                    // A doubled quote inside a quoted value stands for one quote: 'it''s' gives
                    // it's.
                    if (i + 1 < n && text[i + 1] == quote) {
                        value += quote;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += text[i++];
            }
            // Text after the closing quote, up to the next semicolon, is dropped: k='a' b; gives
            // the value a.
            const qsizetype end = text.indexOf(QLatin1Char(';'), i);
            i = end < 0 ? n : end + 1;
        } else {
            const qsizetype end = text.indexOf(QLatin1Char(';'), i);
            // An unquoted value runs to the next semicolon or the end, and blanks around it are
            // trimmed.
            value = text.mid(i, (end < 0 ? n : end) - i).trimmed();
            i = end < 0 ? n : end + 1;
        }
        if (!key.isEmpty()) settings_.emplace_back(key, value);
    }
}

bool TConnectionString::Has(const QString& key) const {
    for (const auto& [k, v] : settings_)
        if (k.compare(key, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString TConnectionString::Value(const QString& key) const {
    // The last setting of a key wins, as when a string is built up by appending.
    QString found;
    for (const auto& [k, v] : settings_)
        if (k.compare(key, Qt::CaseInsensitive) == 0) found = v;
    return found;
}
