/*
 * Tests ParseDfm, which turns the textual object description into a TDfmObject tree of named
 * properties with typed value accessors and nested children. Malformed text raises EReadError with
 * a message that begins with the line number. The cases cover each value kind, binary data spread
 * over lines, keywords in any case, typed reads of the wrong kind and where malformed text is
 * reported.
 */
#include "classes/Classes.h"

#include <gtest/gtest.h>

namespace {

// Name comparison is case-sensitive and the first match wins. A missing property throws, so the
// test fails instead of reading garbage.
const TDfmProperty& Prop(const TDfmObject& o, const QString& name) {
    for (const auto& p : o.Properties)
        if (p.Name == name) return p;
    throw std::runtime_error("no property " + name.toStdString());
}

TEST(DfmParser, ReadsEveryKindOfValue) {
    // Quoted pieces and #-codes join into one string, a doubled quote stands for one quote, and +
    // continues a string on the next line. $1F is hexadecimal, giving 31. Braces hold hex pairs in
    // either case, so {0A0b} gives two bytes. <item ... end> is a collection whose items keep
    // their properties in order.
    const TDfmObject o =
        ParseDfm(QStringLiteral("object frm_X: Tfrm_X\n"
                                "  Left = -12\n"
                                "  Ratio = 1.5\n"
                                "  Caption = '..:: Aten'#231#227'o ::.. it''s'\n"
                                "  CommandText = \n"
                                "    'select data'#13#10 +\n"
                                "    'from t '#13#10\n"
                                "  Color = clBlack\n"
                                "  Connection = DM.ADOdm\n"
                                "  Font.Style = [fsBold, fsItalic]\n"
                                "  Empty = []\n"
                                "  Items.Strings = (\n"
                                "    'Marcar'\n"
                                "    'Transferir')\n"
                                "  Mask = $1F\n"
                                "  Data = {0A0b}\n"
                                "  Parameters = <\n"
                                "    item\n"
                                "      Name = 'pData'\n"
                                "      Attributes = [paNullable]\n"
                                "      Value = Null\n"
                                "    end>\n"
                                "  object Child: TChild\n"
                                "    Tag = 1\n"
                                "  end\n"
                                "end\n"));
    EXPECT_EQ(o.Name, "frm_X");
    EXPECT_EQ(o.ClassName, "Tfrm_X");
    EXPECT_EQ(Prop(o, "Left").Value.AsInteger(), -12);
    EXPECT_DOUBLE_EQ(Prop(o, "Ratio").Value.AsFloat(), 1.5);
    EXPECT_EQ(Prop(o, "Caption").Value.AsString(), QString::fromUtf8("..:: Atenção ::.. it's"));
    EXPECT_EQ(Prop(o, "CommandText").Value.AsString(), "select data\r\nfrom t \r\n");
    EXPECT_EQ(Prop(o, "Color").Value.AsIdent(), "clBlack");
    EXPECT_EQ(Prop(o, "Connection").Value.AsIdent(), "DM.ADOdm");
    EXPECT_EQ(Prop(o, "Font.Style").Value.AsSet(), QStringList({"fsBold", "fsItalic"}));
    EXPECT_TRUE(Prop(o, "Empty").Value.AsSet().isEmpty());
    EXPECT_EQ(Prop(o, "Items.Strings").Value.AsList(), QStringList({"Marcar", "Transferir"}));
    EXPECT_EQ(Prop(o, "Mask").Value.AsInteger(), 31);
    EXPECT_EQ(Prop(o, "Data").Value.Binary, QByteArray("\x0a\x0b"));
    const auto& params = Prop(o, "Parameters").Value.Collection;
    ASSERT_EQ(params.size(), 1u);
    // Inside the collection item, index 0 is Name and index 2 is Value, in the order they were
    // written.
    EXPECT_EQ(params[0][0].Value.AsString(), "pData");
    EXPECT_EQ(params[0][2].Value.AsIdent(), "Null");
    ASSERT_EQ(o.Children.size(), 1u);
    EXPECT_EQ(o.Children[0].ClassName, "TChild");
    // Lines count from 1 at the object header, so Caption on the fourth line reports 4.
    EXPECT_EQ(Prop(o, "Caption").Line, 4);
}

// Pictures come as many lines of hex digits; keywords in any case.
TEST(DfmParser, ReadsBinaryDataOverLinesAndKeywordsInAnyCase) {
    // Hex pairs may span lines and be separated by spaces, and a // line between them is skipped.
    // The result holds a zero byte, so the expected QByteArray is built with an explicit length of
    // 5.
    const TDfmObject o =
        ParseDfm(QStringLiteral("Object A: TA\n"
                                "  Glyph.Data = {\n"
                                "    00ff10\n"
                                "    // a comment between lines\n"
                                "    7F 80}\n"
                                "  OBJECT B: TB\n"
                                "  END\n"
                                "end"));
    EXPECT_EQ(Prop(o, "Glyph.Data").Value.Binary, QByteArray("\x00\xff\x10\x7f\x80", 5));
    ASSERT_EQ(o.Children.size(), 1u);
    EXPECT_EQ(o.Children[0].Name, "B");
    // Only the exact keyword "object", in any case, opens a block; "objects" is refused.
    EXPECT_THROW(ParseDfm("objects A: TA\nend"), EReadError);
}

TEST(DfmParser, TypedReadOfAnotherKindFails) {
    // X holds a string, and the typed accessors throw EReadError instead of converting it.
    const TDfmObject o = ParseDfm("object A: TA\n  X = 'text'\nend");
    EXPECT_THROW(Prop(o, "X").Value.AsInteger(), EReadError);
    EXPECT_THROW(Prop(o, "X").Value.AsBoolean(), EReadError);
}

TEST(DfmParser, MalformedTextNamesTheLine) {
    // Errors at the end of input name the line past the last newline, for example the missing end,
    // an unclosed set or unclosed braces. A + followed by a new property fails where that property
    // starts. An odd digit count fails on its own line, and a non-hex G fails on the line where it
    // appears.
    struct Case {
        const char* text;
        const char* line;
    } cases[] = {
        {"object A: TA\n  X = 'open\nend", "Line 2"},
        {"object A: TA\n  X = 1\n", "Line 3"},
        {"object A: TA\n  X 1\nend", "Line 2"},
        {"object A: TA\n  X = [a, \nend", "Line 3"},
        {"object A: TA\nend\nextra", "Line 3"},
        {"thing A: TA\nend", "Line 1"},
        {"object A: TA\n  S = 'a' +\n  Y = 1\nend", "Line 3"},
        {"object A: TA\n  D = {ABC}\nend", "Line 2"},
        {"object A: TA\n  D = {0A\n  0G}\nend", "Line 3"},
        {"object A: TA\n  D = {0A0B\n", "Line 3"},
    };
    // Only EReadError is caught, so a different exception type escapes and fails the test.
    for (const auto& c : cases) {
        try {
            ParseDfm(QString::fromUtf8(c.text));
            ADD_FAILURE() << c.text;
        } catch (const EReadError& e) {
            EXPECT_TRUE(e.Message().startsWith(QLatin1String(c.line))) << e.what();
        }
    }
}

}  // namespace
