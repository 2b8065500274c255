// The texts pipecalc writes: JSON runs, the JSON writer itself, corrections
// and echoes of what the user typed.

#include <gtest/gtest.h>

#include <charconv>
#include <random>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <string>

#include "FlowState.h"
#include "JsonText.h"
#include "Report.h"
#include "Text.h"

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

// One run of the calculate command, as pipecalc writes it in JSON.
std::string RunJson(const TFormTexts &given, bool strict = false) {
  TFormTexts texts;
  TCorrections corrections;
  CalculateChecked(given, texts, corrections, strict);
  TTextBuffer out;
  AppendRunJson(out, texts, corrections);
  return std::string(out.View());
}

TEST(RunJson, NumbersAreShortestRoundTrip) {
  FlowState = TFlowState{};
  const std::pair<const char *, const char *> inputs[] = {
      {"500", "1"}, {"100000", "0.01"}, {"1", "10000"}, {"3.7", "2/3"}};
  for (const auto &[r, q] : inputs) {
    SCOPED_TRACE(std::string("R ") + r + " Q " + q);
    const std::string json = RunJson(InputTexts("PVC", "", r, q, ""));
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
  rapidjson::Document object;
  object.Parse(RunJson(InputTexts("PVC", "", "", "1", "")).c_str());
  ASSERT_TRUE(object.IsObject());
  EXPECT_FALSE(object["ok"].GetBool());
  EXPECT_FALSE(object.HasMember("values"));
  EXPECT_FALSE(object.HasMember("lower"));
  EXPECT_STREQ(object["message"].GetString(), " Nejsou vyplněny dvě položky ( kromě typu trubky) ");
  EXPECT_TRUE(object["corrected"].IsArray());
  EXPECT_EQ(object.MemberCount(), 19u);
}

TEST(RunJson, EscapesControlCharactersOfTheInputs) {
  const std::string json = RunJson(InputTexts("PVC\n\"", "", "", "", ""));
  EXPECT_NE(json.find(R"("type":"PVC\n\"")"), std::string::npos) << json;
  EXPECT_EQ(json.find('\n'), std::string::npos);
}

// Every input the calculate command empties or bounds is named, in the order
// r, q, v, size, with the text given and the text it became.
TEST(RunJson, NamesEachCorrectionWithTheGivenText) {
  struct TCase {
    TFormTexts Given;
    const char *Corrected;
  };
  const TCase cases[] = {
      {InputTexts("PVC", "", "500", "1", ""), "[]"},
      {InputTexts("PVC", "", "100000", "1", ""), "[]"},
      {InputTexts("PVC", "", "0.5", "1", "1m"),
       R"([{"input":"r","given":"0.5","now":"1"},{"input":"v","given":"1m","now":""}])"},
      {InputTexts("PVC", "5 \"", "  ", "20000", ""),
       R"([{"input":"r","given":"  ","now":"1"},{"input":"q","given":"20000","now":"10000"},)"
       R"({"input":"size","given":"5 \"","now":""}])"},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Corrected);
    const std::string json = RunJson(c.Given);
    EXPECT_NE(json.find(std::string("\"corrected\":") + c.Corrected + ",\"pipe_type\""),
              std::string::npos)
        << json;
  }
}

TEST(RunJson, StrictRefusesACorrectionAndKeepsTheGivenInputs) {
  rapidjson::Document object;
  object.Parse(RunJson(InputTexts("PVC", "", "0.5", "1", "1m"), true).c_str());
  ASSERT_TRUE(object.IsObject());
  EXPECT_FALSE(object["ok"].GetBool());
  EXPECT_STREQ(object["message"].GetString(),
               "--strict: r '0.5' would become '1'; v '1m' would be emptied");
  EXPECT_STREQ(object["r"].GetString(), "0.5");
  EXPECT_STREQ(object["v"].GetString(), "1m");
  EXPECT_STREQ(object["diameter"].GetString(), " ");
  EXPECT_EQ(object["corrected"].Size(), 2u);
  EXPECT_FALSE(object.HasMember("values"));
  // Nothing to correct, nothing refused.
  EXPECT_NE(RunJson(InputTexts("PVC", "", "500", "1", ""), true).find("\"ok\":true"),
            std::string::npos);
}

