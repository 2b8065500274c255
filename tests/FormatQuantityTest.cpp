#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "ExtendedPrecision.h"
#include "FormatQuantity.h"

namespace {

struct TCase {
  double Value;
  std::string Text;
};

void ExpectTexts(std::initializer_list<TCase> cases) {
  for (const TCase &c : cases) {
    SCOPED_TRACE(testing::Message() << "value " << std::hexfloat << c.Value);
    EXPECT_EQ(FormatQuantity(c.Value), c.Text);
  }
}

TEST(FormatQuantity, ShowsFourSignificantDigitsWithoutTrailingZeros) {
  ExpectTexts({
      {0.5, "0.5"},           {12.34, "12.34"},    {1234.5, "1234"},
      {0.001234, "0.001234"}, {2.5, "2.5"},        {3.0, "3"},
      {201.71, "201.7"},      {2.0 / 3, "0.6667"}, {0.00012345, "0.0001234"},
      {1000, "1000"},         {9999, "9999"},      {10, "10"},
      {100, "100"},           {0.99999, "1"},      {0.099999, "0.1"},
      {999.96, "1000"},       {0.0001, "0.0001"},  {0.01, "0.01"},
      {0.000001, "0.000001"}, {15.26, "15.26"},    {1.2511, "1.251"},
  });
}

TEST(FormatQuantity, DropsAnExactHalfAndFractionsBelowTheBias) {
  ExpectTexts({
      {1234.5, "1234"},
      {1234.5001, "1234"}, // just below 1234.5001 as a double; a double sum would give 1235
      {1234.50011, "1235"},
      {12345, "12340"},
      {9999.6, "10000"},
  });
}

TEST(FormatQuantity, ShowsLargeValuesWithZerosAndMagnitudeWords) {
  ExpectTexts({
      {10000, "10000"},
      {12345, "12340"},
      {45678.9, "45680"},
      {100000, "100000"},
      {1234567, "1235 tys"},
      {12345678, "12350 tys"},
      {123456789, "123500 tys"},
      {9999999, "10000 tys"},
      {1e9, "1000 mln"},
      {1.5e10, "15000 mln"},
      {2.5e11, "250000 mln"},
      {1e12, "1000 mld"},
      {9876543210000, "9877 mld"},
  });
}

TEST(FormatQuantity, ServesEveryPositiveFiniteDoubleWithTheSameRules) {
  ExpectTexts({
      {1.234e-21, "0.000000000000000000001234"},
      {1e-7, "0.0000001"},
      {1e13, "10000 mld"},
      {1.5e13, "15000 mld"},
      {1e15, "1000 bln"},
      {1e16, "10000 bln"},
      {1e20, "100000000 bln"},
  });
  const std::string largest = FormatQuantity(std::numeric_limits<double>::max());
  EXPECT_EQ(largest, "1798" + std::string(305 - 12, '0') + " bln");
  const std::string smallest = FormatQuantity(std::numeric_limits<double>::denorm_min());
  EXPECT_EQ(smallest, "0." + std::string(323, '0') + "4941");
}

TEST(FormatQuantity, ReturnsATextForArgumentsNoRunPasses) {
  ExpectTexts({
      {0.0, "0"},
      {-2.5, "-2.5"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
  });
}

// The formatter's steps written as plainly as they can be, for comparison
// with the routine, which takes shortcuts that must not change a text.
std::string PlainText(double x) {
  const TExtendedPrecision precision;
  int k = 0, m = 0;
  for (double copy = x; copy < 1000; copy *= 10)
    ++k;
  for (double copy = x; copy >= 10000; copy /= 10)
    ++m;
  long double up = 1, down = 1;
  for (int i = 0; i < k; ++i)
    up *= 10;
  for (int i = 0; i < m; ++i)
    down *= 10;
  const long double scaled = static_cast<long double>(x) * up / down + 0.4999L;
  const std::string digits = std::to_string(static_cast<long long>(scaled));
  const int length = static_cast<int>(digits.size());

  int d = k;
  std::string text;
  const bool leadingZero = d >= length;
  if (leadingZero) {
    text = "0." + std::string(d - length, '0');
    d = length;
  }
  text += digits.substr(0, length - d);
  if (k != 0 && !leadingZero)
    text += '.';
  text += digits.substr(length - d);
  for (int removed = 0; d != 0 && removed <= d && (text.back() == '0' || text.back() == '.');
       ++removed)
    text.pop_back();

  const std::pair<int, const char *> words[] = {
      {12, " bln"}, {9, " mld"}, {6, " mln"}, {3, " tys"}};
  for (const auto &[power, word] : words)
    if (m >= power)
      return text + std::string(m - power, '0') + word;
  return text + std::string(m, '0');
}

// Values where a shortcut could part from the plain steps: around the powers
// of ten that end the scaling, around the halves and the bias of the last
// digit, spread over the whole range and over every bit pattern.
std::vector<double> ManyValues() {
  std::vector<double> values;
  std::mt19937_64 random(20261216);
  std::uniform_real_distribution<double> unit(0, 1);
  // x and its three neighbours on either side.
  const auto around = [&](double x) {
    for (int i = 0; i < 3; ++i)
      x = std::nextafter(x, 0.0);
    for (int i = 0; i < 7; ++i, x = std::nextafter(x, HUGE_VAL))
      values.push_back(x);
  };
  for (int e = -30; e <= 30; ++e)
    around(std::pow(10.0, e));
  for (int i = 0; i < 200000; ++i) {
    // Four digits and a half or a bias, at some power of ten.
    const double digits = 1000 + std::floor(unit(random) * 9000);
    const double fraction = i % 3 == 0 ? 0.5 : i % 3 == 1 ? 0.4999 : 0.5001;
    around((digits + fraction) * std::pow(10.0, static_cast<int>(unit(random) * 40) - 22));
  }
  for (int i = 0; i < 500000; ++i)
    values.push_back(std::pow(10.0, unit(random) * 60 - 30));
  for (int i = 0; i < 500000; ++i) {
    std::uint64_t bits = random() >> 1; // positive
    double x;
    std::memcpy(&x, &bits, sizeof x);
    if (std::isfinite(x) && x > 0)
      values.push_back(x);
  }
  return values;
}

void ExpectPlainTexts(const std::vector<double> &values) {
  int differences = 0;
  for (double x : values)
    if (FormatQuantity(x) != PlainText(x) && ++differences <= 10)
      ADD_FAILURE() << std::hexfloat << x << ": " << FormatQuantity(x) << " against "
                    << PlainText(x);
  EXPECT_EQ(differences, 0) << "of " << values.size();
}

TEST(FormatQuantity, GivesThePlainStepsTextForMillionsOfValues) { ExpectPlainTexts(ManyValues()); }

// Where x * 10^k / 10^m + 0.4999 meets an integer, a value rounded once
// more or less than in the plain steps would lose or gain a unit of the
// last digit: the doubles next to every such x, for each four-digit N and
// every scale, beyond those with exact double powers too.
TEST(FormatQuantity, GivesThePlainStepsTextWhereTheBiasMeetsEveryInteger) {
  std::vector<double> values;
  for (int scale = -25; scale <= 25; ++scale)
    for (int n = 1000; n <= 10001; ++n) {
      double x = static_cast<double>((n - 0.4999L) * std::pow(10.0L, scale));
      for (int i = 0; i < 3; ++i)
        x = std::nextafter(x, 0.0);
      for (int i = 0; i < 7; ++i, x = std::nextafter(x, HUGE_VAL))
        values.push_back(x);
    }
  ExpectPlainTexts(values);
}

} // namespace
