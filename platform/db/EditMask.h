// Edit masks ("pattern;save literals;blank", e.g. "!99:99;1;_"), as pure text functions
// for the edits that carry one. In the pattern 0 9 # L l A a C c are input positions
// (digit, digit, digit or sign, letter, letter, letter or digit twice, any character
// twice; required and optional alike here: the mask never refuses an incomplete entry),
// ":" and "/" stand for the process-wide time and date separators, "\" makes the next
// character literal, "!" ">" "<" take no position (">" and "<" change the letter case
// of what follows); every other character is a literal.
#pragma once

#include <QString>
#include <vector>

class TEditMask {
public:
    explicit TEditMask(const QString& mask);

    int InputCount() const;  // the positions into which something can be typed
    // Whether c can be typed into input position (from 0). Digit positions take the ASCII
    // digits only: no stored text can use another script's digits.
    bool Accepts(int position, QChar c) const;
    // Characters of the text an edit shows (EditText), and where each input position stands
    // in it.
    int EditLength() const { return static_cast<int>(elements_.size()); }
    int EditPosition(int inputPosition) const;
    // The input position at or after an edit position; InputCount() when none follows.
    int InputAtOrAfter(int editPosition) const;
    // The literal shown at an edit position; null for an input position.
    QChar LiteralAt(int editPosition) const;
    // The characters typed per input position that a text the field holds (with or without
    // the literals, as the mask saves them) stands for: the inverse of FieldText.
    QString TypedFromFieldText(const QString& fieldText) const;
    bool SavesLiterals() const { return saveLiterals_; }
    QChar Blank() const { return blank_; }

    // From what was typed into each input position (a space, a character the position
    // refuses, or a missing one leaves it unfilled): the text the field receives, with
    // the literals when the mask saves them and a space in each unfilled position.
    QString FieldText(const QString& typedPerPosition) const;
    // The same with every literal, and the blank character in each unfilled position: what
    // the edit shows while the user types.
    QString EditText(const QString& typedPerPosition) const;

private:
    struct Element {
        bool input = false;
        QChar symbol;  // the input kind, or the literal ('\0' for a separator read later)
        bool timeSeparator = false;
        bool dateSeparator = false;
        int letterCase = 0;  // 1 upper, -1 lower
    };
    QString Text(const QString& typed, bool withLiterals, QChar unfilled) const;
    QChar Literal(const Element& element) const;

    std::vector<Element> elements_;
    bool saveLiterals_ = true;
    QChar blank_ = QLatin1Char('_');
};

// What the field receives through the mask from the characters typed into each of its
// input positions: ApplyEditMask("!99:99;1;_", "9   ") is "9 :  " under ":" as the time
// separator.
QString ApplyEditMask(const QString& mask, const QString& typedPerPosition);
