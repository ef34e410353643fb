/*
 * Tests how C-library locale formats (strftime codes) become the program's TFormatSettings, that
 * converted patterns write the locale's text, and that GetLocaleFormatSettings reads the process
 * locale chosen through LC_ALL. ExpectSettings compares one Settings row against the settings the
 * code produced. The LocaleEnvironment fixture saves LC_ALL before each test and puts it back
 * afterwards, and it resets both FormatSettings and LocaleFormatSettings, so a test can switch
 * locales freely.
 */
#include "RtlFixture.h"
#include "rtl/DateTimeText.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Expected values for one row: patterns as UTF-8 text, and separators as single Latin-1
// characters.
struct Settings {
    const char* shortDate;
    char dateSeparator;
    const char* longTime;
    const char* shortTime;
    char timeSeparator;
    const char* am;
    const char* pm;
    char decimal;
};

// Only these eight fields are compared; any other field of TFormatSettings goes unchecked.
void ExpectSettings(const TFormatSettings& s, const Settings& e) {
    EXPECT_EQ(s.ShortDateFormat, QString::fromUtf8(e.shortDate));
    EXPECT_EQ(s.DateSeparator, QLatin1Char(e.dateSeparator));
    EXPECT_EQ(s.LongTimeFormat, QString::fromUtf8(e.longTime));
    EXPECT_EQ(s.ShortTimeFormat, QString::fromUtf8(e.shortTime));
    EXPECT_EQ(s.TimeSeparator, QLatin1Char(e.timeSeparator));
    EXPECT_EQ(s.TimeAMString, QString::fromUtf8(e.am));
    EXPECT_EQ(s.TimePMString, QString::fromUtf8(e.pm));
    EXPECT_EQ(s.DecimalSeparator, QLatin1Char(e.decimal));
}

// These are the values a fresh TFormatSettings keeps when nothing can be converted, as the last
// two cases and the missing-locale test show.
const Settings kDefaults = {"dd/mm/yy", '/', "hh:nn:ss", "hh:mm", ':', "AM", "PM", ','};

// Codes map to pattern letters (%d→dd, %m→mm, %y→yy, %Y→yyyy, %H→hh, %M→nn, %S→ss, %e→d). %D, %T,
// %r and %R expand, and flags such as '-' and 'E' are dropped. The first separator found becomes
// DateSeparator or TimeSeparator, and the pattern writes '/' or ':' in its place.
TEST(LocaleSettings, ConvertsTheCLibraryFormats) {
    struct Case {
        TLocaleTimeInfo info;
        Settings expected;
    } cases[] = {
        {{"%m/%d/%y", "%H:%M:%S", "AM", "PM", "."},
         {"mm/dd/yy", '/', "hh:nn:ss", "hh:nn", ':', "AM", "PM", '.'}},
        // Separators become the placeholders; empty markers keep the defaults.
        {{"%d.%m.%Y", "%H.%M.%S", "", "", ","},
         {"dd/mm/yyyy", '.', "hh:nn:ss", "hh:nn", '.', "AM", "PM", ','}},
        {{"%Y-%m-%d", "%r", "a.m.", "p.m.", ""},
         {"yyyy/mm/dd", '-', "hh:nn:ss", "hh:nn", ':', "a.m.", "p.m.", ','}},
        {{"%D", "%T", "", "", ""}, {"mm/dd/yy", '/', "hh:nn:ss", "hh:nn", ':', "AM", "PM", ','}},
        {{"%e/%-m/%Ey", "%R", "", "", ""},
         {"d/mm/yy", '/', "hh:nn", "hh:nn", ':', "AM", "PM", ','}},
        // Literal letters are quoted so that they are not read as pattern letters.
        {{"%d/%m/%Y", "%Hh%M", "", "", ""},
         {"dd/mm/yyyy", '/', "hh\"h\"nn", "hh\"h\"nn", ':', "AM", "PM", ','}},
        // Names have no pattern letter: the defaults stay.
        {{"%e %b %Y", "%X", "", "", ""}, kDefaults},
        {{"", "", "", "", ""}, kDefaults},
    };
    // Each case starts from a default TFormatSettings, so fields left empty by the info show the
    // defaults.
    for (const Case& c : cases) {
        // The trace names the C formats, so a failing row can be found.
        SCOPED_TRACE(c.info.DateFormat.toStdString() + " " + c.info.TimeFormat.toStdString());
        TFormatSettings settings;
        ApplyLocaleTimeInfo(settings, c.info);
        ExpectSettings(settings, c.expected);
    }
}

