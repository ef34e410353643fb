// The text form of a component resource:
//
//   object Name: TClass
//     Property = value
//     Dotted.Property = value
//     object Child: TChildClass ... end
//   end
//
// Values: integers (also $hex), floats, strings ('it''s' pieces joined with #nnn character
// codes and '+' continuations), identifiers (True, Null, clNavy, DM.ADOdm), sets [a, b],
// lists ('a' 'b'), collections <item ... end> and binary data {hex}.
#include "Classes.h"

namespace {

// Makes a single forward pass over the text. pos_ is the read position and line_ counts the
// newlines passed, for error messages; each reading method starts at pos_ and leaves it just after
// what it consumed.
class Parser {
public:
    explicit Parser(const QString& text) : s_(text) {}

    TDfmObject ParseRoot() {
        TDfmObject root = ParseObject();
        SkipBlanks();
        // Only blanks and // comments may follow the root's end; anything else is refused.
        if (pos_ < s_.size()) Fail(QStringLiteral("Text after the last 'end'"));
        return root;
    }

private:
    [[noreturn]] void Fail(const QString& message) const {
        throw EReadError(QStringLiteral("Line %1: %2").arg(line_).arg(message));
    }

    // Besides whitespace, a // comment is skipped to the end of its line. The newline itself is
    // left for the next turn of the loop, so line_ still counts it.
    void SkipBlanks() {
        while (pos_ < s_.size()) {
            const QChar c = s_[pos_];
            if (c == QLatin1Char('\n')) {
                ++line_;
                ++pos_;
            } else if (c.isSpace()) {
                ++pos_;
            } else if (c == QLatin1Char('/') && pos_ + 1 < s_.size() &&
                       s_[pos_ + 1] == QLatin1Char('/')) {
                while (pos_ < s_.size() && s_[pos_] != QLatin1Char('\n'))
                    ++pos_;
            } else {
                break;
            }
        }
    }

    bool AtEnd() {
        SkipBlanks();
        return pos_ >= s_.size();
    }

    QChar Peek() {
        SkipBlanks();
        // At the end of the text a null QChar is returned. It matches none of the characters the
        // callers test for, so they fall through to their own end-of-text errors.
        return pos_ < s_.size() ? s_[pos_] : QChar();
    }

    void Expect(QChar c) {
        if (Peek() != c) Fail(QStringLiteral("'%1' expected").arg(c));
        ++pos_;
    }

    static bool IsIdentStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
    static bool IsIdentChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }
    static bool IsHexDigit(QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
    }

    // An identifier, dotted parts included (Font.Name, DM.ADOdm).
    QString Ident() {
        if (!IsIdentStart(Peek())) Fail(QStringLiteral("Identifier expected"));
        const qsizetype start = pos_;
        // A dot is taken only when a letter or underscore follows it: Font.Name is one identifier,
        // and a trailing dot is left unread.
        while (pos_ < s_.size() &&
               (IsIdentChar(s_[pos_]) || (s_[pos_] == QLatin1Char('.') && pos_ + 1 < s_.size() &&
                                          IsIdentStart(s_[pos_ + 1]))))
            ++pos_;
        return s_.mid(start, pos_ - start);
    }

    bool PeekKeyword(const char* word) {
        SkipBlanks();
        const QLatin1StringView w(word);
        // The match ignores letter case, and the word must not run on into an identifier
        // character: endpoint does not match end, and objects does not match object.
        if (!QStringView(s_).sliced(pos_).startsWith(w, Qt::CaseInsensitive)) return false;
        const qsizetype after = pos_ + w.size();
        return after >= s_.size() || !IsIdentChar(s_[after]);
    }

    TDfmObject ParseObject() {
        TDfmObject object;
        if (!(PeekKeyword("object") || PeekKeyword("inherited") || PeekKeyword("inline")))
            Fail(QStringLiteral("'object' expected"));
        // The line of the keyword, not of the name, is recorded for error messages.
        object.Line = line_;
        // The keyword object, inherited or inline is read as an identifier and discarded, so all
        // three parse alike.
        Ident();  // the keyword
        object.Name = Ident();
        if (Peek() == QLatin1Char(':')) {
            ++pos_;
            object.ClassName = Ident();
        } else {
            // An unnamed object: "object TClass".
            object.ClassName = object.Name;
            object.Name.clear();
        }
        for (;;) {
            if (AtEnd()) Fail(QStringLiteral("'end' expected"));
            if (PeekKeyword("end")) {
                Ident();
                return object;
            }
            // A nested block is recognised by its keyword; anything else is taken as Name = value.
            if (PeekKeyword("object") || PeekKeyword("inherited") || PeekKeyword("inline")) {
                object.Children.push_back(ParseObject());
            } else {
                object.Properties.push_back(ParseProperty());
            }
        }
    }

