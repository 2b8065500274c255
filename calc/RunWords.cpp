#include "RunWords.h"

#include <array>
#include <charconv>
#include <cmath>

#include "FormatQuantity.h"

namespace {

// "v úseku 3" or "v úsecích 2, 3, 4" of the sections with the flag.
std::string SectionsWith(const TRunResult &result, bool TSectionResult::*flag) {
  std::string numbers;
  int count = 0;
  for (std::size_t i = 0; i < result.Sections.size(); ++i)
    if (result.Sections[i].*flag) {
      numbers += (count++ == 0 ? "" : ", ") + std::to_string(i + 1);
    }
  if (count == 0)
    return {};
  return (count == 1 ? "v úseku " : "v úsecích ") + numbers;
}

// "na konci úseku 3 \"byt 2\" chybí 12.5  kPa"
std::string EndShortWords(const TRun &run, const TRunResult &result, const TRunEnd &end) {
  const std::string lack = QuantityWords(end.LeastPressure - end.Pressure.value_or(0), "kPa");
  if (result.Ends.size() == 1)
    return "dispoziční tlak nestačí, chybí " + lack;
  return "na konci úseku " + std::to_string(end.Section + 1) + " \"" +
         SectionLabel(run.Sections[end.Section], end.Section) + "\" chybí " + lack;
}

} // namespace

std::string_view FittingKindWords(TFittingKind kind) {
  static constexpr std::array<std::string_view, FittingKindCount> kWords = {
      "koleno 90°",     "koleno 90° s velkým poloměrem",
      "koleno 45°",     "T-kus, průchod",
      "T-kus, odbočka", "šoupátko",
      "kulový kohout",  "přímý ventil",
      "zpětná klapka",  "uzavírací klapka"};
  return kWords[FittingIndex(kind)];
}

std::string_view PipeTypeWords(TPipeType type) { return type == TPipeType::CPVC ? "CPVC" : "PVC"; }

std::string ShownQuantity(double value) {
  if (value == 0 || std::fabs(value) >= 1e-6)
    return FormatQuantity(value);
  std::array<char, 32> text{};
  const char *end =
      std::to_chars(text.begin(), text.end(), value, std::chars_format::scientific, 3).ptr;
  std::string shown(text.data(), static_cast<std::size_t>(end - text.data()));
  // "1.000e-300" reads as "1e-300", as the calculator drops trailing zeros.
  const std::size_t exponent = shown.find('e');
  std::size_t digits = shown.find_last_not_of('0', exponent - 1);
  if (shown[digits] == '.')
    --digits;
  return shown.erase(digits + 1, exponent - digits - 1);
}

std::string QuantityWords(double value, std::string_view unit) {
  std::string text = ShownQuantity(value);
  (text += "  ") += unit;
  return text;
}

std::string RequiredSupplyWords(const TRunTotals &totals) {
  return "potřebný tlak na začátku: " + QuantityWords(totals.RequiredSupply, "kPa");
}

bool IsRunPassed(const TRun &run, const TRunResult &result) {
  return !result.Sections.empty() && run.Supply && result.Totals.IsOk;
}

std::string VerdictWords(const TRun &run, const TRunResult &result) {
  if (result.Sections.empty())
    return "trasa nemá žádný úsek";
  const TRunTotals &t = result.Totals;
  std::string reasons;
  const auto add = [&reasons](const std::string &reason) {
    if (!reason.empty())
      (reasons += reasons.empty() ? "" : "; ") += reason;
  };
  if (result.Ends.empty() && t.EndPressure && *t.EndPressure < run.Residual)
    add("dispoziční tlak nestačí, chybí " + QuantityWords(run.Residual - *t.EndPressure, "kPa"));
  for (const TRunEnd &end : result.Ends)
    if (end.IsShort)
      add(EndShortWords(run, result, end));
  if (const std::string fast = SectionsWith(result, &TSectionResult::IsOverVelocity); !fast.empty())
    add("rychlost nad mezí " + fast);
  if (const std::string steep = SectionsWith(result, &TSectionResult::IsOverPressureDrop);
      !steep.empty())
    add("pokles tlaku R nad mezí " + steep);
  // Without a supply nothing says the run is fed well enough.
  const std::string unchecked =
      run.Supply ? std::string()
                 : "dispoziční tlak není zadán, neověřeno; " + RequiredSupplyWords(t);
  if (reasons.empty())
    return unchecked.empty() ? "trasa vyhovuje" : unchecked;
  return "trasa nevyhovuje: " + reasons + (unchecked.empty() ? "" : "; " + unchecked);
}

