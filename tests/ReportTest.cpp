#include <gtest/gtest.h>

#include <charconv>
#include <rapidjson/document.h>
#include <string>

#include "FlowState.h"
#include "Report.h"

namespace {

// Digits from the first to the last nonzero one, with no exponent.
std::size_t SignificantDigits(std::string text) {
  text = text.substr(0, text.find_first_of("eE"));
  std::erase(text, '.');
  std::erase(text, '-');
  const auto first = text.find_first_not_of('0');
  return text.find_last_not_of('0') - first + 1;
}

// The text of a number in "values" as written.
std::string NumberText(const std::string &json, const std::string &key) {
  const std::string member = "\"" + key + "\":";
  const auto start = json.find(member, json.find("\"values\":")) + member.size();
  return json.substr(start, json.find_first_of(",}", start) - start);
}

TEST(RunJson, NumbersAreShortestRoundTrip) {
  FlowState = TFlowState{};
  const std::pair<const char *, const char *> inputs[] = {
      {"500", "1"}, {"100000", "0.01"}, {"1", "10000"}, {"3.7", "2/3"}};
  for (const auto &[r, q] : inputs) {
    SCOPED_TRACE(std::string("R ") + r + " Q " + q);
    TFormTexts texts = InputTexts("PVC", "", r, q, "");
    RunCalculation(texts);
    const std::string json = RunJson(texts);
    const std::pair<const char *, double> numbers[] = {{"d", FlowState.InnerDiameter},
                                                       {"R", FlowState.PressureDrop},
                                                       {"Q", FlowState.FlowRate},
                                                       {"v", FlowState.Velocity}};
    for (const auto &[key, exact] : numbers) {
      const std::string text = NumberText(json, key);
      double parsed = 0;
      std::from_chars(text.data(), text.data() + text.size(), parsed);
      EXPECT_EQ(parsed, exact) << key << " " << text;
      char shortest[64];
      const auto end = std::to_chars(shortest, shortest + sizeof shortest, exact).ptr;
      EXPECT_EQ(SignificantDigits(text), SignificantDigits(std::string(shortest, end)))
          << key << " " << text;
    }
  }
}

TEST(RunJson, HoldsEveryTextAndNoValuesAfterAnInputError) {
  TFormTexts texts = InputTexts("PVC", "", "", "1", "");
  RunCalculation(texts);
  rapidjson::Document object;
  object.Parse(RunJson(texts).c_str());
  ASSERT_TRUE(object.IsObject());
  EXPECT_FALSE(object["ok"].GetBool());
  EXPECT_FALSE(object.HasMember("values"));
  EXPECT_FALSE(object.HasMember("lower"));
  EXPECT_STREQ(object["message"].GetString(), " Nejsou vyplněny dvě položky ( kromě typu trubky) ");
  EXPECT_EQ(object.MemberCount(), 18u);
}

TEST(RunJson, EscapesControlCharactersOfTheInputs) {
  TFormTexts texts = InputTexts("PVC\n\"", "", "", "", "");
  RunCalculation(texts);
  const std::string json = RunJson(texts);
  EXPECT_NE(json.find(R"("type":"PVC\n\"")"), std::string::npos) << json;
  EXPECT_EQ(json.find('\n'), std::string::npos);
}

} // namespace
