// The Hora mask "!99:99;1;_": what the field receives from what was typed into its four
// digit positions, under the process-wide time separator.
#include "db/EditMask.h"
#include "rtl/FormatSettings.h"

#include <gtest/gtest.h>

namespace {

const QString kHora = QStringLiteral("!99:99;1;_");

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

TEST(EditMask, SeparatorIsTheProcessWideOne) {
    const QChar saved = FormatSettings.TimeSeparator;
    FormatSettings.TimeSeparator = QLatin1Char('.');
    EXPECT_EQ(ApplyEditMask(kHora, QStringLiteral("1030")), QStringLiteral("10.30"));
    EXPECT_EQ(ApplyEditMask(kHora, QStringLiteral("9")), QStringLiteral("9 .  "));
    FormatSettings.TimeSeparator = saved;
}

TEST(EditMask, OtherPatterns) {
    EXPECT_EQ(ApplyEditMask(QStringLiteral("99/99/9999;0;_"), QStringLiteral("08072005")),
              QStringLiteral("08072005"));
    EXPECT_EQ(ApplyEditMask(QStringLiteral(">LL-000;1;*"), QStringLiteral("ab123")),
              QStringLiteral("AB-123"));
    EXPECT_EQ(TEditMask(QStringLiteral(">LL-000;1;*")).EditText(QStringLiteral("a")),
              QStringLiteral("A*-***"));
    EXPECT_EQ(ApplyEditMask(QStringLiteral("\\(999\\)"), QStringLiteral("12")),
              QStringLiteral("(12 )"));
    EXPECT_FALSE(TEditMask(kHora).Accepts(0, QLatin1Char('x')));
    EXPECT_TRUE(TEditMask(kHora).Accepts(3, QLatin1Char('7')));
    EXPECT_FALSE(TEditMask(kHora).Accepts(4, QLatin1Char('7')));
}

}  // namespace