std::string EndPressureWords(const TRunResult &result) {
  if (!result.Totals.EndPressure || result.Ends.empty())
    return {};
  return "tlak na konci: " + QuantityWords(*result.Totals.EndPressure, "kPa") + " (nejméně " +
         QuantityWords(result.Ends[result.CriticalEnd].LeastPressure, "kPa") + ")";
}

std::string_view FlowSourceWords(TFlowSource source) {
  switch (source) {
  case TFlowSource::Given:
    return "zadaný";
  case TFlowSource::Outlets:
    return "výtoky";
  case TFlowSource::LargestOutlet:
    return "největší výtok";
  case TFlowSource::OutletSum:
    return "součet výtoků";
  case TFlowSource::SmallSum:
    return "součet do 0,2 l/s";
  case TFlowSource::FedSection:
    return "průtok dalšího úseku";
  }
  return {};
}

std::string_view OutletKindWords(std::string_view name) {
  struct TKindWords {
    std::string_view Name, Words;
  };
  static constexpr std::array<TKindWords, 22> kWords = {{
      {"tap_15", "výtokový ventil DN 15"},
      {"tap_20", "výtokový ventil DN 20"},
      {"tap_25", "výtokový ventil DN 25"},
      {"tap_aerator", "výtoková baterie s perlátorem"},
      {"shower", "sprcha"},
      {"bath", "vana"},
      {"basin", "umyvadlo"},
      {"kitchen_sink", "kuchyňský dřez"},
      {"bidet", "bidet"},
      {"washing_machine", "pračka"},
      {"dishwasher", "myčka nádobí"},
      {"wc_cistern", "splachovací nádržka WC"},
      {"urinal_valve", "tlakový splachovač pisoáru"},
      {"wc_flush_valve", "tlakový splachovač WC"},
      {"wc_flush_valve_15", "tlakový splachovač WC DN 15"},
      {"wc_flush_valve_25", "tlakový splachovač WC DN 25"},
      {"urinal_valve_suction", "tlakový splachovač pisoáru, odsávací"},
      {"shower_head", "sprchová hlavice"},
      {"sitz_bath", "sedací vana"},
      {"mixer_20", "směšovací baterie DN 20"},
  }};
  for (const TKindWords &kind : kWords)
    if (kind.Name == name)
      return kind.Words;
  return name;
}

std::string_view BuildingWords(TBuilding building) {
  static constexpr std::array<std::string_view, 8> kWords = {
      "obytná budova",
      "nemocnice, lůžkové oddělení",
      "hotel",
      "škola",
      "administrativní budova",
      "ošetřovatelský domov",
      "domov pro seniory, byty s pečovatelskou službou",
      "obchodní dům"};
  return kWords[static_cast<std::size_t>(building)];
}

std::string_view BuildingStandardWords(TFlowMethod method, TBuilding building) {
  static constexpr std::array<std::string_view, 8> kDin = {
      "Wohngebäude", "Bettenhaus im Krankenhaus",      "Hotel", "Schule", "Verwaltungsgebäude",
      "Pflegeheim",  "Seniorenheim, betreutes Wohnen", ""};
  static constexpr std::array<std::string_view, 8> kPn = {"budynki mieszkalne",
                                                          "szpitale",
                                                          "hotele",
                                                          "szkoły",
                                                          "budynki biurowe i administracyjne",
                                                          "",
                                                          "",
                                                          "domy towarowe"};
  const std::size_t index = static_cast<std::size_t>(building);
  return method == TFlowMethod::Din1988300   ? kDin[index]
         : method == TFlowMethod::Pn92B01706 ? kPn[index]
                                             : std::string_view();
}

std::string StartWords(const TRun &run, const TSectionResult &section) {
  if (!section.Start)
    return "zdroj";
  return SectionLabel(run.Sections[*section.Start], *section.Start);
}

std::string NoteWords(const TRun &run, const TRunResult &result) {
  std::string notes;
  if (const std::string low = SectionsWith(result, &TSectionResult::IsGivenBelowOutlets);
      !low.empty())
    notes += "pozor: zadaný průtok je menší než průtok z výtoků " + low + "\n";
  if (result.HighPoint)
    notes += "pozor: potřebný tlak určuje vysoký bod na konci úseku " +
             std::to_string(*result.HighPoint + 1) + " \"" +
             SectionLabel(run.Sections[*result.HighPoint], *result.HighPoint) + "\"\n";
  return notes;
}
