/*
 * Checks the mapping from locale names to language codes, the fixed numbers and names of those
 * codes, and the choice of the environment variable that decides the system language. The first
 * two tests call the conversion functions directly; the last sets the variables and asks
 * ApplicationInfo, so it covers the way from environment to code.
 */
#include "platform/services/SystemLanguage.h"

#include <gtest/gtest.h>

#include "platform/services/ApplicationInfo.h"
#include "platform/services/TestSupport.h"

namespace {

using platform::SystemLanguage;
using L = platform::SystemLanguage;

TEST(SystemLanguageTest, LocaleNamesMapToLanguageCodes) {
    struct Case {
        const char* locale;
        SystemLanguage language;
    };
    // Encoding and modifier do not count: "de_DE.UTF-8@euro" is plain German. The region matters
    // for Chinese, where CN and SG give the simplified script, TW and HK the traditional one, and
    // a bare "zh" neither. Some languages have two codes, such as "he" and "iw" for Hebrew.
    // "english" is Unknown although it starts with "en", so the whole language part has to match.
    for (const Case& c : {
             Case{"en_US.UTF-8", L::English},
             Case{"en_GB", L::English},
             Case{"C", L::English},
             Case{"POSIX", L::English},
             Case{"C.UTF-8", L::English},
             Case{"de_DE.UTF-8@euro", L::German},
             Case{"fr_CA", L::French},
             Case{"pt_BR.UTF-8", L::Portuguese},
             Case{"zh_CN.UTF-8", L::ChineseSimplified},
             Case{"zh_SG.GBK", L::ChineseSimplified},
             Case{"zh_TW.Big5", L::ChineseTraditional},
             Case{"zh_HK.UTF-8", L::ChineseTraditional},
             Case{"zh", L::Chinese},
             Case{"nb_NO.UTF-8", L::Norwegian},
             Case{"nn_NO", L::Norwegian},
             Case{"sr_RS@latin", L::SerboCroatian},
             Case{"hr_HR", L::SerboCroatian},
             Case{"he_IL", L::Hebrew},
             Case{"iw_IL", L::Hebrew},
             Case{"eu_ES", L::Basque},
             Case{"fo_FO", L::Faroese},
             Case{"be_BY", L::Belarusian},
             Case{"uk_UA.KOI8-U", L::Ukrainian},
             Case{"vi_VN", L::Vietnamese},
             Case{"ja_JP.eucJP", L::Japanese},
             Case{"af_ZA", L::Afrikaans},
             Case{"tlh", L::Unknown},
             Case{"english", L::Unknown},
             Case{"", L::Unknown},
         }) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(platform::SystemLanguageFromLocale(c.locale), c.language);
    }
}

TEST(SystemLanguageTest, CodesKeepTheirStoredValuesAndNames) {
    struct Case {
        int code;
        const char* name;
    };
    // The numbers are spelled out so that reordering the enumeration fails here. 43 and -1 lie
    // just outside the range 0 to 42 and must give "Unknown" instead of reading past the names.
    for (const Case& c : {Case{0, "Afrikaans"}, Case{10, "English"}, Case{12, "Faroese"},
                          Case{26, "Norwegian"}, Case{31, "SerboCroatian"}, Case{39, "Vietnamese"},
                          Case{40, "ChineseSimplified"}, Case{41, "ChineseTraditional"},
                          Case{42, "Unknown"}, Case{43, "Unknown"}, Case{-1, "Unknown"}}) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(platform::SystemLanguageName(static_cast<SystemLanguage>(c.code)), c.name);
    }
    EXPECT_EQ(static_cast<int>(L::Hebrew), 17);
    EXPECT_EQ(static_cast<int>(L::Unknown), 42);
}

TEST(SystemLanguageTest, SystemLanguageFollowsTheLocaleVariablesInOrder) {
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        SystemLanguage language;
    };
    // LC_ALL beats LC_MESSAGES, which beats LANG. The second case sets LC_ALL to an empty string,
    // which counts as not set. With none of the three the answer is English, not Unknown.
    for (const Case& c :
         {Case{"ja_JP.UTF-8", "fr_FR", "de_DE", L::Japanese}, Case{"", "fr_FR", "de_DE", L::French},
          Case{nullptr, nullptr, "de_DE", L::German},
          Case{nullptr, nullptr, nullptr, L::English}}) {
        SCOPED_TRACE(c.lang ? c.lang : "none");
        // All three are set or cleared for each case, because the machine's own locale would
        // otherwise leak in. They are restored at the end of each round.
        lattix_test::ScopedEnv all("LC_ALL", c.all);
        lattix_test::ScopedEnv messages("LC_MESSAGES", c.messages);
        lattix_test::ScopedEnv lang("LANG", c.lang);
        EXPECT_EQ(platform::ApplicationInfo::systemLanguage(), c.language);
    }
}

}  // namespace
