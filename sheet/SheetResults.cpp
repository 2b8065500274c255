// The sheet's results: the table of sections and the summary with the
// verdict.

#include "RunNumber.h"
#include "RunWords.h"
#include "SheetContent.h"
#include "Texts.h"

namespace sheet {

namespace {

// The calculator's colours of the two marks; a sign beside the colour tells
// a breach in a black-and-white print too.
constexpr TColour kVelocityColour{0, 128, 128}; // teal, as its velocity warning
constexpr TColour kFrictionColour{128, 0, 128}; // purple
constexpr TColour kGood{0, 128, 0};
constexpr TColour kBad{170, 0, 0};
const char *const kBreachSign = "\u00A0!";

TTableCell Marked(double value, bool isOver, TColour colour) {
  return isOver ? TTableCell{Quantity(value) + kBreachSign, colour, true}
                : TTableCell{Quantity(value)};
}

std::vector<TTableColumn> ResultColumns(const TRun &run, double width, const TTexts &texts) {
  std::vector<TTableColumn> columns = {{std::string(texts.Tr("č.")), 26},
                                       {std::string(texts.Tr("úsek")), 0, false, 3, 56},
                                       {std::string(texts.Tr("typ")), 34, false},
                                       {std::string(texts.Tr("rozměr")), 44, false},
                                       {"Q\n[l/s]", 40},
                                       {"d\n[mm]", 36},
                                       {"v\n[m/s]", 44},
                                       {std::string(texts.Tr("R\n[Pa/mb]")), 50},
                                       {std::string(texts.Tr("délka\n[m]")), 36},
                                       {"ΣK", 34},
                                       {std::string(texts.Tr("tření\n[kPa]")), 38},
                                       {std::string(texts.Tr("místní\n[kPa]")), 40},
                                       {std::string(texts.Tr("zařízení\n[kPa]")), 46},
                                       {std::string(texts.Tr("výška\n[kPa]")), 38},
                                       {std::string(texts.Tr("ztráta\n[kPa]")), 40}};
  if (run.Supply)
    columns.push_back({std::string(texts.Tr("tlak za\núsekem\n[kPa]")), 50});
  double taken = 0;
  for (const TTableColumn &column : columns)
    taken += column.Width;
  columns[1].Width = width - taken;
  return columns;
}

// The size as its series names it: "1 1/2 \"", "20x3.4".
std::string SizeOf(const TRunResult &result, const TSectionResult &r) {
  const TPipeSeries &series = result.Series[r.Series];
  return series.IsInchCatalogue ? Nominal(r.NominalSize) : series.Sizes[r.Size].Key;
}

TTableRow ResultRow(const TRun &run, const TRunResult &result, std::size_t i) {
  const TSectionResult &r = result.Sections[i];
  TTableRow row = {{std::to_string(i + 1)},
                   {SectionLabel(run.Sections[i], i)},
                   {result.Series[r.Series].Name},
                   {SizeOf(result, r)},
                   {Quantity(r.FlowRate)},
                   {Quantity(r.Diameter)},
                   Marked(r.Velocity, r.IsOverVelocity, kVelocityColour),
                   Marked(r.PressureDrop, r.IsOverPressureDrop, kFrictionColour),
                   {RunNumberText(run.Sections[i].Length)}, // as given, as pipecalc prints it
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

TTableRow TotalsRow(const TRunTotals &t, const TTexts &texts) {
  TTableRow row(15);
  row[1] = {std::string(texts.Tr("celkem"))};
  row[8] = {Quantity(t.Length)};
  row[10] = {Quantity(t.FrictionLoss)};
  row[11] = {Quantity(t.LocalLoss)};
  row[12] = {Quantity(t.DeviceLoss)};
  row[13] = {Quantity(t.StaticLoss)};
  row[14] = {Quantity(t.Loss)};
  return row;
}

// Every flag of every section, in words.
std::vector<std::string> Flags(const TRun &run, const TRunResult &result, const TTexts &texts) {
  std::vector<std::string> flags;
  for (std::size_t i = 0; i < result.Sections.size(); ++i) {
    const TSectionResult &r = result.Sections[i];
    const std::string number = std::to_string(i + 1), label = SectionLabel(run.Sections[i], i);
    if (r.IsAutoSizeOverLimits)
      flags.push_back(
          FormatText(texts.Tr("úsek {0} „{1}“: žádný rozměr nevyhoví mezím, použit největší {2}"),
                     {number, label, SizeOf(result, r)}));
    if (r.IsOverVelocity)
      flags.push_back(FormatText(texts.Tr("úsek {0} „{1}“: {2} rychlost {3}  m/s je nad {4}  m/s"),
                                 {number, label, texts.Tr(VelocityMarkWords), Quantity(r.Velocity),
                                  Quantity(run.MaxVelocity.value_or(WarningVelocity))}));
    if (r.IsOverPressureDrop)
      flags.push_back(
          FormatText(texts.Tr("úsek {0} „{1}“: {2} pokles tlaku R {3}  Pa/mb je nad {4}  Pa/mb"),
                     {number, label, texts.Tr(PressureDropMarkWords), Quantity(r.PressureDrop),
                      Quantity(run.MaxPressureDrop.value_or(0))}));
  }
  return flags;
}

std::string Kpa(double value) { return Quantity(value) + "  kPa"; }

// What sets the supply the run needs: the critical end, or a high point
// whose end would otherwise fall below gauge 0.
std::string SupplyReason(const TRun &run, const TRunResult &result, double least,
                         const TTexts &texts) {
  if (const std::optional<std::size_t> high = result.HighPoint)
    return FormatText(texts.Tr("{0} (určuje vysoký bod: přetlak 0 na konci úseku {1} „{2}“)"),
                      {Kpa(result.Totals.RequiredSupply), std::to_string(*high + 1),
                       SectionLabel(run.Sections[*high], *high)});
  return FormatText(texts.Tr("{0} (nejmenší tlak na konci {1} + ztráta {2})"),
                    {Kpa(result.Totals.RequiredSupply), Kpa(least), Kpa(result.Totals.Loss)});
}

// The summary's figures: the lengths, the losses, the supply the run needs
// and the pressure at its end. With more than one end the losses are those
// of the critical path.
std::vector<std::pair<std::string, std::string>>
SummaryValues(const TRun &run, const TRunResult &result, const TTexts &texts) {
  const TRunTotals &t = result.Totals;
  const bool branches = result.Ends.size() > 1;
  const double least =
      result.Ends.empty() ? run.Residual : result.Ends[result.CriticalEnd].LeastPressure;
  std::vector<std::pair<std::string, std::string>> values = {
      {branches ? std::string(texts.Tr("délka všech úseků")) : std::string(texts.Tr("délka trasy")),
       Quantity(t.Length) + "  m"},
      {branches ? std::string(texts.Tr("ztráta třením na kritické cestě"))
                : std::string(texts.Tr("ztráta třením")),
       Kpa(t.FrictionLoss)},
      {branches ? std::string(texts.Tr("místní ztráty na kritické cestě"))
                : std::string(texts.Tr("místní ztráty")),
       Kpa(t.LocalLoss)},
      {branches ? std::string(texts.Tr("ztráty zařízení na kritické cestě"))
                : std::string(texts.Tr("ztráty zařízení")),
       Kpa(t.DeviceLoss)},
      {branches ? std::string(texts.Tr("ztráta převýšením na kritické cestě"))
                : std::string(texts.Tr("ztráta převýšením")),
       Kpa(t.StaticLoss)},
      {branches ? std::string(texts.Tr("tlaková ztráta kritické cesty"))
                : std::string(texts.Tr("tlaková ztráta trasy")),
       Kpa(t.Loss)},
      {std::string(texts.Tr("potřebný tlak na začátku")), SupplyReason(run, result, least, texts)}};
  if (t.EndPressure)
    values.emplace_back(branches ? std::string(texts.Tr("tlak na kritickém konci"))
                                 : std::string(texts.Tr("tlak na konci")),
                        FormatText(texts.Tr("{0} (dispoziční tlak {1}, nejméně {2})"),
                                   {Kpa(*t.EndPressure), Kpa(*run.Supply), Kpa(least)}));
  return values;
}

} // namespace

void AddResults(TSheetFlow &flow, const TRun &run, const TRunResult &result) {
  const TTexts &texts = flow.Texts();
  flow.Heading(std::string(texts.Tr("3  Výsledky po úsecích")));
  const bool isFed = IsFedByOutlets(run);
  if (isFed)
    AddFlows(flow, run, result);
  std::vector<TTableRow> rows;
  rows.reserve(result.Sections.size() + 1);
  for (std::size_t i = 0; i < result.Sections.size(); ++i)
    rows.push_back(ResultRow(run, result, i));
  rows.push_back(TotalsRow(result.Totals, texts));
  flow.Table(ResultColumns(run, flow.PageWidth(), texts), rows, {.LastIsTotals = true});
  flow.Paragraph(std::string(IsMetricRun(run)
                                 ? texts.Tr("„!“ a tyrkysově rychlost nad mezí („Rychlost!“), „!“ "
                                            "a fialově pokles tlaku R nad mezí („Tření!“). ΣK je "
                                            "součet součinitelů ζ tvarovek.")
                                 : texts.Tr("„!“ a tyrkysově rychlost nad mezí („Rychlost!“), „!“ "
                                            "a fialově pokles tlaku R nad mezí („Tření!“). ΣK je "
                                            "součet součinitelů K tvarovek.")),
                 {TFace::Sans, 10}, kSheetGrey);
  if (isFed) {
    AddEnds(flow, run, result);
    AddCriticalPath(flow, run, result);
  }
}

void AddSummary(TSheetFlow &flow, const TRun &run, const TRunResult &result) {
  const TTexts &texts = flow.Texts();
  flow.Heading(std::string(texts.Tr("4  Souhrn")));
  // The figures stay with the verdict they lead to.
  AddLabelledValues(flow, SummaryValues(run, result, texts), result.Ends.size() > 1 ? 230 : 190,
                    true);
  flow.Space(8);
  flow.Paragraph(VerdictWords(run, result, texts), {TFace::SansBold, 13},
                 result.Totals.IsOk ? kGood : kBad);
  const std::string allNotes = NoteWords(run, result, texts);
  for (std::string_view notes = allNotes; !notes.empty();) {
    const std::size_t end = notes.find('\n');
    flow.Paragraph(std::string(notes.substr(0, end)), {TFace::Sans, 11});
    notes.remove_prefix(end == std::string_view::npos ? notes.size() : end + 1);
  }
  const std::vector<std::string> flags = Flags(run, result, texts);
  if (!flags.empty()) {
    flow.Space(4);
    flow.Caption(std::string(texts.Tr("Překročené meze:")));
    for (const std::string &flag : flags)
      flow.Paragraph("• " + flag, {TFace::Sans, 11});
  }
}

} // namespace sheet