    TDfmProperty ParseProperty() {
        TDfmProperty property;
        property.Line = line_;
        property.Name = Ident();
        Expect(QLatin1Char('='));
        property.Value = ParseValue();
        return property;
    }

    TDfmValue ParseValue() {
        const QChar c = Peek();
        TDfmValue value;
        // The first non-blank character picks the kind. A quote or # starts a string; a digit,
        // sign or $ starts a number; a letter or underscore starts an identifier; and [ ( < {
        // start a set, list, collection or binary value.
        if (c == QLatin1Char('\'') || c == QLatin1Char('#')) {
            value.kind = TDfmValue::Kind::String;
            value.Text = ParseString();
        } else if (c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('+') ||
                   c == QLatin1Char('$')) {
            ParseNumber(value);
        } else if (IsIdentStart(c)) {
            value.kind = TDfmValue::Kind::Identifier;
            value.Text = Ident();
        } else if (c == QLatin1Char('[')) {
            ++pos_;
            value.kind = TDfmValue::Kind::Set;
            // Commas between set elements are optional: [a, b] and [a b] give the same two items,
            // and [] gives none.
            while (Peek() != QLatin1Char(']')) {
                if (AtEnd()) Fail(QStringLiteral("']' expected"));
                value.Items << Ident();
                if (Peek() == QLatin1Char(',')) ++pos_;
            }
            ++pos_;
        } else if (c == QLatin1Char('(')) {
            ++pos_;
            value.kind = TDfmValue::Kind::List;
            while (Peek() != QLatin1Char(')')) {
                if (AtEnd()) Fail(QStringLiteral("')' expected"));
                const TDfmValue item = ParseValue();
                // List items are kept as text, so ('a' 1 clRed) gives the three strings a, 1 and
                // clRed; a float or a nested value is refused.
                if (item.kind == TDfmValue::Kind::String ||
                    item.kind == TDfmValue::Kind::Identifier)
                    value.Items << item.Text;
                else if (item.kind == TDfmValue::Kind::Integer)
                    value.Items << QString::number(item.Int);
                else
                    Fail(QStringLiteral("A list holds strings, numbers or identifiers"));
            }
            ++pos_;
        } else if (c == QLatin1Char('<')) {
            ++pos_;
            value.kind = TDfmValue::Kind::Collection;
            while (Peek() != QLatin1Char('>')) {
                // Each item has the form item Prop = value ... end, and the collection keeps one
                // property list per item, in order.
                if (!PeekKeyword("item")) Fail(QStringLiteral("'item' expected"));
                Ident();
                std::vector<TDfmProperty> item;
                while (!PeekKeyword("end")) {
                    if (AtEnd()) Fail(QStringLiteral("'end' expected"));
                    item.push_back(ParseProperty());
                }
                Ident();
                value.Collection.push_back(std::move(item));
            }
            ++pos_;
        } else if (c == QLatin1Char('{')) {
            ++pos_;
            value.kind = TDfmValue::Kind::Binary;
            // Lines of hex digits; a form's pictures make thousands of them, so a run of
            // digits is taken at once.
            QByteArray hex;
            // Peek skips the line breaks between runs, so the digits of all lines are joined
            // before decoding.
            while (Peek() != QLatin1Char('}')) {
                if (AtEnd()) Fail(QStringLiteral("'}' expected"));
                const qsizetype start = pos_;
                while (pos_ < s_.size() && IsHexDigit(s_[pos_]))
                    ++pos_;
                if (pos_ == start) Fail(QStringLiteral("Invalid binary value"));
                hex += QStringView(s_).sliced(start, pos_ - start).toLatin1();
            }
            ++pos_;
            // An odd count would leave half a byte: {0A0} is refused, while {0A 0B} gives two
            // bytes.
            if (hex.size() % 2) Fail(QStringLiteral("Invalid binary value"));
            value.Binary = QByteArray::fromHex(hex);
        } else {
            Fail(QStringLiteral("Property value expected"));
        }
        return value;
    }

