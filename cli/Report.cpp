#include "Report.h"

#include <charconv>
#include <vector>

#include "FlowState.h"
#include "JsonText.h"
#include "Text.h"

namespace {

// The JSON of a catalogue size; the texts of both tables are made once, as
// shortest texts cost more than the rest of a line.
char *PutSize(char *at, const TPipeSize &size) {
  struct TSizeJson {
    TPipeSize Size;
    std::string Json;
  };
  static const std::vector<TSizeJson> kTexts = [] {
    std::vector<TSizeJson> texts;
    for (const TSizeTable *table : {&PVCSizes, &CPVCSizes})
      for (const TPipeSize &entry : *table)
        texts.push_back({entry, "{\"nominal\":" + ShortestText(entry.Nominal) +
                                    ",\"diameter\":" + ShortestText(entry.Diameter) + "}"});
    return texts;
  }();
  if (size.Nominal <= 0)
    return Put(at, "null");
  for (const TSizeJson &text : kTexts)
    if (text.Size.Nominal == size.Nominal && text.Size.Diameter == size.Diameter)
      return Put(at, text.Json);
  at = PutShortest(Put(at, "{\"nominal\":"), size.Nominal);
  return Put(PutShortest(Put(at, ",\"diameter\":"), size.Diameter), "}");
}

// A cleared label holds one blank.
bool IsCleared(std::string_view label) { return label == " "; }

// Drops the blanks that pad a label's text.
std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos)
    return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

char *PutSizeText(char *at, const std::string &nominal, const std::string &diameter) {
  return Put(Put(Put(at, Trimmed(nominal)), "  "), Trimmed(diameter));
}

std::string SizeText(const std::string &nominal, const std::string &diameter) {
  return std::string(Trimmed(nominal)) + "  " + std::string(Trimmed(diameter));
}

// The given text of a corrected input in Czech quotes, which a text ending
// in the inch mark cannot be mistaken for.
std::string Quoted(const std::string &given) { return "„" + Echo(given) + "“"; }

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

std::size_t CorrectionsJsonBound(const TCorrections &corrections) {
  std::size_t bound = 2;
  for (const TCorrection &correction : corrections)
    bound += 40 + JsonStringBound(correction.Given) + JsonStringBound(correction.Now);
  return bound;
}

char *PutCorrectionsJson(char *at, const TCorrections &corrections) {
  at = Put(at, "[");
  for (const TCorrection &correction : corrections) {
    if (&correction != corrections.begin())
      at = Put(at, ",");
    at = Put(Put(Put(at, "{\"input\":\""), correction.Input), "\",\"given\":");
    at = Put(PutJsonString(at, correction.Given), ",\"now\":");
    at = Put(PutJsonString(at, correction.Now), "}");
  }
  return Put(at, "]");
}

std::string CorrectionsJson(const TCorrections &corrections) {
  std::string json(CorrectionsJsonBound(corrections), ' ');
  json.resize(PutCorrectionsJson(json.data(), corrections) - json.data());
  return json;
}

void AppendRunJson(TTextBuffer &out, const TFormTexts &t, const TCorrections &corrections) {
  // Room for the longest line that these texts can make: each may grow six
  // times by escapes; the keys and numbers take less than the constant.
  std::size_t bound = 512 + CorrectionsJsonBound(corrections);
  for (const std::string *text :
       {&t.Label20, &t.ComboBox2, &t.ComboBox1, &t.Edit1, &t.Edit2, &t.Edit3, &t.Label10,
        &t.Label16, &t.Label17, &t.Label18, &t.Label19, &t.Label24, &t.Label23, &t.Label12,
        &t.Label11, &t.Label22, &t.Label21})
    bound += JsonStringBound(*text);
  char *at = out.Reserve(bound);

  // Literal keys, so that each copy is a few moves.
  const bool ok = CalculationSucceeded(t);
  at = ok ? Put(at, "{\"ok\":true,\"message\":") : Put(at, "{\"ok\":false,\"message\":");
  at = PutJsonString(at, t.Label20);
  at = PutJsonString(Put(at, ",\"type\":"), t.ComboBox2);
  at = PutJsonString(Put(at, ",\"size\":"), t.ComboBox1);
  at = PutJsonString(Put(at, ",\"r\":"), t.Edit1);
  at = PutJsonString(Put(at, ",\"q\":"), t.Edit2);
  at = PutJsonString(Put(at, ",\"v\":"), t.Edit3);
  at = PutCorrectionsJson(Put(at, ",\"corrected\":"), corrections);
  at = PutJsonString(Put(at, ",\"pipe_type\":"), t.Label10);
  at = PutJsonString(Put(at, ",\"diameter\":"), t.Label16);
  at = PutJsonString(Put(at, ",\"pressure_drop\":"), t.Label17);
  at = PutJsonString(Put(at, ",\"flow_rate\":"), t.Label18);
  at = PutJsonString(Put(at, ",\"velocity\":"), t.Label19);
  at = PutJsonString(Put(at, ",\"warning\":"), t.Label24);
  at = PutJsonString(Put(at, ",\"nominal\":"), t.Label23);
  at = PutJsonString(Put(at, ",\"lower_nominal\":"), t.Label12);
  at = PutJsonString(Put(at, ",\"lower_diameter\":"), t.Label11);
  at = PutJsonString(Put(at, ",\"upper_nominal\":"), t.Label22);
  at = PutJsonString(Put(at, ",\"upper_diameter\":"), t.Label21);
  if (ok) {
    const TFlowState &s = FlowState;
    at = PutShortest(Put(at, ",\"values\":{\"d\":"), s.InnerDiameter);
    at = PutShortest(Put(at, ",\"R\":"), s.PressureDrop);
    at = PutShortest(Put(at, ",\"Q\":"), s.FlowRate);
    at = PutShortest(Put(at, ",\"v\":"), s.Velocity);
    at = PutSize(Put(at, "},\"lower\":"), s.LowerSize);
    at = PutSize(Put(at, ",\"upper\":"), s.UpperSize);
  }
  out.Commit(Put(at, "}"));
}

