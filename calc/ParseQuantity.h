#pragma once

#include <string_view>

// Reads a quantity typed by the user: a whole number ("12"), a decimal with a
// point or a comma ("1.5", "1,5", ".5"), a simple fraction ("1/2") or a mixed
// number ("1 1/2"), with blanks around it. A text of blanks alone reads as 0.
// ok tells whether the text is valid; value is written only when it is.
void ParseQuantity(std::string_view text, double &value, bool &ok);
