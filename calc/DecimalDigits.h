#pragma once

#include <array>
#include <cstdint>
#include <cstring>

// Decimal digits of unsigned integers, written from their end back, two at
// a time, where the text will stay: a text assembled elsewhere and copied in
// wider pieces makes the processor wait for its byte stores to land.

namespace DecimalDigits {

// "00" to "99".
inline constexpr auto kPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// Writes the last two digits of n just before at and drops them from n.
inline char *PutLastPair(char *at, std::uint64_t &n) {
  std::memcpy(at -= 2, &kPairs[2 * (n % 100)], 2);
  n /= 100;
  return at;
}

} // namespace DecimalDigits

inline int DigitCount(std::uint64_t n) {
  int count = 1;
  for (; n >= 100; n /= 100)
    count += 2;
  return n >= 10 ? count + 1 : count;
}

// Writes the digits of n so that they end just before end; returns where
// they begin.
inline char *PutDigitsBefore(char *end, std::uint64_t n) {
  while (n >= 100)
    end = DecimalDigits::PutLastPair(end, n);
  if (n >= 10)
    return DecimalDigits::PutLastPair(end, n);
  *--end = static_cast<char>('0' + n);
  return end;
}

// Writes the `length` digits of n with a point before the last `decimals`
// of them (1 to length - 1); returns the end.
inline char *PutDigitsWithPoint(char *at, std::uint64_t n, int length, int decimals) {
  char *const end = at + length + 1;
  char *p = end;
  for (; decimals >= 2; decimals -= 2)
    p = DecimalDigits::PutLastPair(p, n);
  if (decimals == 1) {
    *--p = static_cast<char>('0' + n % 10);
    n /= 10;
  }
  *--p = '.';
  PutDigitsBefore(p, n);
  return end;
}
