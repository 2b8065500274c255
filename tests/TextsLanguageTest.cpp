#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "Language.h"
#include "UiLanguage.h"

namespace {

std::string Shown(std::optional<TLanguage> language) {
  return language ? std::string(LanguageCode(*language)) : "none";
}

} // namespace

TEST(Language, CodesAreExactlyTheThree) {
  for (const TLanguage language : kLanguages)
    EXPECT_EQ(LanguageOfCode(LanguageCode(language)), language);
  EXPECT_EQ(LanguageCode(TLanguage::Czech), "cs");
  EXPECT_EQ(LanguageCode(TLanguage::Polish), "pl");
  EXPECT_EQ(LanguageCode(TLanguage::English), "en");
  for (const char *bad : {"", "CS", "cz", "pl_PL", "en-GB", "de", "cs ", "qps"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(LanguageOfCode(bad), std::nullopt);
  }
}

TEST(Language, LocaleNamesNameALanguageByTheirLanguagePart) {
  struct TCase {
    const char *Locale;
    std::optional<TLanguage> Language;
  };
  const TCase cases[] = {
      {"pl_PL.UTF-8", TLanguage::Polish}, {"en", TLanguage::English},
      {"cs_CZ", TLanguage::Czech},        {"en_GB.ISO-8859-1@euro", TLanguage::English},
      {"pl-PL", TLanguage::Polish},       {"EN-us", TLanguage::English},
      {"cs@latin", TLanguage::Czech},     {"C", std::nullopt},
      {"C.UTF-8", std::nullopt},          {"POSIX", std::nullopt},
      {"de_DE.UTF-8", std::nullopt},      {"sk_SK", std::nullopt},
      {"english", std::nullopt},          {"", std::nullopt},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Locale);
    EXPECT_EQ(Shown(LanguageOfLocale(c.Locale)), Shown(c.Language));
  }
}

TEST(Language, EnvironmentNamesTheLanguage) {
  using TVariables = std::map<std::string, std::string>;
  struct TCase {
    TVariables Variables;
    std::optional<TLanguage> Language;
  };
  const TCase cases[] = {
      {{}, std::nullopt},
      {{{"LANG", "pl_PL.UTF-8"}}, TLanguage::Polish},
      {{{"LANG", "C"}}, std::nullopt},
      {{{"LANG", "POSIX"}}, std::nullopt},
      {{{"LC_MESSAGES", "en_US.UTF-8"}, {"LANG", "pl_PL.UTF-8"}}, TLanguage::English},
      {{{"LC_ALL", "cs_CZ.UTF-8"}, {"LC_MESSAGES", "en_US"}, {"LANG", "pl_PL"}}, TLanguage::Czech},
      // The messages locale is the first set; a German one names none of ours.
      {{{"LC_ALL", "de_DE.UTF-8"}, {"LANG", "pl_PL.UTF-8"}}, std::nullopt},
      {{{"LC_ALL", "C"}, {"LANG", "en_US.UTF-8"}}, std::nullopt},
      {{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "en"}}, TLanguage::English},
      // LANGUAGE's list comes first, its first of the three wins.
      {{{"LANGUAGE", "de:pl:en"}, {"LANG", "cs_CZ.UTF-8"}}, TLanguage::Polish},
      {{{"LANGUAGE", "en_GB:cs"}, {"LC_ALL", "C"}}, TLanguage::English},
      {{{"LANGUAGE", "de:fr"}, {"LANG", "pl_PL.UTF-8"}}, TLanguage::Polish},
      {{{"LANGUAGE", "::"}, {"LANG", "en_US.UTF-8"}}, TLanguage::English},
      {{{"LANGUAGE", ""}, {"LANG", "C"}}, std::nullopt},
  };
  for (const TCase &c : cases) {
    std::string trace;
    for (const auto &[name, value] : c.Variables)
      trace += name + "=" + value + " ";
    SCOPED_TRACE(trace);
    const auto environment = [&](const char *name) -> const char * {
      const auto found = c.Variables.find(name);
      return found == c.Variables.end() ? nullptr : found->second.c_str();
    };
    EXPECT_EQ(Shown(LanguageOfEnvironment(environment)), Shown(c.Language));
  }
}

#ifdef _WIN32

// Windows names the user's interface language, whatever the environment says.
TEST(Language, WindowsNamesTheInterfaceLanguage) {
  const std::string locale = UserInterfaceLocale();
  EXPECT_GE(locale.size(), 2u);
  EXPECT_EQ(locale.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ-"),
            std::string::npos)
      << locale;
  EXPECT_EQ(UserLanguage(), LanguageOfLocale(locale).value_or(TLanguage::Czech));
}

#else

TEST(Language, UserLanguageIsTheEnvironmentsOrCzech) {
  EXPECT_EQ(UserInterfaceLocale(), "");
  const char *names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
  std::map<std::string, std::optional<std::string>> saved;
  for (const char *name : names) {
    const char *value = std::getenv(name);
    saved[name] = value ? std::optional<std::string>(value) : std::nullopt;
    unsetenv(name);
  }
  EXPECT_EQ(UserLanguage(), TLanguage::Czech);
  setenv("LANG", "en_US.UTF-8", 1);
  EXPECT_EQ(UserLanguage(), TLanguage::English);
  setenv("LANGUAGE", "pl", 1);
  EXPECT_EQ(UserLanguage(), TLanguage::Polish);
  setenv("LANGUAGE", "", 1);
  setenv("LC_ALL", "POSIX", 1);
  EXPECT_EQ(UserLanguage(), TLanguage::Czech);
  for (const auto &[name, value] : saved) {
    if (value)
      setenv(name.c_str(), value->c_str(), 1);
    else
      unsetenv(name.c_str());
  }
}

#endif
