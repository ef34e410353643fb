// The Hora mask "!99:99;1;_": what the field receives from what was typed into its four
// digit positions, under the process-wide time separator.
#include "db/EditMask.h"
#include "rtl/FormatSettings.h"

#include <gtest/gtest.h>

namespace {

// Three ';'-separated parts: the pattern, 1 to keep literals in the field text, and _ as the blank
// shown for an empty position.
const QString kHora = QStringLiteral("!99:99;1;_");

// Worked: typing 9 fills only the first digit, so the field gets 9, a space, the separator and two
// spaces, while the shown text uses _ for the blanks. A letter at a digit position counts as
// nothing typed (1a3b), typing past four positions is dropped (103000), and digits are not range
// checked (2460).
TEST(EditMask, HoraReceivesFiveCharacters) {
    const struct {
        const char* typed;  // one character a position; a space: nothing typed there
        const char* field;
        const char* shown;
    } cases[] = {
        {"1030", "10:30", "10:30"}, {"9", "9 :  ", "9_:__"},    {"  30", "  :30", "__:30"},
        {"", "  :  ", "__:__"},     {"    ", "  :  ", "__:__"}, {"09", "09:  ", "09:__"},
        {"2460", "24:60", "24:60"}, {"1a3b", "1 :3 ", "1_:3_"}, {"103000", "10:30", "10:30"},
    };
    const TEditMask mask(kHora);
    // Four input positions, one per 9; the : is a literal.
    EXPECT_EQ(mask.InputCount(), 4);
    EXPECT_TRUE(mask.SavesLiterals());
    EXPECT_EQ(mask.Blank(), QLatin1Char('_'));
    for (const auto& c : cases) {
        EXPECT_EQ(ApplyEditMask(kHora, QString::fromLatin1(c.typed)).toStdString(), c.field)
            << '"' << c.typed << '"';
        EXPECT_EQ(mask.EditText(QString::fromLatin1(c.typed)).toStdString(), c.shown)
            << '"' << c.typed << '"';
    }
}

// The mask's : stands for FormatSettings.TimeSeparator as it is when the mask is applied, so the
// field gets 10.30. The setting is process-wide, so it is restored at the end.
TEST(EditMask, SeparatorIsTheProcessWideOne) {
    const QChar saved = FormatSettings.TimeSeparator;
    FormatSettings.TimeSeparator = QLatin1Char('.');
    EXPECT_EQ(ApplyEditMask(kHora, QStringLiteral("1030")), QStringLiteral("10.30"));
    EXPECT_EQ(ApplyEditMask(kHora, QStringLiteral("9")), QStringLiteral("9 .  "));
    FormatSettings.TimeSeparator = saved;
}

// Worked: save-literals 0 drops the slashes, > upper-cases the letters that follow, and * is the
// blank. Backslashes make the parentheses literals; with no ';' parts the literals are kept and
// the unfilled position becomes a space.
TEST(EditMask, OtherPatterns) {
    EXPECT_EQ(ApplyEditMask(QStringLiteral("99/99/9999;0;_"), QStringLiteral("08072005")),
              QStringLiteral("08072005"));
    EXPECT_EQ(ApplyEditMask(QStringLiteral(">LL-000;1;*"), QStringLiteral("ab123")),
              QStringLiteral("AB-123"));
    EXPECT_EQ(TEditMask(QStringLiteral(">LL-000;1;*")).EditText(QStringLiteral("a")),
              QStringLiteral("A*-***"));
    EXPECT_EQ(ApplyEditMask(QStringLiteral("\\(999\\)"), QStringLiteral("12")),
              QStringLiteral("(12 )"));
    // Accepts takes an input index, not a shown-text index: 3 is the last digit position and 4
    // lies past it.
    EXPECT_FALSE(TEditMask(kHora).Accepts(0, QLatin1Char('x')));
    EXPECT_TRUE(TEditMask(kHora).Accepts(3, QLatin1Char('7')));
    EXPECT_FALSE(TEditMask(kHora).Accepts(4, QLatin1Char('7')));
}

TEST(EditMask, DigitPositionsTakeTheAsciiDigitsOnly) {
    // A stored time is read by its ASCII digits; other scripts' digits never reach it.
    const struct {
        char16_t c;
        bool accepted;
    } cases[] = {
        {u'0', true},       {u'9', true},  {u'\u0663', false},  // Arabic-Indic three
        {u'\u06F5', false},                                     // extended Arabic-Indic five
        {u'\uFF11', false},                                     // full-width one
        {u'\u0967', false},                                     // Devanagari one
        {u'\u00B2', false},                                     // superscript two
        {u' ', false},      {u':', false},
    };
    const TEditMask mask(kHora);
    for (const auto& c : cases)
        for (int position = 0; position < mask.InputCount(); ++position)
            EXPECT_EQ(mask.Accepts(position, QChar(c.c)), c.accepted)
                << "U+" << std::hex << int(c.c) << " at " << position;
    // Rejected digits count as nothing typed, so only 1 and 0 land, at input positions 0 and 3.
    EXPECT_EQ(ApplyEditMask(kHora, QString::fromUtf16(u"1\u0663\uFF110")), QStringLiteral("1 : 0"));
}

// TypedFromFieldText turns a field text back into one character per input position, with a space
// where nothing was typed. roundTrip is false where FieldText gives the full masked form instead:
// an empty field reads as four spaces, whose FieldText is '  :  ', not an empty text.
TEST(EditMask, FieldTextReadsBackToWhatWasTyped) {
    const struct {
        const char* mask;
        const char* field;
        const char* typed;
        bool roundTrip;  // FieldText gives the same text back
    } cases[] = {
        {"!99:99;1;_", "10:30", "1030", true},
        {"!99:99;1;_", "9 :  ", "9   ", true},
        {"!99:99;1;_", "  :30", "  30", true},
        {"!99:99;1;_", "", "    ", false},
        {"!99:99;1;_", "1", "1   ", false},
        {"!99:99;1;_", "ab:cd", "    ", false},
        {"99/99/9999;0;_", "08072005", "08072005", true},
        {"!99/99/99;1;_", "08/07/05", "080705", true},
    };
    for (const auto& c : cases) {
        const TEditMask mask(QString::fromLatin1(c.mask));
        const QString typed = mask.TypedFromFieldText(QString::fromLatin1(c.field));
        EXPECT_EQ(typed.toStdString(), c.typed) << c.mask << " \"" << c.field << '"';
        if (c.roundTrip) {
            EXPECT_EQ(mask.FieldText(typed).toStdString(), c.field) << c.mask;
        }
    }
}

// Shown-text indices against input indices for 99:99: input 2 sits at 3 because the : takes index
// 2. InputAtOrAfter maps the literal at 2 to the next input, 2. EditPosition(4) and
// InputAtOrAfter(5) answer with the past-the-end values 5 and 4.
TEST(EditMask, PositionsInTheShownText) {
    const TEditMask mask(kHora);
    EXPECT_EQ(mask.EditLength(), 5);
    EXPECT_EQ(mask.EditPosition(0), 0);
    EXPECT_EQ(mask.EditPosition(2), 3);
    EXPECT_EQ(mask.EditPosition(4), 5);  // past the last
    EXPECT_EQ(mask.InputAtOrAfter(2), 2);
    EXPECT_EQ(mask.InputAtOrAfter(3), 2);
    EXPECT_EQ(mask.InputAtOrAfter(5), 4);
    EXPECT_EQ(mask.LiteralAt(2), QLatin1Char(':'));
    EXPECT_TRUE(mask.LiteralAt(1).isNull());
}

}  // namespace
