#include "ShortestDecimal.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

__extension__ using TUint128 = unsigned __int128;

// x = m * 2^-q with a 53-bit m. From q = 0 (x below 2^53) to q = 69 (x from
// 2^-17 on), the scaled bounds below stay within 128 bits.
constexpr int kMaxShift = 69;
constexpr int kFractionBits = 52;
constexpr std::uint64_t kHiddenBit = std::uint64_t(1) << kFractionBits;

constexpr int kMaxPlaces = 21;
constexpr auto kPowersOfTen = [] {
  std::array<TUint128, kMaxPlaces + 1> powers{1};
  for (int i = 1; i <= kMaxPlaces; ++i)
    powers[i] = powers[i - 1] * 10;
  return powers;
}();

// For each q: the fewest decimal places t for which 10^-t is below 3/4 of
// 2^-q, the narrowest rounding interval of a double m * 2^-q. Any such
// interval then holds at least one multiple of 10^-t.
constexpr auto kPlaces = [] {
  std::array<int, kMaxShift + 1> places{};
  for (int q = 0; q <= kMaxShift; ++q)
    while (3 * kPowersOfTen[places[q]] <= 4 * (TUint128(1) << q))
      ++places[q];
  return places;
}();
static_assert(kPlaces[kMaxShift] <= kMaxPlaces);

// The ends of a rounding interval are odd multiples of 2^-(q+1) or, below
// a power of two, of 2^-(q+2); such an end is a whole number of units
// 10^-t only when t > q. No q from 1 on comes to that, so an end is never a
// candidate, and whether it belongs to the interval (it does when m is even,
// as ties round to even) never matters.
constexpr bool EndsAreNeverWholeUnits() {
  for (int q = 1; q <= kMaxShift; ++q)
    if (kPlaces[q] > q)
      return false;
  return true;
}
static_assert(EndsAreNeverWholeUnits());

// The decimal of an integer below 2^53: itself. Its rounding interval
// reaches at most 1/2 to either side. In n's decade the decimals with as few
// digits are multiples of n's last unit, 1 or more apart; below the decade,
// when n is a power of ten, they are 10^-1 of n or more away; above it none
// is within 1/2. So no other decimal with as few digits rounds to n.
TDecimal IntegerDecimal(std::uint64_t n) {
  TDecimal decimal{n, 0};
  while (decimal.Digits % 10 == 0) {
    decimal.Digits /= 10;
    ++decimal.Exponent;
  }
  return decimal;
}

// A value scaled by 10^t * 2^(q+2): an exact integer whose whole part
// counts units of 10^-t. As t is the fewest places, 10^t is at most 40/3 of
// 2^q, so x * 10^t and the ends stay below 2^57 and their whole parts fit
// 64 bits; 4m * 10^t stays below 2^55 * 10^21 < 2^125.
struct TScaled {
  TUint128 Value;
  int Shift; // q + 2

  std::uint64_t Whole() const { return static_cast<std::uint64_t>(Value >> Shift); }
  TUint128 Fraction() const { return Value & ((TUint128(1) << Shift) - 1); }
};

// Whether x rounds up from the multiple `below` of power units to the next:
// when it lies above the half between them, or at the half with `below` odd.
bool RoundsUp(const TScaled &x, std::uint64_t below, std::uint64_t power) {
  const TUint128 fraction = x.Fraction();
  const TUint128 half = TUint128(1) << (x.Shift - 1);
  if (power == 1)
    return fraction > half || (fraction == half && below % 2 == 1);
  const std::uint64_t remainder = x.Whole() - below * power;
  if (2 * remainder != power)
    return 2 * remainder > power;
  return fraction != 0 || below % 2 == 1;
}

// The decimal of m * 2^-q (q from 1 on) that is not an integer.
TDecimal FractionDecimal(std::uint64_t m, int q, bool narrowBelow) {
  // The reals that round to x: up to half the gap to each neighbour, the
  // gap below being half as wide at a power of two.
  const int t = kPlaces[q];
  const TUint128 unit = kPowersOfTen[t];
  const TScaled x{TUint128(4 * m) * unit, q + 2};
  const TScaled upper{x.Value + 2 * unit, q + 2};
  const TScaled lower{x.Value - (narrowBelow ? 1 : 2) * unit, q + 2};
  // The least and the greatest whole number of units within; the ends are
  // never whole units.
  const std::uint64_t least = lower.Whole() + 1;
  const std::uint64_t greatest = upper.Whole();

  // Fewer digits while a multiple of the next power of ten lies within;
  // least is 1 at least, so this ends. top and below are greatest and x in
  // whole multiples of power.
  // The multiples of the power reached are the shortest decimals within.
  // Two of them with different digit counts would have a power of ten
  // between them, a multiple of power * 10. A decimal within whose last
  // digit is lower has more digits than they, unless a power of ten lies
  // between it and them: a multiple of power * 10 again, or power itself
  // with one digit and a one-digit decimal below it, a tenth of x or more
  // apart, where a rounding interval spans 2^-52 of x at most.
  std::uint64_t power = 1, top = greatest, below = x.Whole();
  int dropped = 0;
  // Four digits at once while a multiple of power * 10^4 lies within, as
  // then four steps of one would all be taken; a short decimal drops a dozen.
  // power * 10^4 overflows only where top / 10^4 is 0.
  while ((top / 10000) * (power * 10000) >= least) {
    top /= 10000;
    below /= 10000;
    power *= 10000;
    dropped += 4;
  }
  while ((top / 10) * (power * 10) >= least) {
    top /= 10;
    below /= 10;
    power *= 10;
    ++dropped;
  }
  // Of these the nearest to x, a tie going to the even one, as
  // std::to_chars chooses: below or below + 1 multiples of power, whichever
  // lies within when only one does. None of power * 10 is within, so its
  // digits end in no zero.
  std::uint64_t digits = below + (RoundsUp(x, below, power) ? 1 : 0);
  if (digits * power > greatest)
    digits = below;
  else if (digits * power < least)
    digits = below + 1;
  return {digits, dropped - t};
}

