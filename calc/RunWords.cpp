#include "RunWords.h"

#include <array>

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

std::string QuantityWords(double value, std::string_view unit) {
  std::string text = FormatQuantity(value);
  (text += "  ") += unit;
  return text;
}

std::string RequiredSupplyWords(const TRunTotals &totals) {
  return "potřebný tlak na začátku: " + QuantityWords(totals.RequiredSupply, "kPa");
}

std::string EndPressureWords(const TRun &run, const TRunTotals &totals) {
  if (!totals.EndPressure)
    return {};
  return "tlak na konci: " + QuantityWords(*totals.EndPressure, "kPa") + " (nejméně " +
         QuantityWords(run.Residual, "kPa") + ")";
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
  if (t.EndPressure && *t.EndPressure < run.Residual)
    add("dispoziční tlak nestačí, chybí " + QuantityWords(run.Residual - *t.EndPressure, "kPa"));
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
