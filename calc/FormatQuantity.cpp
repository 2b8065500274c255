#include "FormatQuantity.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <utility>

namespace {

// 10^n by repeated multiplication; exact up to 10^27 in extended precision,
// within a few units of its last place far beyond.
long double PowerOfTen(int n) {
  long double power = 1;
  for (int i = 0; i < n; ++i)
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

void AppendMagnitudeTail(std::string &text, int g) {
  static const std::pair<int, const char *> kWords[] = {
      {12, " bln"}, {9, " mld"}, {6, " mln"}, {3, " tys"}, {0, ""}};
  for (const auto &[power, word] : kWords)
    if (g >= power) {
      text.append(g - power, '0');
      text.append(word);
      return;
    }
}

std::string FormatPositive(double x) {
  const int k = ScaleUpCount(x);
  const int m = ScaleDownCount(x);
  // An exact half is dropped: the bias is 0.4999, not 0.5.
  const long double scaled = static_cast<long double>(x) * PowerOfTen(k) / PowerOfTen(m) + 0.4999L;
  char digits[24];
  const int length = static_cast<int>(
      std::to_chars(digits, std::end(digits), static_cast<std::int64_t>(scaled)).ptr - digits);

  std::string text;
  int decimals = k;
  if (decimals >= length) {
    text = "0.";
    text.append(decimals - length, '0');
    decimals = length;
  }
  text.append(digits, length - decimals);
  if (k != 0 && k < length)
    text += '.';
  text.append(digits + length - decimals, decimals);

  if (decimals != 0) {
    // At most decimals + 1 characters go, so the integer digits stay.
    for (int removed = 0; removed <= decimals && (text.back() == '0' || text.back() == '.');
         ++removed)
      text.pop_back();
  }
  AppendMagnitudeTail(text, m);
  return text;
}

} // namespace

std::string FormatQuantity(double x) {
  if (std::isnan(x))
    return "nan";
  if (std::isinf(x))
    return x > 0 ? "inf" : "-inf";
  if (x == 0)
    return "0";
  if (x < 0)
    return std::string("-").append(FormatPositive(-x));
  return FormatPositive(x);
}
