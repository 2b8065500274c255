#pragma once

#include <string>

// The locale name of the user's interface language on Windows ("pl-PL");
// empty on other systems, where the environment's locale variables name it.
std::string UserInterfaceLocale();
