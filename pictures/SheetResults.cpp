// The sheet's results: the table of sections and the summary with the
// verdict.

#include <QPainter>

#include "RunWords.h"
#include "SheetContent.h"

namespace {

// The calculator's colours of the two marks.
const QColor kVelocityColour(0, 128, 128); // teal, as its velocity warning
const QColor kFrictionColour(128, 0, 128); // purple
const QColor kGood(0, 128, 0);
const QColor kBad(170, 0, 0);

TTableCell Marked(double value, bool isOver, const QColor &colour) {
  return isOver ? TTableCell{Quantity(value), colour, true} : TTableCell{Quantity(value)};
}

std::vector<TTableColumn> ResultColumns(const TRun &run, double width) {
  std::vector<TTableColumn> columns = {{QStringLiteral("č."), 22},
                                       {QStringLiteral("úsek"), 0, false},
                                       {QStringLiteral("rozměr"), 44, false},
                                       {QStringLiteral("d\n[mm]"), 42},
                                       {QStringLiteral("v\n[m/s]"), 42},
                                       {QStringLiteral("R\n[Pa/mb]"), 46},
                                       {QStringLiteral("délka\n[m]"), 42},
                                       {QStringLiteral("ΣK"), 38},
                                       {QStringLiteral("tření\n[kPa]"), 44},
                                       {QStringLiteral("místní\n[kPa]"), 46},
                                       {QStringLiteral("zařízení\n[kPa]"), 50},
                                       {QStringLiteral("výška\n[kPa]"), 44},
                                       {QStringLiteral("ztráta\n[kPa]"), 46}};
  if (run.Supply)
    columns.push_back({QStringLiteral("tlak za\núsekem\n[kPa]"), 56});
  double taken = 0;
  for (const TTableColumn &column : columns)
    taken += column.Width;
  columns[1].Width = width - taken;
  return columns;
}

TTableRow ResultRow(const TRun &run, const TRunResult &result, std::size_t i) {
  const TSectionResult &r = result.Sections[i];
  TTableRow row = {{QString::number(i + 1)},
                   {Words(SectionLabel(run.Sections[i], i))},
                   {Nominal(r.NominalSize)},
                   {Quantity(r.Diameter)},
                   Marked(r.Velocity, r.IsOverVelocity, kVelocityColour),
                   Marked(r.PressureDrop, r.IsOverPressureDrop, kFrictionColour),
                   {Quantity(run.Sections[i].Length)},
                   {Quantity(r.KFittings)},
                   {Quantity(r.FrictionLoss)},
                   {Quantity(r.LocalLoss)},
                   {Quantity(r.DeviceLoss)},
                   {Quantity(r.StaticLoss)},
                   {Quantity(r.Loss)}};
  if (r.PressureAfter)
    row.push_back({Quantity(*r.PressureAfter)});
  return row;
}

TTableRow TotalsRow(const TRunTotals &t) {
  return {{},
          {QStringLiteral("celkem")},
          {},
          {},
          {},
          {},
          {Quantity(t.Length)},
          {},
          {Quantity(t.FrictionLoss)},
          {Quantity(t.LocalLoss)},
          {Quantity(t.DeviceLoss)},
          {Quantity(t.StaticLoss)},
          {Quantity(t.Loss)}};
}

QString Place(const TRun &run, std::size_t i) {
  return QStringLiteral("úsek %1 „%2“").arg(i + 1).arg(Words(SectionLabel(run.Sections[i], i)));
}

// Every flag of every section, in words.
QStringList Flags(const TRun &run, const TRunResult &result) {
  QStringList flags;
  for (std::size_t i = 0; i < result.Sections.size(); ++i) {
    const TSectionResult &r = result.Sections[i];
    if (r.IsAutoSizeOverLimits)
      flags << Place(run, i) + QStringLiteral(": žádný rozměr nevyhoví mezím, použit největší %1")
                                   .arg(Nominal(r.NominalSize));
    if (r.IsOverVelocity)
      flags << Place(run, i) + QStringLiteral(": %1 rychlost %2  m/s je nad %3  m/s")
                                   .arg(Words(VelocityMarkWords), Quantity(r.Velocity),
                                        Quantity(run.MaxVelocity.value_or(WarningVelocity)));
    if (r.IsOverPressureDrop)
      flags << Place(run, i) + QStringLiteral(": %1 pokles tlaku R %2  Pa/mb je nad %3  Pa/mb")
                                   .arg(Words(PressureDropMarkWords), Quantity(r.PressureDrop),
                                        Quantity(run.MaxPressureDrop.value_or(0)));
  }
  return flags;
}

QString Kpa(double value) { return Quantity(value) + QStringLiteral("  kPa"); }

} // namespace

void AddResults(TSheetFlow &flow, const TRun &run, const TRunResult &result) {
  flow.Heading(QStringLiteral("3  Výsledky po úsecích"));
  std::vector<TTableRow> rows;
  for (std::size_t i = 0; i < result.Sections.size(); ++i)
    rows.push_back(ResultRow(run, result, i));
  rows.push_back(TotalsRow(result.Totals));
  flow.Table(ResultColumns(run, flow.PageWidth()), rows, {.LastIsTotals = true});
  flow.Paragraph(QStringLiteral("Tyrkysově rychlost nad mezí („Rychlost!“), fialově pokles tlaku "
                                "R nad mezí („Tření!“). ΣK je součet součinitelů K tvarovek."),
                 SheetFont(10), SheetGrey);
}

void AddSummary(TSheetFlow &flow, const TRun &run, const TRunResult &result) {
  flow.Heading(QStringLiteral("4  Souhrn"));
  const TRunTotals &t = result.Totals;
  std::vector<std::pair<QString, QString>> values = {
      {QStringLiteral("délka trasy"), Quantity(t.Length) + QStringLiteral("  m")},
      {QStringLiteral("ztráta třením"), Kpa(t.FrictionLoss)},
      {QStringLiteral("místní ztráty"), Kpa(t.LocalLoss)},
      {QStringLiteral("ztráty zařízení"), Kpa(t.DeviceLoss)},
      {QStringLiteral("ztráta převýšením"), Kpa(t.StaticLoss)},
      {QStringLiteral("tlaková ztráta trasy"), Kpa(t.Loss)},
      {QStringLiteral("potřebný tlak na začátku"),
       Kpa(t.RequiredSupply) + QStringLiteral(" (nejmenší tlak na konci %1 + ztráta %2)")
                                   .arg(Kpa(run.Residual), Kpa(t.Loss))}};
  if (t.EndPressure)
    values.emplace_back(QStringLiteral("tlak na konci"),
                        Kpa(*t.EndPressure) + QStringLiteral(" (dispoziční tlak %1, nejméně %2)")
                                                  .arg(Kpa(*run.Supply), Kpa(run.Residual)));
  AddLabelledValues(flow, values, 190);
  flow.Space(8);
  flow.Paragraph(Words(VerdictWords(run, result)), SheetFont(13, true), t.IsOk ? kGood : kBad);
  const QStringList flags = Flags(run, result);
  if (!flags.isEmpty()) {
    flow.Space(4);
    flow.Paragraph(QStringLiteral("Překročené meze:"), SheetFont(11, true));
    for (const QString &flag : flags)
      flow.Paragraph(QStringLiteral("• ") + flag, SheetFont(11));
  }
}
