#pragma once

#include <string>

// The display text of a quantity: four significant digits in plain decimal
// notation with "." as the separator and no trailing fraction zeros; from
// 10000 up the dropped digits show as zeros, each whole three of them as a
// magnitude word: " tys" (10^3), " mln" (10^6), " mld" (10^9), " bln" (10^12).
// Zero gives "0"; negative, infinite and NaN arguments get a plain text.
std::string FormatQuantity(double x);

// FormatQuantity's text appended to text, for callers that build a label.
void AppendQuantity(std::string &text, double x);

// The most characters that PutQuantity writes, with room to spare: the
// longest text, that of the smallest subnormal, has 329.
constexpr int kMaxQuantityText = 400;

// FormatQuantity's text written at at, which has room for kMaxQuantityText
// characters; returns its end. For callers that build a label in place.
char *PutQuantity(char *at, double x);
