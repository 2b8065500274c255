#pragma once

#include <cstdint>

// The shortest decimal that reads back as a given double, found with exact
// integer arithmetic for the doubles a calculation shows. The standard
// library's std::to_chars finds the same decimal by a general method that
// costs several times as much; PutShortest (JsonText.h) uses this one where
// it serves and std::to_chars elsewhere, and a test holds the two to the
// same texts.

// A decimal Digits * 10^Exponent; Digits ends in no zero.
struct TDecimal {
  std::uint64_t Digits = 0;
  int Exponent = 0;
};

// For x from 2^-17 up to below 2^53: the decimal with the fewest digits
// among those that round to x, and of these the nearest to x, a tie going
// to the even last digit. Returns false, and leaves decimal as it was, for
// any other x (zero, negative, smaller or larger, not finite).
bool FindShortestDecimal(double x, TDecimal &decimal);

// The most characters that PutDecimal writes.
constexpr int kMaxDecimalText = 28;

// Writes the decimal as std::to_chars writes a double without a format: in
// fixed notation unless scientific notation ("1e+05", "1.5e-06") is
// shorter; returns the end.
char *PutDecimal(char *at, TDecimal decimal);
