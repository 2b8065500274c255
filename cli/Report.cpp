#include "Report.h"

#include "FlowState.h"
#include "Json.h"

namespace {

void Size(TJsonWriter &json, const char *key, const TPipeSize &size) {
  json.Key(key);
  if (size.Nominal <= 0) {
    json.Null();
    return;
  }
  json.StartObject();
  WriteNumber(json, "nominal", size.Nominal);
  WriteNumber(json, "diameter", size.Diameter);
  json.EndObject();
}

// Drops the blanks that pad a label's text.
std::string Trimmed(const std::string &text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos)
    return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string Row(const std::string &caption, const std::string &value) {
  constexpr std::size_t kColumn = 37;
  const std::size_t width = DisplayWidth(caption);
  return caption + std::string(width < kColumn ? kColumn - width : 1, ' ') + value + "\n";
}

std::string SizeText(const std::string &nominal, const std::string &diameter) {
  return Trimmed(nominal) + "  " + Trimmed(diameter);
}

} // namespace

std::size_t DisplayWidth(const std::string &text) {
  std::size_t width = 0;
  for (unsigned char c : text)
    width += (c & 0xC0) != 0x80;
  return width;
}

TFormTexts InputTexts(std::string type, std::string size, std::string r, std::string q,
                      std::string v) {
  TFormTexts texts;
  texts.ComboBox2 = std::move(type);
  texts.ComboBox1 = std::move(size);
  texts.Edit1 = std::move(r);
  texts.Edit2 = std::move(q);
  texts.Edit3 = std::move(v);
  return texts;
}

std::string RunJson(const TFormTexts &t) {
  rapidjson::StringBuffer buffer;
  TJsonWriter json(buffer);
  const bool ok = CalculationSucceeded(t);
  json.StartObject();
  json.Key("ok");
  json.Bool(ok);
  const std::pair<const char *, const std::string *> texts[] = {{"message", &t.Label20},
                                                                {"type", &t.ComboBox2},
                                                                {"size", &t.ComboBox1},
                                                                {"r", &t.Edit1},
                                                                {"q", &t.Edit2},
                                                                {"v", &t.Edit3},
                                                                {"pipe_type", &t.Label10},
                                                                {"diameter", &t.Label16},
                                                                {"pressure_drop", &t.Label17},
                                                                {"flow_rate", &t.Label18},
                                                                {"velocity", &t.Label19},
                                                                {"warning", &t.Label24},
                                                                {"nominal", &t.Label23},
                                                                {"lower_nominal", &t.Label12},
                                                                {"lower_diameter", &t.Label11},
                                                                {"upper_nominal", &t.Label22},
                                                                {"upper_diameter", &t.Label21}};
  for (const auto &[key, text] : texts)
    WriteString(json, key, *text);
  if (ok) {
    const TFlowState &s = FlowState;
    json.Key("values");
    json.StartObject();
    WriteNumber(json, "d", s.InnerDiameter);
    WriteNumber(json, "R", s.PressureDrop);
    WriteNumber(json, "Q", s.FlowRate);
    WriteNumber(json, "v", s.Velocity);
    json.EndObject();
    Size(json, "lower", s.LowerSize);
    Size(json, "upper", s.UpperSize);
  }
  json.EndObject();
  return {buffer.GetString(), buffer.GetSize()};
}

std::string ErrorJson(long long line, const std::string &error) {
  rapidjson::StringBuffer buffer;
  TJsonWriter json(buffer);
  json.StartObject();
  json.Key("line");
  json.Int64(line);
  WriteString(json, "error", error);
  json.EndObject();
  return {buffer.GetString(), buffer.GetSize()};
}

std::string RunReport(const TFormTexts &t, const TFormTexts &inputs) {
  std::string report;
  const std::pair<const std::string *, const std::string *> corrected[] = {
      {&inputs.Edit1, &t.Edit1},
      {&inputs.Edit2, &t.Edit2},
      {&inputs.Edit3, &t.Edit3},
      {&inputs.ComboBox1, &t.ComboBox1}};
  const char *names[] = {"R", "Q", "v", "d"};
  for (int i = 0; i < 4; ++i)
    if (*corrected[i].first != *corrected[i].second)
      report += Row(std::string("upravený vstup [") + names[i] + "]:",
                    corrected[i].second->empty() ? "(prázdný)" : *corrected[i].second);
  if (!CalculationSucceeded(t))
    return report;

  report += Row("typ trubky:", t.Label10);
  report +=
      Row("vnitřní rozměr trubky [d]:", t.Label16 + (t.Label23 != " " ? "   " + t.Label23 : ""));
  report += Row("pokles tlaku v důsledku tření [R]:", t.Label17);
  report += Row("intenzita průtoku  [Q]:", t.Label18);
  report += Row("rychlost [v]:", t.Label19 + (t.Label24.empty() ? "" : "   " + t.Label24));
  if (t.Label12 != " ")
    report += Row("nejbližší menší rozměr:", SizeText(t.Label12, t.Label11));
  if (t.Label22 != " ")
    report += Row("nejbližší větší rozměr:", SizeText(t.Label22, t.Label21));
  return report;
}

std::string MessageText(const TFormTexts &texts) { return Trimmed(texts.Label20); }

std::string RunLine(const TFormTexts &t) {
  if (!CalculationSucceeded(t))
    return "chyba: " + MessageText(t);
  std::string line = t.Label10 + "  d " + t.Label16;
  if (t.Label23 != " ")
    line += " (" + t.Label23 + ")";
  line += "  R " + t.Label17 + "  Q " + t.Label18 + "  v " + t.Label19;
  if (!t.Label24.empty())
    line += "  " + t.Label24;
  if (t.Label12 != " ")
    line += "  menší " + SizeText(t.Label12, t.Label11);
  if (t.Label22 != " ")
    line += "  větší " + SizeText(t.Label22, t.Label21);
  return line;
}
