#include "FormatQuantity.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <utility>

#include "ExtendedPrecision.h"

namespace {

// 10^n as repeated multiplication gives it: exact up to 10^27 in extended
// precision, within a few units of its last place far beyond.
constexpr int kExactPowers = 28;
constexpr std::array<long double, kExactPowers> kPowersOfTen = [] {
  std::array<long double, kExactPowers> powers{1};
  for (int i = 1; i < kExactPowers; ++i)
    powers[i] = powers[i - 1] * 10;
  return powers;
}();

long double PowerOfTen(int n) {
  if (n < kExactPowers)
    return kPowersOfTen[n];
  long double power = kPowersOfTen.back();
  for (int i = kExactPowers - 1; i < n; ++i)
    power *= 10;
  return power;
}

// Multiplications by 10 that bring x to 1000 or more.
int ScaleUpCount(double x) {
  int k = 0;
  while (x < 1000) {
    x *= 10;
    ++k;
  }
  return k;
}

// Divisions by 10 that bring x below 10000.
int ScaleDownCount(double x) {
  int m = 0;
  while (x >= 10000) {
    x /= 10;
    ++m;
  }
  return m;
}

// The integer part of a positive value below 2^53. Truncating a long double
// directly makes the x87 unit switch its rounding mode twice, which is slow;
// the value rounded to a double truncates with SSE, and is one too large
// only when that rounding carried it up to an integer.
std::int64_t IntegerPart(long double x) {
  auto part = static_cast<std::int64_t>(static_cast<double>(x));
  if (static_cast<long double>(part) > x)
    --part;
  return part;
}

// The largest text, that of the smallest subnormal, has 329 characters.
constexpr int kMaxText = 400;

// Appends the zeros of the dropped digits, the whole threes of them as a word.
char *AppendMagnitudeTail(char *out, int g) {
  static const std::pair<int, std::string_view> kWords[] = {
      {12, " bln"}, {9, " mld"}, {6, " mln"}, {3, " tys"}, {0, ""}};
  for (const auto &[power, word] : kWords)
    if (g >= power) {
      out = std::fill_n(out, g - power, '0');
      return std::copy(word.begin(), word.end(), out);
    }
  return out;
}

void AppendPositive(std::string &text, double x) {
  const int k = ScaleUpCount(x);
  const int m = ScaleDownCount(x);
  // An exact half is dropped: the bias is 0.4999, not 0.5.
  const long double scaled = static_cast<long double>(x) * PowerOfTen(k) / PowerOfTen(m) + 0.4999L;
  char digits[24];
  const int length =
      static_cast<int>(std::to_chars(digits, std::end(digits), IntegerPart(scaled)).ptr - digits);

  char buffer[kMaxText];
  char *out = buffer;
  int decimals = k;
  if (decimals >= length) {
    out = std::fill_n(std::copy_n("0.", 2, out), decimals - length, '0');
    decimals = length;
  }
  out = std::copy_n(digits, length - decimals, out);
  if (k != 0 && k < length)
    *out++ = '.';
  out = std::copy_n(digits + length - decimals, decimals, out);

  if (decimals != 0) {
    // At most decimals + 1 characters go, so the integer digits stay.
    for (int removed = 0; removed <= decimals && (out[-1] == '0' || out[-1] == '.'); ++removed)
      --out;
  }
  out = AppendMagnitudeTail(out, m);
  text.append(buffer, out);
}

} // namespace

void AppendQuantity(std::string &text, double x) {
  const TExtendedPrecision precision;
  if (std::isnan(x))
    text += "nan";
  else if (std::isinf(x))
    text += x > 0 ? "inf" : "-inf";
  else if (x == 0)
    text += '0';
  else if (x < 0)
    AppendPositive(text += '-', -x);
  else
    AppendPositive(text, x);
}

std::string FormatQuantity(double x) {
  std::string text;
  AppendQuantity(text, x);
  return text;
}
