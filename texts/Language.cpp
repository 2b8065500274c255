#include "Language.h"

#include <cstdlib>

#include "UiLanguage.h"

namespace {

constexpr std::string_view kCodes[] = {"cs", "pl", "en"};

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

} // namespace

std::string_view LanguageCode(TLanguage language) {
  return kCodes[static_cast<std::size_t>(language)];
}

std::optional<TLanguage> LanguageOfCode(std::string_view code) {
  for (const TLanguage language : kLanguages)
    if (LanguageCode(language) == code)
      return language;
  return std::nullopt;
}

std::optional<TLanguage> LanguageOfLocale(std::string_view locale) {
  std::string language;
  for (const char c : locale.substr(0, locale.find_first_of("_-.@")))
    language += Lower(c);
  return LanguageOfCode(language);
}

std::optional<TLanguage> LanguageOfEnvironment(const TEnvironment &environment) {
  if (const char *list = environment("LANGUAGE")) {
    for (std::string_view rest = list; !rest.empty();) {
      const std::size_t colon = rest.find(':');
      if (const auto language = LanguageOfLocale(rest.substr(0, colon)))
        return language;
      rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
  }
  for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char *locale = environment(name); locale && *locale)
      return LanguageOfLocale(locale);
  return std::nullopt;
}

TLanguage UserLanguage() {
  const std::string windowsLocale = UserInterfaceLocale();
  const std::optional<TLanguage> language =
      windowsLocale.empty()
          ? LanguageOfEnvironment([](const char *name) { return std::getenv(name); })
          : LanguageOfLocale(windowsLocale);
  return language.value_or(TLanguage::Czech);
}