// DateTimeToStr reads the global FormatSettings, so the test converts into it and restores it
// afterwards. For 8 July 2005 10:30:59, the '/' placeholder is written as '.' and the quoted h is
// written literally. No seconds appear, because neither converted time pattern has ss.
TEST(LocaleSettings, ConvertedPatternsWriteTheLocalesTexts) {
    const TDateTime value = At(2005, 7, 8, 10, 30, 59);
    TFormatSettings saved = FormatSettings;
    ApplyLocaleTimeInfo(FormatSettings, {"%d.%m.%Y", "%Hh%M", "", "", ""});
    EXPECT_EQ(DateTimeToStr(value), "08.07.2005 10h30");
    // EXPECT_EQ does not return early, so this restore runs even when the check fails.
    FormatSettings = saved;
}

// The process's locale environment, restored afterwards.
class LocaleEnvironment : public ::testing::Test {
protected:
    // saved_ stays empty when LC_ALL is unset, so TearDown removes the variable instead of setting
    // it to an empty value.
    void SetUp() override {
        if (const char* all = std::getenv("LC_ALL")) saved_ = all;
    }
    void TearDown() override {
        if (saved_)
            setenv("LC_ALL", saved_->c_str(), 1);
        else
            unsetenv("LC_ALL");
        // GetLocaleFormatSettings writes both globals, so both are reset.
        FormatSettings = TFormatSettings{};
        LocaleFormatSettings = TFormatSettings{};
    }
    std::optional<std::string> saved_;
};

// The "C" locale gives month-first dates and '.' as the decimal separator.
TEST_F(LocaleEnvironment, ReadsTheUsersLocale) {
    setenv("LC_ALL", "C", 1);
    GetLocaleFormatSettings();
    ExpectSettings(FormatSettings, {"mm/dd/yy", '/', "hh:nn:ss", "hh:nn", ':', "AM", "PM", '.'});
}

// The field is changed first to show that an unavailable locale resets every field to the defaults
// rather than keeping earlier values.
TEST_F(LocaleEnvironment, KeepsTheDefaultsForALocaleThatIsMissing) {
    setenv("LC_ALL", "xx_NONE.UTF-8", 1);
    FormatSettings.ShortDateFormat = QStringLiteral("changed");
    GetLocaleFormatSettings();
    ExpectSettings(FormatSettings, kDefaults);
}

// LocaleFormatSettings is kept apart from FormatSettings, so the program's later edits to
// FormatSettings leave it as read.
TEST_F(LocaleEnvironment, KeepsTheLocalesSettingsAsReadWhateverTheProgramChangesLater) {
    setenv("LC_ALL", "C", 1);
    GetLocaleFormatSettings();
    FormatSettings.ShortDateFormat = QStringLiteral("dd/mm/yy");
    FormatSettings.DateSeparator = QLatin1Char('-');
    ExpectSettings(LocaleFormatSettings,
                   {"mm/dd/yy", '/', "hh:nn:ss", "hh:nn", ':', "AM", "PM", '.'});
    // Read again: both follow the locale.
    setenv("LC_ALL", "xx_NONE.UTF-8", 1);
    // A second read overwrites both, including the program's own change to the date separator.
    GetLocaleFormatSettings();
    ExpectSettings(LocaleFormatSettings, kDefaults);
    ExpectSettings(FormatSettings, kDefaults);
}

}  // namespace
