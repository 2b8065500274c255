#include "RunSummary.h"

#include <QStringList>

#include "DesignFormat.h"

namespace {

const QString kPa = QStringLiteral("kPa");

// "v úseku 3" or "v úsecích 2, 3, 4" of the sections with the flag.
QString SectionsWith(const TRunResult &result, bool TSectionResult::*flag) {
  QStringList numbers;
  for (std::size_t i = 0; i < result.Sections.size(); ++i)
    if (result.Sections[i].*flag)
      numbers << QString::number(i + 1);
  if (numbers.isEmpty())
    return {};
  return (numbers.size() == 1 ? QStringLiteral("v úseku ") : QStringLiteral("v úsecích ")) +
         numbers.join(QStringLiteral(", "));
}

} // namespace

QString RequiredSupplyText(const TRunTotals &totals) {
  return QStringLiteral("potřebný tlak na začátku: ") + QuantityText(totals.RequiredSupply, kPa);
}

QString EndPressureText(const TRun &run, const TRunTotals &totals) {
  if (!totals.EndPressure)
    return {};
  return QStringLiteral("tlak na konci: %1 (nejméně %2)")
      .arg(QuantityText(*totals.EndPressure, kPa), QuantityText(run.Residual, kPa));
}

QString ShortVerdictText(const TRunTotals &totals) {
  return totals.IsOk ? QStringLiteral("trasa vyhovuje") : QStringLiteral("trasa nevyhovuje");
}

QString VerdictText(const TRun &run, const TRunResult &result) {
  if (result.Totals.IsOk)
    return ShortVerdictText(result.Totals);
  QStringList reasons;
  const TRunTotals &t = result.Totals;
  if (t.EndPressure && *t.EndPressure < run.Residual)
    reasons << QStringLiteral("dispoziční tlak nestačí, chybí ") +
                   QuantityText(run.Residual - *t.EndPressure, kPa);
  const QString fast = SectionsWith(result, &TSectionResult::IsOverVelocity);
  if (!fast.isEmpty())
    reasons << QStringLiteral("rychlost nad mezí ") + fast;
  const QString steep = SectionsWith(result, &TSectionResult::IsOverPressureDrop);
  if (!steep.isEmpty())
    reasons << QStringLiteral("pokles tlaku R nad mezí ") + steep;
  return ShortVerdictText(t) + QStringLiteral(": ") + reasons.join(QStringLiteral("; "));
}