void AppendErrorJson(TTextBuffer &out, long long line, std::string_view error) {
  char *at = Put(out.Reserve(64 + JsonStringBound(error)), "{\"line\":");
  at = std::to_chars(at, at + 24, line).ptr;
  out.Commit(Put(PutJsonString(Put(at, ",\"error\":"), error), "}"));
}

std::string ReportRow(const std::string &caption, const std::string &value) {
  constexpr std::size_t kColumn = 37;
  const std::size_t width = DisplayWidth(caption);
  return caption + std::string(width < kColumn ? kColumn - width : 1, ' ') + value + "\n";
}

std::string CorrectionRow(const TCorrection &correction) {
  return ReportRow(std::string("upravený vstup [") + correction.Caption + "]:",
                   std::string(CorrectedText(correction)) + "   (zadáno " +
                       Quoted(correction.Given) + ")");
}

std::string RunReport(const TFormTexts &t, const TCorrections &corrections) {
  std::string report;
  if (Refused(t))
    return report;
  for (const TCorrection &correction : corrections)
    report += CorrectionRow(correction);
  if (!CalculationSucceeded(t))
    return report;

  report += ReportRow("typ trubky:", t.Label10);
  report += ReportRow("vnitřní rozměr trubky [d]:",
                      t.Label16 + (!IsCleared(t.Label23) ? "   " + t.Label23 : ""));
  report += ReportRow("pokles tlaku v důsledku tření [R]:", t.Label17);
  report += ReportRow("intenzita průtoku  [Q]:", t.Label18);
  report += ReportRow("rychlost [v]:", t.Label19 + (t.Label24.empty() ? "" : "   " + t.Label24));
  if (!IsCleared(t.Label12))
    report += ReportRow("nejbližší menší rozměr:", SizeText(t.Label12, t.Label11));
  if (!IsCleared(t.Label22))
    report += ReportRow("nejbližší větší rozměr:", SizeText(t.Label22, t.Label21));
  return report;
}

std::string MessageText(const TFormTexts &texts) { return std::string(Trimmed(texts.Label20)); }

void AppendRunLine(TTextBuffer &out, const TFormTexts &t, const TCorrections &corrections) {
  if (!CalculationSucceeded(t)) {
    out.Append("chyba: ");
    out.Append(Trimmed(t.Label20));
  } else {
    // Room for every label and the captions between them.
    std::size_t bound = 64;
    for (const std::string *label :
         {&t.Label10, &t.Label16, &t.Label23, &t.Label17, &t.Label18, &t.Label19, &t.Label24,
          &t.Label12, &t.Label11, &t.Label22, &t.Label21})
      bound += label->size();
    char *at = out.Reserve(bound);
    at = Put(Put(Put(at, t.Label10), "  d "), t.Label16);
    if (!IsCleared(t.Label23))
      at = Put(Put(Put(at, " ("), t.Label23), ")");
    at = Put(Put(at, "  R "), t.Label17);
    at = Put(Put(at, "  Q "), t.Label18);
    at = Put(Put(at, "  v "), t.Label19);
    if (!t.Label24.empty())
      at = Put(Put(at, "  "), t.Label24);
    if (!IsCleared(t.Label12))
      at = PutSizeText(Put(at, "  menší "), t.Label12, t.Label11);
    if (!IsCleared(t.Label22))
      at = PutSizeText(Put(at, "  větší "), t.Label22, t.Label21);
    out.Commit(at);
  }
  // A refused run names its corrections in its message already.
  if (corrections.empty() || Refused(t))
    return;
  const char *separator = "  upravený vstup: ";
  for (const TCorrection &correction : corrections) {
    out.Append(separator);
    out.Append(correction.Caption);
    out.Append(' ');
    out.Append("„");
    out.Append(Echo(correction.Given));
    out.Append("“ → ");
    out.Append(CorrectedText(correction));
    separator = ", ";
  }
}
