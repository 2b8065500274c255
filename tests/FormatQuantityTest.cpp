#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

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

} // namespace