// The hand-written JSON strings must be byte for byte what RapidJSON's
// Writer made before: every single byte, then random texts.
TEST(JsonText, EscapesAsRapidJsonsWriter) {
  const auto rapidjson = [](const std::string &text) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
    return std::string(buffer.GetString(), buffer.GetSize());
  };
  const auto ours = [](const std::string &text) {
    std::string json;
    AppendJsonString(json, text);
    return json;
  };
  for (int c = 0; c < 256; ++c) {
    const std::string text = "ab" + std::string(1, static_cast<char>(c)) + "cdefghij";
    EXPECT_EQ(ours(text), rapidjson(text)) << c;
  }
  std::mt19937 random(7);
  const std::string alphabet = std::string("\"\\\x01\x1f\x7f\n\r\t/ aZ09\xc5\xa1", 16);
  for (int i = 0; i < 2000; ++i) {
    std::string text(random() % 40, ' ');
    for (char &c : text)
      c = alphabet[random() % alphabet.size()];
    ASSERT_EQ(ours(text), rapidjson(text)) << i;
  }
}

TEST(RunLine, NotesCorrectionsOnTheSameLine) {
  const std::pair<TFormTexts, const char *> cases[] = {
      {InputTexts("PVC", "", "500", "1", ""),
       "PVC  d 31.9  mm  R 500  Pa/mb  Q 1  l/s  v 1.251  m/s  menší 1 \"  26.14 mm  "
       "větší 1 1/4 \"  34.53 mm"},
      {InputTexts("PVC", "", "500", "", "1m\n"),
       "chyba: Nejsou vyplněny dvě položky ( kromě typu trubky)  "
       "upravený vstup: v „1m\\n“ → (prázdný)"},
  };
  for (const auto &[given, line] : cases) {
    SCOPED_TRACE(line);
    TFormTexts texts;
    TCorrections corrections;
    CalculateChecked(given, texts, corrections, false);
    TTextBuffer out;
    AppendRunLine(out, texts, corrections);
    EXPECT_EQ(out.View(), line);
  }
}

TEST(Echo, CutsAndEscapesWhatTheUserTyped) {
  const std::pair<std::string, std::string> cases[] = {
      {"PVX", "PVX"},
      {"a\nb\tc\rd", "a\\nb\\tc\\rd"},
      {"\x1b[31m", "\\u001B[31m"},
      {"\x7f\xc2\x85", "\\u007F\\u0085"},
      {"žluťoučký", "žluťoučký"},
      {std::string(60, 'x'), std::string(60, 'x')},
      {std::string(10000, 'x'), std::string(60, 'x') + "…"},
      {std::string(70, 'z') + "\n", std::string(60, 'z') + "…"},
      {"\xff", "\\xFF"},
  };
  for (const auto &[text, echo] : cases) {
    SCOPED_TRACE(text.substr(0, 80));
    EXPECT_EQ(Echo(text), echo);
  }
}

TEST(IsValidUtf8, RejectsMalformedSequences) {
  const std::pair<std::string, bool> cases[] = {
      {"", true},
      {"PVC", true},
      {"ř€𝄞", true},
      {"\xff", false},
      {"\xc0\xaf", false},
      {"\xe0\x80\xaf", false},
      {"\xed\xa0\x80", false},
      {"\xf4\x90\x80\x80", false},
      {"\xc5", false},
      {"a\x80", false},
  };
  for (const auto &[text, valid] : cases)
    EXPECT_EQ(IsValidUtf8(text), valid) << text;
}

} // namespace