    void ParseNumber(TDfmValue& value) {
        const qsizetype start = pos_;
        // A leading sign stays in the text for the decimal case and is applied by hand for $hex,
        // so -$10 gives -16.
        if (s_[pos_] == QLatin1Char('-') || s_[pos_] == QLatin1Char('+')) ++pos_;
        bool ok = false;
        if (pos_ < s_.size() && s_[pos_] == QLatin1Char('$')) {
            ++pos_;
            const qsizetype digits = pos_;
            while (pos_ < s_.size() && isxdigit(s_[pos_].toLatin1()))
                ++pos_;
            value.kind = TDfmValue::Kind::Integer;
            // A $ with no digits leaves an empty string, which fails the conversion and is
            // reported as an invalid number; a lone sign fails the same way in the decimal branch.
            value.Int = s_.mid(digits, pos_ - digits).toLongLong(&ok, 16);
            if (s_[start] == QLatin1Char('-')) value.Int = -value.Int;
        } else {
            bool isFloat = false;
            while (pos_ < s_.size()) {
                const QChar c = s_[pos_];
                if (c.isDigit()) {
                    ++pos_;
                } else if (c == QLatin1Char('.') || c == QLatin1Char('e') ||
                           c == QLatin1Char('E')) {
                    isFloat = true;
                    ++pos_;
                    if (pos_ < s_.size() &&
                        (s_[pos_] == QLatin1Char('-') || s_[pos_] == QLatin1Char('+')))
                        ++pos_;
                } else {
                    break;
                }
            }
            const QString text = s_.mid(start, pos_ - start);
            if (isFloat) {
                value.kind = TDfmValue::Kind::Float;
                value.Float = text.toDouble(&ok);
            } else {
                value.kind = TDfmValue::Kind::Integer;
                value.Int = text.toLongLong(&ok);
            }
        }
        if (!ok) Fail(QStringLiteral("Invalid number"));
    }

    // 'piece'#13#10'piece' + 'next line'. Pieces join only when adjacent or across a '+':
    // in a list, 'a' 'b' are two strings.
    QString ParseString() {
        QString result;
        SkipBlanks();
        for (;;) {
            // The next character is read without skipping blanks, so only adjacent pieces join
            // directly; after a blank, only a '+' continues the string.
            const QChar c = pos_ < s_.size() ? s_[pos_] : QChar();
            if (c == QLatin1Char('\'')) {
                ++pos_;
                for (;;) {
                    if (pos_ >= s_.size() || s_[pos_] == QLatin1Char('\n'))
                        Fail(QStringLiteral("Unterminated string"));
                    if (s_[pos_] == QLatin1Char('\'')) {
                        // Two quotes inside a piece stand for one quote: 'it''s' gives it's.
                        if (pos_ + 1 < s_.size() && s_[pos_ + 1] == QLatin1Char('\'')) {
                            result += QLatin1Char('\'');
                            pos_ += 2;
                            continue;
                        }
                        ++pos_;
                        break;
                    }
                    result += s_[pos_++];
                }
            } else if (c == QLatin1Char('#')) {
                ++pos_;
                const qsizetype start = pos_;
                while (pos_ < s_.size() && s_[pos_].isDigit())
                    ++pos_;
                bool ok = false;
                const char32_t code = s_.mid(start, pos_ - start).toUInt(&ok);
                if (!ok || code > 0x10FFFF) Fail(QStringLiteral("Invalid character code"));
                // fromUcs4 turns one code point, up to 0x10FFFF, into one or two UTF-16 units.
                result += QString::fromUcs4(&code, 1);
            } else if (Peek() == QLatin1Char('+')) {
                ++pos_;
                const QChar next = Peek();
                // A '+' must be followed by another piece, which may be on the next line.
                if (next != QLatin1Char('\'') && next != QLatin1Char('#'))
                    Fail(QStringLiteral("String expected after '+'"));
            } else {
                // On any other character the string ends, and pos_ is left there for the caller.
                return result;
            }
        }
    }

    QString s_;
    qsizetype pos_ = 0;
    int line_ = 1;
};

}  // namespace

// Each call uses a fresh Parser. A syntax error raises EReadError with the line number in front.
TDfmObject ParseDfm(const QString& text) {
    return Parser(text).ParseRoot();
}
