#pragma once

#include "Texts.h"

// For tests only, never offered to a person: a pseudo-language whose every
// text is the Czech one bracketed and accented ("Uložit" reads "[Ůlóžíť]"),
// so that a test rendering a window or a sheet finds each text that did not
// pass the catalogue. Placeholders stay as they are.
const TTexts &PseudoTexts();
void SetUiPseudoLanguage();

// A text as the pseudo-language shows it.
std::string_view Disguised(std::string_view text);
