#pragma once

#include <string>
#include <string_view>

// A run's numbers as text: read as the calculator's boxes read them, and
// written so that they read back as the same double.

// The text without the blanks around it.
std::string_view TrimBlanks(std::string_view text);

// Reads a number as the calculator's boxes read it (ParseQuantity), so that
// "1.5" gives the very double the Q box gives; a text that it does not take
// but that is a decimal number (a sign, an exponent, a decimal comma) is read
// correctly rounded. Blanks around it do not count; infinities and NaN are no
// numbers; -0 reads as 0. Returns false, value untouched, for no number.
bool ReadRunNumber(std::string_view text, double &value);

// A text that ReadRunNumber reads back as exactly this value: the shortest
// one, in plain decimals where that is not unwieldy.
std::string RunNumberText(double value);
