#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "Texts.h"

// Which language a person reads: chosen by the user or read from the
// environment, whether or not its locale is installed.

// The languages a person may choose, in the order a menu offers them.
inline constexpr TLanguage kLanguages[] = {TLanguage::Czech, TLanguage::Polish, TLanguage::English};

// The language's code as --lang, the settings and a PDF's /Lang (BCP 47)
// write it: "cs", "pl", "en".
std::string_view LanguageCode(TLanguage language);
// The language of one of those codes, exactly as written (what --lang
// takes), or nothing: a caller refuses any other value.
std::optional<TLanguage> LanguageOfCode(std::string_view code);

// The language a locale's name names by its language part ("pl_PL.UTF-8",
// "en", "cs-CZ"), or nothing ("C", "POSIX", another language).
std::optional<TLanguage> LanguageOfLocale(std::string_view locale);

// An environment variable's value, or null where it is not set.
using TEnvironment = std::function<const char *(const char *name)>;

// The first of the three that LANGUAGE's colon-separated list names, else
// the one the messages locale names: the first set of LC_ALL, LC_MESSAGES
// and LANG, as every program reads it; nothing when they name none.
std::optional<TLanguage> LanguageOfEnvironment(const TEnvironment &environment);

// The user's language: on Windows their interface language, elsewhere the
// process's environment's; Czech where that is none of the three.
TLanguage UserLanguage();
