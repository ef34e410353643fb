/*
 * Tests the program's integer text conversions. ValWhole reads leading digits. StrToInt and
 * TryStrToInt accept blanks, a sign and $ hexadecimal within the int range. IntToStr takes 64-bit
 * values. Format expands %s, %d and %% from a list.
 */
#include "RtlFixture.h"
#include "rtl/Conversions.h"
#include "rtl/Exceptions.h"

#include <climits>
#include <optional>

namespace {

// The reading of the two-character pieces of a time text: blanks first, digits up to the
// first other character, 0 without digits.
TEST(Conversions, ValWholeReadsTheLeadingDigits) {
    // "-1" and "+1" give 0 because no sign is read. "99999999999" is held at INT_MAX instead of
    // wrapping.
    struct Case {
        const char* text;
        int expected;
    } cases[] = {
        {"10", 10},      {"09", 9},
        {" 1", 1},       {"1 ", 1},
        {"  ", 0},       {"", 0},
        {"1", 1},        {"x1", 0},
        {"2a", 2},       {"-1", 0},
        {"+1", 0},       {":3", 0},
        {"   42 7", 42}, {"99999999999", INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ValWhole(QString::fromUtf8(c.text)), c.expected);
    }
}

TEST(Conversions, StrToIntAcceptsBlanksSignAndHex) {
    struct Case {
        const char* text;
        std::optional<int> expected;
    } cases[] = {
        {"42", 42},
        {" 42 ", 42},
        {"-7", -7},
        {"+7", 7},
        {"$1F", 31},
        {"-$10", -16},
        {"007", 7},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"-", std::nullopt},
        {"4x", std::nullopt},
        {"1 2", std::nullopt},
        {"$G", std::nullopt},
        {"1.5", std::nullopt},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        // The value starts at -99, so a success that never wrote the result would fail the
        // equality check.
        int value = -99;
        EXPECT_EQ(TryStrToInt(text, value), c.expected.has_value());
        if (c.expected) {
            EXPECT_EQ(value, *c.expected);
            EXPECT_EQ(StrToInt(text), *c.expected);
            continue;
        }
        try {
            StrToInt(text);
            ADD_FAILURE() << "no error";
        } catch (const EConvertError& e) {
            // The error text quotes the input as given, blanks included, for example "' ' is not a
            // valid integer value".
            EXPECT_EQ(e.Message(), QStringLiteral("'%1' is not a valid integer value").arg(text));
        }
    }
}

TEST(Conversions, IntToStrAndFormat) {
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(-1234567890123LL), "-1234567890123");
    EXPECT_EQ(Format(QStringLiteral("'%s' is not %d"), {QStringLiteral("x"), QStringLiteral("7")}),
              "'x' is not 7");
    // "%%" yields one percent sign, an argument "%s" is not expanded again, and a lone trailing
    // "%" is kept as it is.
    EXPECT_EQ(Format(QStringLiteral("100%% of %s%"), {QStringLiteral("%s")}), "100% of %s%");
    EXPECT_EQ(Format(QStringLiteral("no fields"), {}), "no fields");
    // Two fields with only one argument throw EConvertError.
    EXPECT_THROW(Format(QStringLiteral("%s and %s"), {QStringLiteral("one")}), EConvertError);
}

}  // namespace
