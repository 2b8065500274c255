// The shortest texts of doubles: pipecalc's own quick way must write what
// std::to_chars writes, on millions of values and on every kind of edge.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "JsonText.h"
#include "ShortestDecimal.h"

namespace {

std::string LibraryText(double x) {
  char text[64];
  return {text, std::to_chars(text, text + sizeof text, x).ptr};
}

std::string OwnText(double x) {
  char text[kShortestBound];
  return {text, PutShortest(text, x)};
}

double FromBits(std::uint64_t bits) {
  double x;
  std::memcpy(&x, &bits, sizeof x);
  return x;
}

// x and its `count` neighbours on either side.
void AddAround(std::vector<double> &values, double x, int count) {
  for (int i = 0; i < count; ++i)
    x = std::nextafter(x, 0.0);
  for (int i = 0; i <= 2 * count; ++i, x = std::nextafter(x, HUGE_VAL))
    values.push_back(x);
}

std::vector<double> EdgeValues() {
  std::vector<double> values;
  // Powers of two, where the gap below is half the gap above, over and
  // beyond the range of the quick way; powers of ten, where the texts get
  // short and the layout changes.
  for (int e = -30; e <= 60; ++e)
    AddAround(values, std::ldexp(1.0, e), 40);
  for (int e = -10; e <= 22; ++e)
    AddAround(values, std::pow(10.0, e), 40);
  // Halves and integers of every size, up to and past 2^53.
  for (double x : {0.5, 1.5, 2.5, 1e5, 1.2e5, 123456.5, 4503599627370495.5, 9007199254740991.0,
                   9007199254740992.0, 1e15, 1e16, 1.5e16})
    AddAround(values, x, 40);
  // Quarters from 2^50 on: every other one lies halfway between two shortest
  // decimals and must take the even one (…624.25 gives …624.2).
  AddAround(values, 1125899906842624.25, 40);
  AddAround(values, 2251799813685247.75, 40);
  // Zero takes a way of its own, subnormals and the largest values the
  // library's.
  for (double x :
       {0.0, -0.0, -1.5, -1e-300, 5e-324, 2.2250738585072014e-308, 1.7976931348623157e308})
    values.push_back(x);
  // A negative is written as its magnitude after a minus.
  for (std::size_t i = 0, count = values.size(); i < count; ++i)
    values.push_back(-values[i]);
  values.insert(values.end(), {-HUGE_VAL, HUGE_VAL});
  return values;
}

// Short decimals as a reader of typed numbers meets them, and their
// neighbours; most are inside the quick way's range.
std::vector<double> ShortDecimals(std::mt19937_64 &random, int count) {
  std::vector<double> values;
  std::uniform_int_distribution<int> digits(1, 17), places(-8, 22);
  for (int i = 0; i < count; ++i) {
    std::string text;
    for (int n = digits(random); n > 0; --n)
      text += static_cast<char>('0' + random() % 10);
    text += "e-" + std::to_string(places(random));
    double x = 0;
    std::from_chars(text.data(), text.data() + text.size(), x);
    AddAround(values, x, 1);
  }
  return values;
}

// Every bit pattern of a double, weighted towards the quick way's range.
std::vector<double> RandomDoubles(std::mt19937_64 &random, int count) {
  std::vector<double> values;
  std::uniform_int_distribution<std::uint64_t> exponent(1023 - 20, 1023 + 56);
  for (int i = 0; i < count; ++i) {
    const std::uint64_t fraction = random() >> 12;
    values.push_back(FromBits(exponent(random) << 52 | fraction));
    values.push_back(FromBits(random()));
  }
  return values;
}

void ExpectLibraryTexts(const std::vector<double> &values) {
  int differences = 0;
  for (double x : values)
    if (!std::isnan(x) && OwnText(x) != LibraryText(x) && ++differences <= 10)
      ADD_FAILURE() << std::hexfloat << x << ": " << OwnText(x) << " against " << LibraryText(x);
  EXPECT_EQ(differences, 0) << "of " << values.size();
}

TEST(ShortestDecimal, WritesTheLibrarysTextAtEveryEdge) { ExpectLibraryTexts(EdgeValues()); }

TEST(ShortestDecimal, WritesTheLibrarysTextForMillionsOfValues) {
  std::mt19937_64 random(20261216);
  ExpectLibraryTexts(ShortDecimals(random, 400000));
  ExpectLibraryTexts(RandomDoubles(random, 1000000));
}

TEST(ShortestDecimal, ServesTheValuesOfACalculation) {
  const double served[] = {std::ldexp(1.0, -17),   0.0001, 0.5, 1, 31.90117828291818, 100000,
                           std::ldexp(1.0, 53) - 1};
  for (double x : served) {
    TDecimal decimal;
    EXPECT_TRUE(FindShortestDecimal(x, decimal)) << x;
  }
  const double others[] = {
      0.0, -1.0, std::nextafter(std::ldexp(1.0, -17), 0.0), std::ldexp(1.0, 53), HUGE_VAL, NAN};
  for (double x : others) {
    TDecimal decimal{7, 1};
    EXPECT_FALSE(FindShortestDecimal(x, decimal)) << x;
    EXPECT_EQ(decimal.Digits, 7u);
  }
  TDecimal decimal;
  ASSERT_TRUE(FindShortestDecimal(1.25, decimal));
  EXPECT_EQ(decimal.Digits, 125u);
  EXPECT_EQ(decimal.Exponent, -2);
}

} // namespace
