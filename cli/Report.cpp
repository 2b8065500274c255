#include "Report.h"

#include <QJsonValue>

#include "FlowState.h"

namespace {

QJsonValue Text(const std::string &text) { return QString::fromStdString(text); }

QJsonValue SizeObject(const TPipeSize &size) {
  if (size.Nominal <= 0)
    return QJsonValue::Null;
  return QJsonObject{{"nominal", size.Nominal}, {"diameter", size.Diameter}};
}

// Drops the blanks that pad a label's text.
std::string Trimmed(const std::string &text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos)
    return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Characters, not bytes, so that Czech captions line up.
std::size_t Width(const std::string &text) {
  std::size_t width = 0;
  for (unsigned char c : text)
    width += (c & 0xC0) != 0x80;
  return width;
}

std::string Row(const std::string &caption, const std::string &value) {
  constexpr std::size_t kColumn = 37;
  const std::size_t width = Width(caption);
  return caption + std::string(width < kColumn ? kColumn - width : 1, ' ') + value + "\n";
}

std::string SizeText(const std::string &nominal, const std::string &diameter) {
  return Trimmed(nominal) + "  " + Trimmed(diameter);
}

} // namespace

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

QJsonObject RunObject(const TFormTexts &t) {
  const bool ok = CalculationSucceeded(t);
  QJsonObject object{
      {"ok", ok},
      {"message", Text(t.Label20)},
      {"type", Text(t.ComboBox2)},
      {"size", Text(t.ComboBox1)},
      {"r", Text(t.Edit1)},
      {"q", Text(t.Edit2)},
      {"v", Text(t.Edit3)},
      {"pipe_type", Text(t.Label10)},
      {"diameter", Text(t.Label16)},
      {"pressure_drop", Text(t.Label17)},
      {"flow_rate", Text(t.Label18)},
      {"velocity", Text(t.Label19)},
      {"warning", Text(t.Label24)},
      {"nominal", Text(t.Label23)},
      {"lower_nominal", Text(t.Label12)},
      {"lower_diameter", Text(t.Label11)},
      {"upper_nominal", Text(t.Label22)},
      {"upper_diameter", Text(t.Label21)},
  };
  if (ok) {
    const TFlowState &s = FlowState;
    object["values"] = QJsonObject{
        {"d", s.InnerDiameter}, {"R", s.PressureDrop}, {"Q", s.FlowRate}, {"v", s.Velocity}};
    object["lower"] = SizeObject(s.LowerSize);
    object["upper"] = SizeObject(s.UpperSize);
  }
  return object;
}

std::string RunReport(const TFormTexts &t, const TFormTexts &inputs) {
  std::string report;
  const std::pair<const std::string *, const std::string *> corrected[] = {
      {&inputs.Edit1, &t.Edit1}, {&inputs.Edit2, &t.Edit2},
      {&inputs.Edit3, &t.Edit3}, {&inputs.ComboBox1, &t.ComboBox1}};
  const char *names[] = {"R", "Q", "v", "d"};
  for (int i = 0; i < 4; ++i)
    if (*corrected[i].first != *corrected[i].second)
      report += Row(std::string("upravený vstup [") + names[i] + "]:",
                    corrected[i].second->empty() ? "(prázdný)" : *corrected[i].second);
  if (!CalculationSucceeded(t))
    return report;

  report += Row("typ trubky:", t.Label10);
  report += Row("vnitřní rozměr trubky [d]:", t.Label16 + (t.Label23 != " " ? "   " + t.Label23 : ""));
  report += Row("pokles tlaku v důsledku tření [R]:", t.Label17);
  report += Row("intenzita průtoku  [Q]:", t.Label18);
  report += Row("rychlost [v]:", t.Label19 + (t.Label24.empty() ? "" : "   " + t.Label24));
  if (t.Label12 != " ")
    report += Row("nejbližší menší rozměr:", SizeText(t.Label12, t.Label11));
  if (t.Label22 != " ")
    report += Row("nejbližší větší rozměr:", SizeText(t.Label22, t.Label21));
  return report;
}

std::string RunLine(const TFormTexts &t) {
  if (!CalculationSucceeded(t))
    return "chyba: " + Trimmed(t.Label20);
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
