#include "RunWords.h"

#include <array>
#include <charconv>
#include <cmath>

#include "FormatQuantity.h"

namespace {

// The numbers of the sections with a flag, "2, 3, 4", and how many there are.
struct TSectionNumbers {
  std::string Numbers;
  long long Count = 0;
};

TSectionNumbers SectionsWith(const TRunResult &result, bool TSectionResult::*flag) {
  TSectionNumbers with;
  for (std::size_t i = 0; i < result.Sections.size(); ++i)
    if (result.Sections[i].*flag)
      with.Numbers += (with.Count++ == 0 ? "" : ", ") + std::to_string(i + 1);
  return with;
}

// "na konci úseku 3 \"byt 2\" chybí 12.5  kPa"
std::string EndShortWords(const TRun &run, const TRunResult &result, const TRunEnd &end,
                          const TTexts &texts) {
  const std::string lack = QuantityWords(end.LeastPressure - end.Pressure.value_or(0), "kPa");
  if (result.Ends.size() == 1)
    return FormatText(texts.Tr("dispoziční tlak nestačí, chybí {0}"), {lack});
  return FormatText(texts.Tr("na konci úseku {0} \"{1}\" chybí {2}"),
                    {std::to_string(end.Section + 1),
                     SectionLabel(run.Sections[end.Section], end.Section), lack});
}

} // namespace

