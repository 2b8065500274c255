#include <gtest/gtest.h>

#include <QJsonDocument>
#include <charconv>
#include <string>

#include "FlowState.h"
#include "Report.h"

namespace {

// Digits from the first to the last nonzero one, with no exponent.
std::size_t SignificantDigits(std::string text) {
  text = text.substr(0, text.find_first_of("eE"));
  std::erase(text, '.');
  const auto first = text.find_first_not_of('0');
  return text.find_last_not_of('0') - first + 1;
}

// The JSON text of a number: what a reader parses back.
std::string NumberText(const QJsonObject &values, const char *key) {
  const QByteArray json = QJsonDocument(QJsonObject{{"x", values[key]}}).toJson(QJsonDocument::Compact);
  return json.mid(5, json.size() - 6).toStdString(); // {"x":...}
}

TEST(RunObject, NumbersAreShortestRoundTrip) {
  FlowState = TFlowState{};
  const std::pair<const char *, const char *> inputs[] = {{"500", "1"}, {"100000", "0.01"}, {"1", "10000"}, {"3.7", "2/3"}};
  for (const auto &[r, q] : inputs) {
    SCOPED_TRACE(std::string("R ") + r + " Q " + q);
    TFormTexts texts = InputTexts("PVC", "", r, q, "");
    RunCalculation(texts);
    const QJsonObject values = RunObject(texts)["values"].toObject();
    const std::pair<const char *, double> numbers[] = {{"d", FlowState.InnerDiameter},
                                                       {"R", FlowState.PressureDrop},
                                                       {"Q", FlowState.FlowRate},
                                                       {"v", FlowState.Velocity}};
    for (const auto &[key, exact] : numbers) {
      const std::string text = NumberText(values, key);
      double parsed = 0;
      std::from_chars(text.data(), text.data() + text.size(), parsed);
      EXPECT_EQ(parsed, exact) << key << " " << text;
      char shortest[64];
      const auto end = std::to_chars(shortest, shortest + sizeof shortest, exact).ptr;
      EXPECT_EQ(SignificantDigits(text), SignificantDigits(std::string(shortest, end))) << key << " " << text;
    }
  }
}

TEST(RunObject, HasNoValuesAfterAnInputError) {
  TFormTexts texts = InputTexts("PVC", "", "", "1", "");
  RunCalculation(texts);
  const QJsonObject object = RunObject(texts);
  EXPECT_FALSE(object["ok"].toBool());
  EXPECT_FALSE(object.contains("values"));
  EXPECT_FALSE(object.contains("lower"));
  EXPECT_EQ(object["message"].toString(), QString::fromUtf8(" Nejsou vyplněny dvě položky ( kromě typu trubky) "));
}

} // namespace
