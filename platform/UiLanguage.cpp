#include "UiLanguage.h"

#ifdef _WIN32
#include <windows.h>

std::string UserInterfaceLocale() {
  wchar_t name[LOCALE_NAME_MAX_LENGTH];
  if (LCIDToLocaleName(MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT), name,
                       LOCALE_NAME_MAX_LENGTH, 0) == 0)
    return {};
  // Locale names are ASCII.
  std::string locale;
  for (const wchar_t *c = name; *c; ++c)
    locale += static_cast<char>(*c);
  return locale;
}

#else

std::string UserInterfaceLocale() { return {}; }

#endif
