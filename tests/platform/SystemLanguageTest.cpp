/*
 * Checks how a language is picked from locale variables, using a map in place of the process
 * environment. DetectSystemLanguage takes a lookup function, so a case fills the map, calls Detect
 * and compares the answer, and the machine's own locale has no say. One group varies the form of a
 * single name, the other the precedence between variables.
 */
#include "platform/SystemLanguage.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace platform {
namespace {

struct Env {
    std::map<std::string, std::string> vars;

    SystemLanguage Detect() const {
        // Answers null for an absent name, as getenv does, so absent and set-but-empty stay
        // distinct. The pointer belongs to the map and holds only while this Env lives unchanged.
        return DetectSystemLanguage([this](const char* name) -> const char* {
            const auto it = vars.find(name);
            return it == vars.end() ? nullptr : it->second.c_str();
        });
    }
};

struct LocaleCase {
    const char* lang;
    SystemLanguage expected;
};

class LocaleNameTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleNameTest, ParsesLang) {
    const Env env{{{"LANG", GetParam().lang}}};
    EXPECT_EQ(env.Detect(), GetParam().expected)
        << GetParam().lang << " gave " << ToString(env.Detect());
}

// The part before "_", "-", "." or "@" decides, in either case, and it must be a known two-letter
// code: "EN_us" gives English, while "frx_FR" and "english" match nothing although they begin like
// known codes. "nl" is well formed but not in the supported set.
INSTANTIATE_TEST_SUITE_P(Names, LocaleNameTest,
                         ::testing::Values(LocaleCase{"fr_FR.UTF-8", SystemLanguage::French},
                                           LocaleCase{"ko_KR", SystemLanguage::Korean},
                                           LocaleCase{"pt_BR.utf8", SystemLanguage::Portuguese},
                                           LocaleCase{"es", SystemLanguage::Spanish},
                                           LocaleCase{"de_DE@euro", SystemLanguage::German},
                                           LocaleCase{"ja_JP.eucJP", SystemLanguage::Japanese},
                                           LocaleCase{"zh_TW.Big5", SystemLanguage::Chinese},
                                           LocaleCase{"it_IT", SystemLanguage::Italian},
                                           LocaleCase{"ru_RU.KOI8-R", SystemLanguage::Russian},
                                           LocaleCase{"en_GB.UTF-8", SystemLanguage::English},
                                           LocaleCase{"EN_us", SystemLanguage::English},
                                           LocaleCase{"pt-PT", SystemLanguage::Portuguese},
                                           LocaleCase{"C", SystemLanguage::Unknown},
                                           LocaleCase{"C.UTF-8", SystemLanguage::Unknown},
                                           LocaleCase{"POSIX", SystemLanguage::Unknown},
                                           LocaleCase{"nl_NL.UTF-8", SystemLanguage::Unknown},
                                           LocaleCase{"english", SystemLanguage::Unknown},
                                           LocaleCase{"f", SystemLanguage::Unknown},
                                           LocaleCase{"_FR", SystemLanguage::Unknown},
                                           LocaleCase{"f1_FR", SystemLanguage::Unknown},
                                           LocaleCase{"frx_FR", SystemLanguage::Unknown}));

TEST(SystemLanguageTest, FirstNonEmptyVariableWins) {
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ((Env{{{"LC_ALL", "de_DE"}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "ko_KR"}}}.Detect()),
              SystemLanguage::German);
    EXPECT_EQ((Env{{{"LC_MESSAGES", "fr_FR"}, {"LANG", "ko_KR"}}}.Detect()),
              SystemLanguage::French);
    // An empty value counts as not set, so the search goes on to LANG.
    EXPECT_EQ((Env{{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "ko_KR"}}}.Detect()),
              SystemLanguage::Korean);
    // A set variable decides even when it names no language we know.
    EXPECT_EQ((Env{{{"LC_ALL", "C"}, {"LANG", "ko_KR"}}}.Detect()), SystemLanguage::Unknown);
    // Only these three count: LC_CTYPE is about characters, not messages.
    EXPECT_EQ((Env{{{"LC_CTYPE", "ja_JP"}}}.Detect()), SystemLanguage::Unknown);
}

}  // namespace
}  // namespace platform