// "00" to "99", so that digits are written two at a time.
constexpr auto kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// Writes the last two digits of n just before at and drops them from n.
char *PutLastPair(char *at, std::uint64_t &n) {
  std::memcpy(at -= 2, &kDigitPairs[2 * (n % 100)], 2);
  n /= 100;
  return at;
}

// Writes the digits of n so that they end just before end; returns where
// they begin.
char *PutDigitsBefore(char *end, std::uint64_t n) {
  while (n >= 100)
    end = PutLastPair(end, n);
  if (n >= 10)
    return PutLastPair(end, n);
  *--end = static_cast<char>('0' + n);
  return end;
}

int DigitCount(std::uint64_t n) {
  int count = 1;
  for (; n >= 100; n /= 100)
    count += 2;
  return n >= 10 ? count + 1 : count;
}

// The digits of n with a point before the last `decimals` of them, written
// from the end back; returns the end.
char *PutWithPoint(char *at, std::uint64_t n, int length, int decimals) {
  char *const end = at + length + 1;
  char *p = end;
  for (; decimals >= 2; decimals -= 2)
    p = PutLastPair(p, n);
  if (decimals == 1) {
    *--p = static_cast<char>('0' + n % 10);
    n /= 10;
  }
  *--p = '.';
  PutDigitsBefore(p, n);
  return end;
}

// d.ddde+XX: the exponent with two digits at least.
char *PutScientific(char *at, std::uint64_t n, int length, int exponent) {
  if (length > 1) {
    at = PutWithPoint(at, n, length, length - 1);
  } else {
    *at++ = static_cast<char>('0' + n);
  }
  *at++ = 'e';
  *at++ = exponent < 0 ? '-' : '+';
  auto magnitude = static_cast<std::uint64_t>(exponent < 0 ? -exponent : exponent);
  char *const end = at + (magnitude < 100 ? 2 : 3);
  PutDigitsBefore(end, magnitude);
  if (magnitude < 10)
    *at = '0';
  return end;
}

} // namespace

bool FindShortestDecimal(double x, TDecimal &decimal) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &x, sizeof bits);
  // The sign bit is part of the exponent here, so that negatives fall out.
  const int exponent = static_cast<int>(bits >> kFractionBits);
  const int q = 1075 - exponent;
  if (exponent == 0 || q < 0 || q > kMaxShift)
    return false;
  const std::uint64_t fraction = bits & (kHiddenBit - 1);
  const std::uint64_t m = fraction | kHiddenBit;
  if (q <= kFractionBits && (m & ((std::uint64_t(1) << q) - 1)) == 0)
    decimal = IntegerDecimal(m >> q);
  else
    decimal = FractionDecimal(m, q, fraction == 0);
  return true;
}

char *PutDecimal(char *at, TDecimal decimal) {
  const std::uint64_t n = decimal.Digits;
  const int length = DigitCount(n);
  const int exponent = decimal.Exponent;
  // Fixed notation as long as it is no longer than scientific notation,
  // which needs a point after the first of several digits and "e+XX".
  const int lowest = length == 1 ? -3 : -(length + 3);
  const int highest = length == 1 ? 4 : 5;
  if (exponent < lowest || exponent > highest)
    return PutScientific(at, n, length, exponent + length - 1);
  if (exponent >= 0) {
    PutDigitsBefore(at + length, n);
    return std::fill_n(at + length, exponent, '0');
  }
  const int point = length + exponent; // digits before the point
  if (point > 0)
    return PutWithPoint(at, n, length, -exponent);
  *at++ = '0';
  *at++ = '.';
  at = std::fill_n(at, -point, '0');
  PutDigitsBefore(at + length, n);
  return at + length;
}
