#include <gtest/gtest.h>

#include <string>

#include "ParseQuantity.h"

namespace {

constexpr double kUntouched = -12345.0;

struct TValid {
  std::string Text;
  double Value;
};

TEST(ParseQuantity, ReadsEveryAcceptedShape) {
  const TValid cases[] = {
      {" ", 0},        {"   ", 0},       {"0", 0},        {"007", 7},      {"  12  ", 12},
      {"1.5", 1.5},    {"1,5", 1.5},     {"1,500", 1.5},  {"1.05", 1.05},  {".5", 0.5},
      {",5", 0.5},     {"1 .5", 1.5},    {"1.5 ", 1.5},   {"1/2", 0.5},    {"1 /2", 0.5},
      {"/2", 0},       {"1 1/2", 1.5},   {"1  1/2", 1.5}, {"1 1 /2", 1.5}, {"1 0/2", 1},
      {"1/2 ", 0.5},   {"1 1/4 ", 1.25}, {"2 1/2 ", 2.5}, {"3/4", 0.75},   {"1/3", 1.0 / 3},
      {"100000", 1e5}, {"0.0001", 1e-4}, {"0,01", 0.01},
  };
  for (const TValid &c : cases) {
    SCOPED_TRACE("text \"" + c.Text + "\"");
    double value = kUntouched;
    bool ok = false;
    ParseQuantity(c.Text, value, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(value, c.Value);
  }
}

TEST(ParseQuantity, RejectsOtherTextsWithoutTouchingTheValue) {
  const std::string cases[] = {
      "",       "1. 5",  "1.",  "1. ",   "1/ 2",  "1 / 2", "1/0",   "0/0",       "/0",
      "1 1/ 2", "1 1/0", "1 2", "1 000", "1 1.5", "1.5/2", "1/2.5", "1/2/3",     "1..5",
      "1.5/ ",  "-1",    "+1",  "1e3",   "12a",   "\t1",   "1\t",   "1\xc2\xa0", ".",
      "/",      ",",     " . ", "1,5.",  "1 1,5", "1\"",   "½",
  };
  for (const std::string &text : cases) {
    SCOPED_TRACE("text \"" + text + "\"");
    double value = kUntouched;
    bool ok = true;
    ParseQuantity(text, value, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(value, kUntouched);
  }
}

TEST(ParseQuantity, FormsTheLastBitInExtendedPrecision) {
  double value = 0;
  bool ok = false;
  ParseQuantity("1.14", value, ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(value, 1.14); // the nearest double, 1.1399999999999999023...
  EXPECT_NE(value, 14.0 / 100 + 1);

  ParseQuantity(std::string(254, '9'), value, ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(value, 1.0000000000000001e254);
}

TEST(ParseQuantity, TextsOverTheLengthLimitAreInvalid) {
  const std::string longest = std::string(253, ' ') + "7";
  double value = kUntouched;
  bool ok = false;
  ParseQuantity(longest, value, ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(value, 7);

  for (const std::string &text :
       {std::string(255, '9'), std::string(254, ' ') + "7", "5" + std::string(300, ' ')}) {
    value = kUntouched;
    ParseQuantity(text, value, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(value, kUntouched);
  }
}

} // namespace