std::string_view FittingKindWords(TFittingKind kind, const TTexts &texts) {
  static constexpr std::array<std::string_view, FittingKindCount> kWords = {
      TrNoop("koleno 90°"),     TrNoop("koleno 90° s velkým poloměrem"),
      TrNoop("koleno 45°"),     TrNoop("T-kus, průchod"),
      TrNoop("T-kus, odbočka"), TrNoop("šoupátko"),
      TrNoop("kulový kohout"),  TrNoop("přímý ventil"),
      TrNoop("zpětná klapka"),  TrNoop("uzavírací klapka")};
  return texts.Tr(kWords[FittingIndex(kind)]);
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

std::string RequiredSupplyWords(const TRunTotals &totals, const TTexts &texts) {
  return FormatText(texts.Tr("potřebný tlak na začátku: {0}"),
                    {QuantityWords(totals.RequiredSupply, "kPa")});
}

bool IsRunPassed(const TRun &run, const TRunResult &result) {
  return !result.Sections.empty() && run.Supply && result.Totals.IsOk;
}

std::string VerdictWords(const TRun &run, const TRunResult &result, const TTexts &texts) {
  if (result.Sections.empty())
    return std::string(texts.Tr("trasa nemá žádný úsek"));
  const TRunTotals &t = result.Totals;
  std::string reasons;
  const auto add = [&reasons](const std::string &reason) {
    if (!reason.empty())
      (reasons += reasons.empty() ? "" : "; ") += reason;
  };
  if (result.Ends.empty() && t.EndPressure && *t.EndPressure < run.Residual)
    add(FormatText(texts.Tr("dispoziční tlak nestačí, chybí {0}"),
                   {QuantityWords(run.Residual - *t.EndPressure, "kPa")}));
  for (const TRunEnd &end : result.Ends)
    if (end.IsShort)
      add(EndShortWords(run, result, end, texts));
  if (const TSectionNumbers fast = SectionsWith(result, &TSectionResult::IsOverVelocity);
      fast.Count > 0)
    add(FormatText(
        texts.TrN("rychlost nad mezí v úseku {0}", "rychlost nad mezí v úsecích {0}", fast.Count),
        {fast.Numbers}));
  if (const TSectionNumbers steep = SectionsWith(result, &TSectionResult::IsOverPressureDrop);
      steep.Count > 0)
    add(FormatText(texts.TrN("pokles tlaku R nad mezí v úseku {0}",
                             "pokles tlaku R nad mezí v úsecích {0}", steep.Count),
                   {steep.Numbers}));
  // Without a supply nothing says the run is fed well enough.
  const std::string unchecked =
      run.Supply ? std::string()
                 : FormatText(texts.Tr("dispoziční tlak není zadán, neověřeno; {0}"),
                              {RequiredSupplyWords(t, texts)});
  if (reasons.empty())
    return unchecked.empty() ? std::string(texts.Tr("trasa vyhovuje")) : unchecked;
  add(unchecked);
  return FormatText(texts.Tr("trasa nevyhovuje: {0}"), {reasons});
}

std::string EndPressureWords(const TRunResult &result, const TTexts &texts) {
  if (!result.Totals.EndPressure || result.Ends.empty())
    return {};
  return FormatText(texts.Tr("tlak na konci: {0} (nejméně {1})"),
                    {QuantityWords(*result.Totals.EndPressure, "kPa"),
                     QuantityWords(result.Ends[result.CriticalEnd].LeastPressure, "kPa")});
}

std::string_view FlowSourceWords(TFlowSource source, const TTexts &texts) {
  switch (source) {
  case TFlowSource::Given:
    return texts.Tr("zadaný");
  case TFlowSource::Outlets:
    return texts.Tr("výtoky");
  case TFlowSource::LargestOutlet:
    return texts.Tr("největší výtok");
  case TFlowSource::OutletSum:
    return texts.Tr("součet výtoků");
  case TFlowSource::SmallSum:
    return texts.Tr("součet do 0,2 l/s");
  case TFlowSource::FedSection:
    return texts.Tr("průtok dalšího úseku");
  }
  return {};
}

std::string_view OutletKindWords(std::string_view name, const TTexts &texts) {
  struct TKindWords {
    std::string_view Name, Words;
  };
  static constexpr std::array<TKindWords, 22> kWords = {{
      {"tap_15", TrNoop("výtokový ventil DN 15")},
      {"tap_20", TrNoop("výtokový ventil DN 20")},
      {"tap_25", TrNoop("výtokový ventil DN 25")},
      {"tap_aerator", TrNoop("výtoková baterie s perlátorem")},
      {"shower", TrNoop("sprcha")},
      {"bath", TrNoop("vana")},
      {"basin", TrNoop("umyvadlo")},
      {"kitchen_sink", TrNoop("kuchyňský dřez")},
      {"bidet", TrNoop("bidet")},
      {"washing_machine", TrNoop("pračka")},
      {"dishwasher", TrNoop("myčka nádobí")},
      {"wc_cistern", TrNoop("splachovací nádržka WC")},
      {"urinal_valve", TrNoop("tlakový splachovač pisoáru")},
      {"wc_flush_valve", TrNoop("tlakový splachovač WC")},
      {"wc_flush_valve_15", TrNoop("tlakový splachovač WC DN 15")},
      {"wc_flush_valve_25", TrNoop("tlakový splachovač WC DN 25")},
      {"urinal_valve_suction", TrNoop("tlakový splachovač pisoáru, odsávací")},
      {"shower_head", TrNoop("sprchová hlavice")},
      {"sitz_bath", TrNoop("sedací vana")},
      {"mixer_20", TrNoop("směšovací baterie DN 20")},
  }};
  for (const TKindWords &kind : kWords)
    if (kind.Name == name)
      return texts.Tr(kind.Words);
  return name;
}

std::string_view BuildingWords(TBuilding building, const TTexts &texts) {
  static constexpr std::array<std::string_view, 8> kWords = {
      TrNoop("obytná budova"),
      TrNoop("nemocnice, lůžkové oddělení"),
      TrNoop("hotel"),
      TrNoop("škola"),
      TrNoop("administrativní budova"),
      TrNoop("ošetřovatelský domov"),
      TrNoop("domov pro seniory, byty s pečovatelskou službou"),
      TrNoop("obchodní dům")};
  return texts.Tr(kWords[static_cast<std::size_t>(building)]);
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

std::string StartWords(const TRun &run, const TSectionResult &section, const TTexts &texts) {
  if (!section.Start)
    return std::string(texts.Tr("zdroj"));
  return SectionLabel(run.Sections[*section.Start], *section.Start);
}

std::string NoteWords(const TRun &run, const TRunResult &result, const TTexts &texts) {
  std::string notes;
  if (const TSectionNumbers low = SectionsWith(result, &TSectionResult::IsGivenBelowOutlets);
      low.Count > 0)
    notes += FormatText(texts.TrN("pozor: zadaný průtok je menší než průtok z výtoků v úseku {0}",
                                  "pozor: zadaný průtok je menší než průtok z výtoků v úsecích {0}",
                                  low.Count),
                        {low.Numbers}) +
             "\n";
  if (result.HighPoint)
    notes +=
        FormatText(texts.Tr("pozor: potřebný tlak určuje vysoký bod na konci úseku {0} \"{1}\""),
                   {std::to_string(*result.HighPoint + 1),
                    SectionLabel(run.Sections[*result.HighPoint], *result.HighPoint)}) +
        "\n";
  return notes;
}
