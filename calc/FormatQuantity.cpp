#include "FormatQuantity.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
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

// Appends the zeros of the dropped digits, the whole threes of them as a word.
char *PutMagnitudeTail(char *out, int g) {
  static const std::pair<int, std::string_view> kWords[] = {
      {12, " bln"}, {9, " mld"}, {6, " mln"}, {3, " tys"}, {0, ""}};
  for (const auto &[power, word] : kWords)
    if (g >= power) {
      out = std::fill_n(out, g - power, '0');
      return std::copy(word.begin(), word.end(), out);
    }
  return out;
}

// The digits of n < 10^8 as characters packed into one word, the first in
// the lowest byte, which is the first in memory; length gets their number. N always
// has four or five digits: x scaled to 1000 up to 10000 by powers of ten.
static_assert(std::endian::native == std::endian::little);
std::uint64_t PackedDigits(std::uint64_t n, int &length) {
  std::uint64_t packed = 0;
  length = 0;
  do {
    packed = packed << 8 | static_cast<std::uint64_t>('0' + n % 10);
    n /= 10;
    ++length;
  } while (n != 0);
  return packed;
}

// Stores all eight bytes of packed digits; the caller counts those that
// matter. Held in a register, the digits need no reading back, which would
// wait for their stores to land.
void PutEight(char *out, std::uint64_t packed) { std::memcpy(out, &packed, 8); }

char *Put(char *out, std::string_view text) { return std::copy(text.begin(), text.end(), out); }

// N, the integer part of x * 10^k / 10^m + 0.4999 with one of k, m zero,
// each step in extended precision. Multiplying or dividing by 10^0 = 1 is
// exact, so only the other step is taken. An exact half is dropped: the
// bias is 0.4999, not 0.5.
std::int64_t ExtendedDigitValue(double x, int k, int m) {
  long double scaled = x;
  if (k != 0)
    scaled *= PowerOfTen(k);
  else if (m != 0)
    scaled /= PowerOfTen(m);
  return IntegerPart(scaled + 0.4999L);
}

// Powers of ten that are exact doubles.
constexpr int kExactDoublePowers = 23;
constexpr auto kDoublePowersOfTen = [] {
  std::array<double, kExactDoublePowers> powers{1};
  for (int i = 1; i < kExactDoublePowers; ++i)
    powers[i] = powers[i - 1] * 10;
  return powers;
}();

// N in double arithmetic, which is quicker than moving values through the
// x87 unit, where it is certainly the N of the extended steps; false
// elsewhere. With k and m below 23 the power of ten is an exact double, and
// the scaled value S = x * 10^k / 10^m lies from just below 1000 to just
// above 10000 (the counts stop there by rounded steps), so S + 0.4999 lies
// from 1000 to below 2^14. Each double step rounds by at most half a unit
// of its last place: 2^-40 for the scaled value and for the sum, 2^-55 for
// the bias as a double, together within 2^-39 + 2^-55 of the exact
// S + 0.4999. The extended steps, with 64-bit significands, stay within
// 2^-50 + 2^-66 of it. The two sums thus lie less than 2^-38 apart, and
// their integer parts agree unless the double sum lies within 2^-38 of an
// integer. Sums within the margin, 1e-9 (about 2^-30) of an integer, are
// left to the extended steps. The fraction is exact, the sum being 1000 or
// more.
static_assert(FLT_EVAL_METHOD == 0, "double arithmetic must round to 53 bits at each step");
bool QuickDigitValue(double x, int k, int m, std::int64_t &n) {
  if (k >= kExactDoublePowers || m >= kExactDoublePowers)
    return false;
  const double scaled = m != 0 ? x / kDoublePowersOfTen[m] : x * kDoublePowersOfTen[k];
  const double sum = scaled + 0.4999;
  const auto whole = static_cast<std::int64_t>(sum);
  const double fraction = sum - static_cast<double>(whole);
  constexpr double kMargin = 1e-9;
  if (fraction < kMargin || fraction > 1 - kMargin)
    return false;
  n = whole;
  return true;
}

char *PutPositive(char *out, double x) {
  const int k = ScaleUpCount(x);
  const int m = ScaleDownCount(x);
  std::int64_t n = 0;
  if (!QuickDigitValue(x, k, m, n))
    n = ExtendedDigitValue(x, k, m);
  int length = 0;
  const std::uint64_t digits = PackedDigits(static_cast<std::uint64_t>(n), length);

  int decimals = k;
  if (decimals >= length) {
    *out++ = '0';
    *out++ = '.';
    out = std::fill_n(out, decimals - length, '0');
    decimals = length;
  }
  // The integer digits, the point, the decimals; the stores may run over
  // into room that the next write or the caller's buffer covers.
  PutEight(out, digits);
  out += length - decimals;
  if (k != 0 && decimals < length) {
    *out++ = '.';
    PutEight(out, digits >> 8 * (length - decimals));
  }
  out += decimals;

  if (decimals != 0) {
    // At most decimals + 1 characters go, so the integer digits stay.
    for (int removed = 0; removed <= decimals && (out[-1] == '0' || out[-1] == '.'); ++removed)
      --out;
  }
  return m != 0 ? PutMagnitudeTail(out, m) : out;
}

} // namespace

char *PutQuantity(char *at, double x) {
  const TExtendedPrecision precision;
  if (std::isnan(x))
    return Put(at, "nan");
  if (std::isinf(x))
    return Put(at, x > 0 ? "inf" : "-inf");
  if (x == 0)
    return Put(at, "0");
  if (x < 0) {
    *at++ = '-';
    x = -x;
  }
  return PutPositive(at, x);
}

void AppendQuantity(std::string &text, double x) {
  char buffer[kMaxQuantityText];
  text.append(buffer, PutQuantity(buffer, x));
}

std::string FormatQuantity(double x) {
  char buffer[kMaxQuantityText];
  return {buffer, PutQuantity(buffer, x)};
}
