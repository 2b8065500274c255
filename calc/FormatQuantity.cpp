#include "FormatQuantity.h"

#include <cmath>
#include <cstdint>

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
  for (double copy = x; copy < 1000; copy *= 10)
    ++k;
  return k;
}

// Divisions by 10 that bring x below 10000.
int ScaleDownCount(double x) {
  int m = 0;
  for (double copy = x; copy >= 10000; copy /= 10)
    ++m;
  return m;
}

std::string MagnitudeTail(int g) {
  if (g >= 12)
    return std::string(g - 12, '0') + " bln";
  if (g >= 9)
    return std::string(g - 9, '0') + " mld";
  if (g >= 6)
    return std::string(g - 6, '0') + " mln";
  if (g >= 3)
    return std::string(g - 3, '0') + " tys";
  return std::string(g, '0');
}

std::string FormatPositive(double x) {
  const int k = ScaleUpCount(x);
  const int m = ScaleDownCount(x);
  // An exact half is dropped: the bias is 0.4999, not 0.5.
  const long double scaled = static_cast<long double>(x) * PowerOfTen(k) / PowerOfTen(m) + 0.4999L;
  const std::string digits = std::to_string(static_cast<std::int64_t>(scaled));
  const int length = static_cast<int>(digits.size());

  std::string text;
  int decimals = k;
  if (decimals >= length) {
    text = "0." + std::string(decimals - length, '0');
    decimals = length;
  }
  text += digits.substr(0, length - decimals);
  if (k != 0 && k < length)
    text += '.';
  text += digits.substr(length - decimals);

  if (decimals != 0) {
    // At most decimals + 1 characters go, so the integer digits stay.
    for (int removed = 0; removed <= decimals && (text.back() == '0' || text.back() == '.'); ++removed)
      text.pop_back();
  }
  return text + MagnitudeTail(m);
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
    return "-" + FormatPositive(-x);
  return FormatPositive(x);
}
