// Reading a batch line: the quick way for plain lines and RapidJSON agree on
// every line, to the byte of the inputs and of the error.

#include <gtest/gtest.h>

#include <string>

#include "BatchLine.h"

namespace {

struct TRead {
  bool Ok;
  std::string Error, Type, Size, R, Q, V;
  bool operator==(const TRead &) const = default;
};

TRead ReadWith(bool thoroughly, const std::string &line) {
  TLineInputs inputs;
  TFormTexts given;
  std::string error;
  const bool ok =
      thoroughly ? inputs.ReadThoroughly(line, given, error) : inputs.Read(line, given, error);
  return {ok, error, given.ComboBox2, given.ComboBox1, given.Edit1, given.Edit2, given.Edit3};
}

TEST(LineInputs, TheQuickWayAgreesWithRapidJson) {
  const std::string lines[] = {
      R"({"r":"500","q":"1"})",
      R"(  { "r" : "500" , "q":"1" , "type" : "CPVC" }  )",
      "\t{\"r\":\"500\",\r\"q\":\"1\"}\r",
      R"({"size":"1 1/2 \"","q":"2"})",
      R"({"size":"a\\b\/c\b\f\n\r\t","q":"2"})",
      R"({"size":"\u0031","q":"2"})",
      R"({"size":"ž€𝄞","v":"1,5"})",
      "{\"size\":\"\xc3\",\"q\":\"1\"}",
      "{\"size\":\"\xed\xa0\x80\",\"q\":\"1\"}",
      "{\"size\":\"a\\n\xc3\xa9\",\"q\":\"1\"}",
      "{\"size\":\"\xc3\\n\xa9\",\"q\":\"1\"}",
      "{\"size\":\"tab\there\",\"q\":\"1\"}",
      "\xef\xbb\xbf{\"r\":\"1\",\"q\":\"1\"}",
      R"({})",
      R"({ })",
      R"({"r":"1",})",
      R"({"r":"1"} x)",
      R"({"r":"1"}})",
      R"({"r" "1"})",
      R"({"r":1})",
      R"({"r":"1","r":"2"})",
      R"({"R":"1","r":2})",
      R"({"":""})",
      R"({"r":"1)",
      R"({"r":"1\x"})",
      R"(["r"])",
      R"("r")",
      "",
      "   ",
      "}",
  };
  for (const std::string &line : lines) {
    SCOPED_TRACE(line);
    const TRead quick = ReadWith(false, line), thorough = ReadWith(true, line);
    EXPECT_EQ(quick.Ok, thorough.Ok);
    EXPECT_EQ(quick.Error, thorough.Error);
    EXPECT_TRUE(quick == thorough);
  }
  EXPECT_EQ(ReadWith(false, R"({"size":"1 1/2 \"","q":"2"})").Size, "1 1/2 \"");
  EXPECT_EQ(ReadWith(false, R"({"q":"2"})").Type, "PVC");
}

} // namespace
